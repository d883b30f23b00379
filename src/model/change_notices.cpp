#include "change_notices.h"

#include <QSocketNotifier>
#include <QThread>

#include "connection.h"
#include "data_error.h"

namespace morven {

namespace {

// The main loop only: inside a dialog's own loop (a question being asked,
// a message shown) the rows on screen stay as they are until it closes.
bool idleInMainLoop() {
    return QThread::currentThread()->loopLevel() <= 1;
}

}  // namespace

ChangeNotices::ChangeNotices(QObject* parent) : QObject(parent) {
    qRegisterMetaType<morven::ChangeSet>();
    timer_.setInterval(kIntervalMs);
    connect(&timer_, &QTimer::timeout, this, &ChangeNotices::checkNow);
}

ChangeNotices::~ChangeNotices() {
    detach();
}

void ChangeNotices::attach(Connection& connection) {
    detach();
    connection_ = &connection;
    connection.setChangeListener([this](const ChangeSet& set) { emit changed(set); });
    connection.watchOutside();
    watchSocket();
    timer_.start();
}

void ChangeNotices::detach() {
    timer_.stop();
    delete socket_;
    socket_ = nullptr;
    socketFd_ = -1;
    if (connection_) connection_->setChangeListener({});
    connection_ = nullptr;
}

void ChangeNotices::watchSocket() {
    const int fd = connection_ ? connection_->outsideSocket() : -1;
    if (fd == socketFd_) {
        if (socket_) socket_->setEnabled(true);
        return;
    }
    delete socket_;
    socket_ = nullptr;
    socketFd_ = fd;
    if (fd < 0) return;
    socket_ = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(socket_, &QSocketNotifier::activated, this, &ChangeNotices::checkNow);
}

void ChangeNotices::checkNow() {
    if (!connection_ || !connection_->isOpen()) return;
    if (!idleInMainLoop() || connection_->transactionDepth() > 0) {
        // The socket stays readable until read: it waits for the timer.
        if (socket_) socket_->setEnabled(false);
        return;
    }
    try {
        connection_->checkOutside();
    } catch (const DataError&) {
        // A lost server or a file that cannot be read: the next command
        // says so; the next look tries again.
    }
    watchSocket();
}

}  // namespace morven
