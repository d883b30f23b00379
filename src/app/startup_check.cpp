#include "startup_check.h"

#include <QApplication>
#include <QWidget>

#include "data_error.h"
#include "dialogs.h"
#include "settings.h"

namespace morven {

StartupCheck::StartupCheck(const Settings& settings, QWidget* window)
    : window_(window), check_(settings.connectionParams(false)) {}

StartupCheck::~StartupCheck() {
    stop();
}

void StartupCheck::start() {
    if (thread_.joinable()) return;
    thread_ = std::thread([this] {
        const QuickCheck::Result result = check_.run();
        // Delivered on the user-interface thread; dropped if this object is
        // gone by then.
        QMetaObject::invokeMethod(
            this, [this, result] { report(result); }, Qt::QueuedConnection);
    });
}

void StartupCheck::stop() {
    check_.cancel();
    if (thread_.joinable()) thread_.join();
}

void StartupCheck::report(QuickCheck::Result result) {
    if (result == QuickCheck::Result::Damaged) {
        QWidget* parent = QApplication::activeModalWidget();
        Dialogs::instance().error(parent ? parent : window_,
                                  DataError::damaged(check_.details()).fullText());
    }
    emit finished(result);
}

}  // namespace morven
