#include "notices_watch.h"

#include <time.h>

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QEventLoop>
#include <QTimer>

#include "data_error.h"
#include "dataset.h"

namespace morven::bench {

std::int64_t monotonicNs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<std::int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

double processCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

void runEventLoopFor(int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

bool runEventLoopUntil(const QList<Progressing*>& watched, const std::function<bool()>& done,
                       int timeoutMs) {
    if (done()) return true;
    QEventLoop loop;
    for (Progressing* w : watched)
        QObject::connect(w, &Progressing::progressed, &loop, [&] {
            if (done()) loop.quit();
        });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    loop.exec();
    return done();
}

ReloadCounter::ReloadCounter(const QList<Dataset*>& datasets, QObject* parent) : QObject(parent) {
    for (Dataset* d : datasets) {
        epochs_[d] = d->loadedEpoch();
        connect(d, &Dataset::rowsChanged, this, [this, d] {
            std::uint64_t& seen = epochs_[d];
            if (d->isActive() && d->loadedEpoch() != seen) {
                seen = d->loadedEpoch();
                ++count_;
            }
        });
    }
}

GridPaintProbe::GridPaintProbe(QAbstractItemView& grid, Dataset& list, const QString& keyField,
                               QObject* parent)
    : Progressing(parent), grid_(&grid), list_(&list), keyField_(list.fieldIndex(keyField)) {
    if (keyField_ < 0) throw DataError(QStringLiteral("A lista não tem o campo %1.").arg(keyField));
    rows_ = grid.model() ? grid.model()->rowCount() : -1;
    grid.viewport()->installEventFilter(this);
}

bool GridPaintProbe::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Paint || !grid_ || watched != grid_->viewport() || !grid_->model())
        return false;
    const int rows = grid_->model()->rowCount();
    if (rows == rows_) return false;
    rows_ = rows;
    // The keys on screen now; the moment once this repaint has finished.
    std::vector<std::int64_t> keys;
    if (first_ >= 0 && list_ && list_->isActive())
        for (int r = list_->recordCount() - 1; r >= 0; --r) {
            const Value key = list_->valueAt(r, keyField_);
            if (key.isNull()) continue;
            if (key.toInteger() < first_) break;
            keys.push_back(key.toInteger());
        }
    QMetaObject::invokeMethod(
        this,
        [this, keys = std::move(keys)] {
            const std::int64_t now = monotonicNs();
            ++paints_;
            for (std::int64_t key : keys) painted_.try_emplace(key, now);
            emit progressed();
        },
        Qt::QueuedConnection);
    return false;
}

WriterProcess::WriterProcess(const QString& dir, int orders, QObject* parent)
    : Progressing(parent) {
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    connect(&process_, &QProcess::readyReadStandardOutput, this, &WriterProcess::readLines);
    connect(&process_, &QProcess::finished, this, [this] {
        readLines();
        emit progressed();
    });
    const QString program = QDir(QCoreApplication::applicationDirPath())
                                .filePath(QStringLiteral("morven_notices_writer"));
    process_.start(program, {dir, QString::number(orders)});
    if (!process_.waitForStarted())
        throw DataError(QStringLiteral("Não foi possível iniciar %1.").arg(program));
}

WriterProcess::~WriterProcess() {
    quit();
}

void WriterProcess::pace(int periodMs, int jitterMs, int count) {
    paceDone_ = false;
    process_.write(
        QStringLiteral("pace %1 %2 %3\n").arg(periodMs).arg(jitterMs).arg(count).toLatin1());
}

void WriterProcess::quit() {
    if (!running()) return;
    process_.write("quit\n");
    process_.closeWriteChannel();
    if (!process_.waitForFinished(30000)) {
        process_.kill();
        process_.waitForFinished(5000);
    }
}

void WriterProcess::readLines() {
    while (process_.canReadLine()) {
        const QList<QByteArray> words = process_.readLine().trimmed().split(' ');
        const QByteArray& kind = words.value(0);
        if (kind == "ready")
            first_ = words.value(1).toLongLong();
        else if (kind == "commit")
            commits_[words.value(1).toLongLong()] = words.value(2).toLongLong();
        else if (kind == "refused")
            ++refused_;
        else if (kind == "done")
            paceDone_ = true;
    }
    emit progressed();
}

}  // namespace morven::bench
