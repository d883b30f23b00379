#pragma once

#include <QString>
#include <QStringList>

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

}  // namespace morven::test
