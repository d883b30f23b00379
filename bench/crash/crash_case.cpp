#include "crash_case.h"

#include <cstdio>

#include "connection.h"
#include "crash_support.h"
#include "transaction.h"

namespace morven::crash {

void ready() {
    std::fputs("pronto\n", stdout);
    std::fflush(stdout);
}

void done(std::uint64_t commits) {
    std::printf("feitos %llu\n", static_cast<unsigned long long>(commits));
    std::fflush(stdout);
}

void DatabaseCase::prepare(const QString& dir) {
    auto connection = openShop(dir);
    Transaction transaction(*connection);
    prepareRows(*connection);
    transaction.commit();
    connection->close();
}

void DatabaseCase::child(const QString& dir) {
    auto connection = openShop(dir);
    ready();
    for (int i = 0; step(*connection, i); ++i) {
    }
    done(connection->commitCount());
}

QStringList DatabaseCase::check(const QString& prepared, const QString& runDir) {
    auto before = openShop(prepared);
    auto after = openShop(runDir);
    return checkRows(*before, *after);
}

}  // namespace morven::crash
