#pragma once

#include <QString>
#include <QStringList>
#include <random>

namespace morven::crash {

class CrashCase;

// What the runs of one case gave.
struct CaseFigures {
    int runs = 0;       // kills attempted
    int killed = 0;     // kills that found the child still working
    int failures = 0;   // runs whose check found something wrong
    int committed = 0;  // transactions (or files) of the run that went to its end
    QStringList problems;
};

// Runs one case: a first run to its end (which also tells how long the work
// lasts), then `runs` runs killed after a random delay within that time.
class CrashRunner {
  public:
    CrashRunner(QString program, QString workDir, unsigned seed);

    // The demonstration shop every case starts from, made once.
    void makeBaseShop();
    CaseFigures run(CrashCase& crashCase, int runs);

  private:
    // Starts the child on runDir and waits for its work to begin; kills it
    // after delayUs microseconds (never when negative). Returns whether the
    // kill found it working; elapsedUs gets the time from the start of the
    // work to the end of the child.
    // said gets what the child printed.
    bool runChild(CrashCase& crashCase, const QString& runDir, qint64 delayUs, qint64* elapsedUs,
                  QStringList& problems, QByteArray* said);
    QStringList checkRun(CrashCase& crashCase, const QString& prepared, const QString& runDir);

    QString program_;
    QString workDir_;
    std::mt19937_64 rng_;
};

}  // namespace morven::crash
