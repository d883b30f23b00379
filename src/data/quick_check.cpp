#include "quick_check.h"

#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

#include <QStringList>
#include <utility>

#include "data_error.h"
#include "sqlite_connection.h"

namespace morven {

namespace {

// The engine's report may run to thousands of lines: the first few tell
// enough.
constexpr int kReportLinesKept = 3;
// Engine steps between two looks at the cancel flag.
constexpr int kStepsBetweenLooks = 10000;

int stopWhenCancelled(void* check) {
    return static_cast<QuickCheck*>(check)->isCancelled() ? 1 : 0;
}

}  // namespace

QuickCheck::QuickCheck(ConnectionParams params) : params_(std::move(params)) {
    params_.create = false;
    params_.readOnly = true;
}

QuickCheck::Result QuickCheck::run() {
    const Result result = check();
    // A check stopped on the way tells nothing about the file.
    return cancelled_ ? Result::NotRun : result;
}

QuickCheck::Result QuickCheck::check() {
    if (cancelled_) return Result::NotRun;
    QStringList report;
    try {
        SqliteConnection connection;
        connection.open(params_);
        sqlite3_progress_handler(connection.handle(), kStepsBetweenLooks, stopWhenCancelled, this);
        auto statement = connection.prepareNative(QStringLiteral("PRAGMA quick_check"));
        while (statement->step()) {
            const auto text = statement->cellText(0);
            for (const QString& line :
                 QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))
                     .split(QLatin1Char('\n'), Qt::SkipEmptyParts))
                if (report.size() < kReportLinesKept) report << line;
        }
    } catch (const DataError& e) {
        setDetails(e.engineText().isEmpty() ? e.message() : e.engineText());
        return e.isDamage() ? Result::Damaged : Result::NotRun;
    }
    setDetails(report.join(QLatin1Char('\n')));
    return report == QStringList{QStringLiteral("ok")} ? Result::Passed : Result::Damaged;
}

QString QuickCheck::details() const {
    std::lock_guard lock(mutex_);
    return details_;
}

void QuickCheck::setDetails(const QString& text) {
    std::lock_guard lock(mutex_);
    details_ = text;
}

}  // namespace morven
