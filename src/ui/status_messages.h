#pragma once

#include <QString>

class QWidget;

namespace morven {

// Short news of what a screen has just done ("Recebimento do pedido 00036
// gravado."), for the status bar of the main window: seen without a box to
// answer. The default service shows the text for a while on the status bar
// of the main window the screen is in (nothing when it is in none); the main
// window may install its own, and tests install one that records the texts.
class StatusMessages {
  public:
    // How long the default service shows a text.
    static constexpr int kShownMs = 10000;

    virtual ~StatusMessages() = default;

    static StatusMessages& instance();
    // Installs a service and returns the previous one (nullptr: the default).
    static StatusMessages* install(StatusMessages* messages);

    // Tells `text`; `from` is the screen that tells it.
    virtual void show(QWidget* from, const QString& text) = 0;
};

// StatusMessages::instance().show(from, text).
void showStatus(QWidget* from, const QString& text);

}  // namespace morven
