#pragma once

#include <QObject>
#include <QPointer>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

class QAbstractItemView;

namespace morven {
class Dataset;
}

namespace morven::bench {

// Nanoseconds on the clock every process of the machine shares.
std::int64_t monotonicNs();
// Processor time of the whole process (user and system, every thread), in
// milliseconds.
double processCpuMs();

// Runs the event loop (a QEventLoop, as the program's own) for this long.
void runEventLoopFor(int milliseconds);
// Something the measure waits on, telling when it has more to say.
class Progressing : public QObject {
    Q_OBJECT

  public:
    using QObject::QObject;

  signals:
    void progressed();
};

// Runs the event loop until done() holds, asking it again at each
// progressed() of the watched objects; false when the time ran out.
bool runEventLoopUntil(const QList<Progressing*>& watched, const std::function<bool()>& done,
                       int timeoutMs);

// The reads of some datasets: a read is a new snapshot (its epoch grew), not
// the repaint a lookup list's change also causes.
class ReloadCounter : public QObject {
    Q_OBJECT

  public:
    explicit ReloadCounter(const QList<Dataset*>& datasets, QObject* parent = nullptr);
    int count() const { return count_; }
    void reset() { count_ = 0; }

  private:
    std::map<const Dataset*, std::uint64_t> epochs_;
    int count_ = 0;
};

// The paints of a grid's lines: each paint of its viewport after its number
// of lines changed is noted when the paint (and the rest of that repaint)
// has finished. While tracking, the keys of the rows from `first` on that
// the list shows at that moment are noted with it, the first time each is
// seen: the moment its line was on screen. The list is ordered by key.
class GridPaintProbe : public Progressing {
    Q_OBJECT

  public:
    GridPaintProbe(QAbstractItemView& grid, Dataset& list, const QString& keyField,
                   QObject* parent = nullptr);

    int paints() const { return paints_; }
    void track(std::int64_t first) { first_ = first; }
    // Moment (monotonicNs) each tracked key was first painted.
    const std::map<std::int64_t, std::int64_t>& painted() const { return painted_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void notePainted(std::int64_t ns);

    QPointer<QAbstractItemView> grid_;
    QPointer<Dataset> list_;
    int keyField_ = -1;
    int rows_ = -1;
    int paints_ = 0;
    std::int64_t first_ = -1;
    std::map<std::int64_t, std::int64_t> painted_;
};

// The other workstation (morven_notices_writer, next to this program): its
// lines are read as the event loop runs.
class WriterProcess : public Progressing {
    Q_OBJECT

  public:
    WriterProcess(const QString& dir, int orders, QObject* parent = nullptr);
    ~WriterProcess() override;

    // After it said "ready": the key of its first order; -1 before.
    std::int64_t firstOrder() const { return first_; }
    bool running() const { return process_.state() != QProcess::NotRunning; }
    // Concludes `count` orders, one every periodMs plus 0..jitterMs.
    void pace(int periodMs, int jitterMs, int count);
    bool paceDone() const { return paceDone_; }
    // Commit moment (monotonicNs) of each concluded order.
    const std::map<std::int64_t, std::int64_t>& commits() const { return commits_; }
    int refused() const { return refused_; }
    void quit();

  private:
    void readLines();

    QProcess process_;
    std::int64_t first_ = -1;
    bool paceDone_ = false;
    std::map<std::int64_t, std::int64_t> commits_;
    int refused_ = 0;
};

}  // namespace morven::bench
