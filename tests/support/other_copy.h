#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace morven {
class ChangeNotices;
}

namespace morven::test {

// What the other copy of the program did: its exit code (0 stored, 2
// refused, 3 failed) and its message.
struct OtherCopyResult {
    int exitCode = -1;
    QString output;
};

// Runs one command in another copy of the program, a process of its own on
// the data folder's database (tests/support/other_copy_main.cpp), and
// waits for it to end.
OtherCopyResult runOtherCopy(const QString& dataDir, const QStringList& command);

// Looks for the other copies' changes as the program does while idle, until
// some arrive (the server's notifications travel through a socket, so they
// may take a moment) or timeoutMs passed; true when some arrived.
bool waitForOtherCopies(ChangeNotices& notices, int timeoutMs = 10000);
// The same looks, until shown() holds or timeoutMs passed.
bool lookUntil(ChangeNotices& notices, const std::function<bool()>& shown, int timeoutMs = 10000);

}  // namespace morven::test
