#include "crash_runner.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

#include "crash_case.h"
#include "crash_support.h"
#include "data_error.h"
#include "database.h"
#include "demo_data.h"
#include "settings.h"

namespace morven::crash {

namespace {

constexpr int kKdfIterations = 4000;
constexpr int kStartTimeoutMs = 120000;
constexpr int kRunTimeoutMs = 600000;

QString baseDir(const QString& work) {
    return QDir(work).filePath(QStringLiteral("base"));
}

QByteArray contentsOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

CrashRunner::CrashRunner(QString program, QString workDir, unsigned seed)
    : program_(std::move(program)), workDir_(std::move(workDir)), rng_(seed) {}

void CrashRunner::makeBaseShop() {
    const QString dir = baseDir(workDir_);
    QDir(dir).removeRecursively();
    QDir().mkpath(dir);
    Settings settings(dir);
    settings.setValue(QStringLiteral("Database/KdfIterations"), kKdfIterations);
    // The same fill as --demo.
    Database::create(settings, [](Connection& connection) { fillDemoShop(connection, 1); });
}

bool CrashRunner::runChild(CrashCase& crashCase, const QString& runDir, qint64 delayUs,
                           qint64* elapsedUs, QStringList& problems, QByteArray* said) {
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(program_,
                {QStringLiteral("--child"), crashCase.name(), QStringLiteral("--dir"), runDir});
    if (!child.waitForStarted()) {
        problems << QStringLiteral("o processo não começou: %1").arg(child.errorString());
        return false;
    }
    QByteArray out;
    while (!out.contains("pronto\n") && child.state() == QProcess::Running)
        if (child.waitForReadyRead(kStartTimeoutMs)) out += child.readAllStandardOutput();
    QElapsedTimer clock;
    clock.start();
    bool killedWorking = false;
    if (delayUs >= 0 && child.state() == QProcess::Running) {
        QThread::usleep(static_cast<unsigned long>(delayUs));
        killedWorking = child.state() == QProcess::Running && !child.waitForFinished(0);
        child.kill();  // SIGKILL
    }
    child.waitForFinished(kRunTimeoutMs);
    if (elapsedUs) *elapsedUs = clock.nsecsElapsed() / 1000;
    out += child.readAllStandardOutput();
    if (said) *said = out;
    if (delayUs < 0 && (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0))
        problems << QStringLiteral("o comando terminou com erro (código %1)").arg(child.exitCode());
    return killedWorking;
}

QStringList CrashRunner::checkRun(CrashCase& crashCase, const QString& prepared,
                                  const QString& runDir) {
    QStringList problems;
    Settings settings(runDir);
    if (contentsOf(settings.filePath()) != contentsOf(Settings(prepared).filePath()))
        problems << QStringLiteral("morven.ini mudou ou sumiu");
    if (!QFile::exists(settings.databasePath())) {
        if (!crashCase.databaseMayBeMissing()) problems << QStringLiteral("DBMorven.db sumiu");
    } else {
        try {
            auto connection = openShop(runDir);
            const QString integrity = integrityOf(*connection);
            if (integrity != QLatin1String("ok"))
                problems << QStringLiteral("integrity_check: %1").arg(integrity.left(200));
        } catch (const DataError& e) {
            problems << QStringLiteral("o banco não abre: %1").arg(e.fullText());
        }
    }
    try {
        problems << crashCase.check(prepared, runDir);
    } catch (const DataError& e) {
        problems << QStringLiteral("a conferência falhou: %1").arg(e.fullText());
    }
    return problems;
}

CaseFigures CrashRunner::run(CrashCase& crashCase, int runs) {
    CaseFigures figures;
    const QString prepared = QDir(workDir_).filePath(QStringLiteral("cases/") + crashCase.name());
    QDir(prepared).removeRecursively();
    copyFolder(baseDir(workDir_), prepared);
    crashCase.prepare(prepared);

    auto oneRun = [&](int index, qint64 delayUs, qint64* elapsedUs) {
        const QString runDir =
            QDir(workDir_).filePath(QStringLiteral("runs/%1-%2").arg(crashCase.name()).arg(index));
        QDir(runDir).removeRecursively();
        copyFolder(prepared, runDir);
        QStringList problems;
        QByteArray said;
        const bool killed = runChild(crashCase, runDir, delayUs, elapsedUs, problems, &said);
        const qsizetype at = said.indexOf("feitos ");
        if (delayUs < 0 && at >= 0) figures.committed = said.mid(at + 7).trimmed().toInt();
        problems << checkRun(crashCase, prepared, runDir);
        if (problems.isEmpty()) {
            QDir(runDir).removeRecursively();
        } else {
            ++figures.failures;
            figures.problems << QStringLiteral("execução %1 (%2 µs): %3")
                                    .arg(index)
                                    .arg(delayUs)
                                    .arg(problems.join(QStringLiteral("; ")));
        }
        return killed;
    };

    // The first run goes to its end: the work's length bounds the delays.
    qint64 length = 0;
    oneRun(0, -1, &length);
    std::uniform_int_distribution<qint64> delay(0, std::max<qint64>(length, 1000));
    for (int i = 1; i <= runs; ++i) {
        ++figures.runs;
        if (oneRun(i, delay(rng_), nullptr)) ++figures.killed;
    }
    return figures;
}

}  // namespace morven::crash
