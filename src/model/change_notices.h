#pragma once

#include <QMetaType>
#include <QObject>
#include <QTimer>

#include "change_journal.h"

class QSocketNotifier;

namespace morven {

class Connection;

// The change notices of the program: what this copy commits, at once, and
// what the other copies commit on the same database, looked for at a short
// interval while the program is idle (the file), or as soon as the server
// tells (the server). Lists read again at each notice (ChangeRefresh).
class ChangeNotices : public QObject {
    Q_OBJECT

  public:
    // How often the file is looked at for other copies' changes; the
    // server's notifications are also read at this interval, besides as
    // soon as they arrive.
    static constexpr int kIntervalMs = 500;

    explicit ChangeNotices(QObject* parent = nullptr);
    ~ChangeNotices() override;

    // Takes the notices of this connection and watches the other copies'
    // (again after each reconnection). Throws DataError.
    void attach(Connection& connection);
    void detach();
    Connection* connection() const { return connection_; }

    // Looks for other copies' changes now (a window was activated). Not
    // while a dialog waits for an answer: the dialog's caller goes on with
    // the rows it showed, and the next look delivers.
    void checkNow();

  signals:
    // Subscribers are called in the order they connected: the shared
    // module's lists first, then the screens'.
    void changed(const morven::ChangeSet& set);

  private:
    void watchSocket();

    Connection* connection_ = nullptr;
    QTimer timer_;
    QSocketNotifier* socket_ = nullptr;
    int socketFd_ = -1;
};

}  // namespace morven

Q_DECLARE_METATYPE(morven::ChangeSet)
