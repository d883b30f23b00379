#include "other_copy.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QSignalSpy>
#include <QThread>

#include "change_notices.h"

namespace morven::test {

OtherCopyResult runOtherCopy(const QString& dataDir, const QStringList& command) {
    QProcess process;
    process.setProgram(QStringLiteral(MORVEN_OTHER_COPY));
    process.setArguments(QStringList{dataDir} + command);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start();
    OtherCopyResult result;
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        result.output = QStringLiteral("a outra cópia não terminou");
        return result;
    }
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.output = QString::fromUtf8(process.readAllStandardOutput());
    return result;
}

bool waitForOtherCopies(ChangeNotices& notices, int timeoutMs) {
    QSignalSpy told(&notices, &ChangeNotices::changed);
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < timeoutMs) {
        notices.checkNow();
        if (!told.isEmpty()) return true;
        QThread::msleep(5);
    }
    return false;
}

bool lookUntil(ChangeNotices& notices, const std::function<bool()>& shown, int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        notices.checkNow();
        if (shown()) return true;
        if (clock.elapsed() >= timeoutMs) return false;
        QThread::msleep(5);
    }
}

}  // namespace morven::test
