#include "status_messages.h"

#include <QMainWindow>
#include <QStatusBar>
#include <QWidget>

namespace morven {

namespace {

// The status bar of the main window the screen is in.
class MainWindowStatus : public StatusMessages {
  public:
    void show(QWidget* from, const QString& text) override {
        auto* main = from ? qobject_cast<QMainWindow*>(from->window()) : nullptr;
        if (main) main->statusBar()->showMessage(text, kShownMs);
    }
};

StatusMessages*& slot() {
    static StatusMessages* installed = nullptr;
    return installed;
}

}  // namespace

StatusMessages& StatusMessages::instance() {
    static MainWindowStatus fallback;
    StatusMessages* installed = slot();
    return installed ? *installed : fallback;
}

StatusMessages* StatusMessages::install(StatusMessages* messages) {
    StatusMessages* previous = slot();
    slot() = messages;
    return previous;
}

void showStatus(QWidget* from, const QString& text) {
    StatusMessages::instance().show(from, text);
}

}  // namespace morven
