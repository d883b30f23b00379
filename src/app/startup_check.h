#pragma once

#include <QObject>
#include <thread>

#include "quick_check.h"

class QWidget;

namespace morven {

class Settings;

// The engine's quick check of the database at start. On a large file it takes
// seconds, so it runs on a thread of its own, over a read-only connection of
// its own, while the user works; a damaged file is then reported through the
// dialogs service with the plain advice to restore a backup. Nothing is
// written to the file.
class StartupCheck : public QObject {
    Q_OBJECT

  public:
    // window: the parent of the message (unless a modal window is up).
    StartupCheck(const Settings& settings, QWidget* window);
    ~StartupCheck() override;

    void start();
    // Stops a running check and waits for its thread (before the program's
    // own connection closes: the backup window, the end).
    void stop();

  signals:
    // On the user-interface thread, after the message of a damaged file.
    void finished(QuickCheck::Result result);

  private:
    void report(QuickCheck::Result result);

    QWidget* window_ = nullptr;
    QuickCheck check_;
    std::thread thread_;
};

}  // namespace morven
