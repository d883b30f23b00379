#pragma once

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <QDate>

#include "command_runner.h"
#include "installments.h"
#include "scripted_dialogs.h"
#include "test_database.h"

namespace morven::test {

// While it lives, no file of this process grows beyond `bytes` (what a full
// disk does to a write): the write fails instead of raising SIGXFSZ.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        previous_ = signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        applied_ = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        signal(SIGXFSZ, previous_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    bool applied() const { return applied_; }

  private:
    rlimit saved_{};
    sighandler_t previous_ = SIG_DFL;
    bool applied_ = false;
};

// A fresh shop with scripted dialogs and a bill of installments to write
// through the entry command, as the bills screen does.
class FaultFixture : public ::testing::Test {
  protected:
    static InstallmentBill bill(const QString& doc, int count = 72) {
        InstallmentBill b;
        b.count = count;
        b.doc = doc;
        b.creditor = Value::integer(1);
        b.account1 = Value::integer(1);
        b.account2 = Value::integer(1);
        b.paymentMethod = Value::integer(1);
        b.registered = QDate(2024, 1, 10);
        b.firstDue = QDate(2024, 2, 10);
        b.value = 150.25;
        b.obs = QStringLiteral("Aluguel do depósito da loja");
        return b;
    }
    // Writes the bill through runCommand; true when it was stored.
    bool writeBill(Connection& connection, const QString& doc) {
        InstallmentEntry entry(connection, bill(doc));
        return runCommand(nullptr, entry).done();
    }
    qint64 installments(Connection& connection) {
        return connection.scalar(QStringLiteral("Select count(*) From Pagtos")).toInteger();
    }
    QString integrity(Connection& connection) {
        return connection.scalar(QStringLiteral("PRAGMA integrity_check")).toText();
    }

    TestDatabase db;
    ScriptedDialogs dialogs;
};

}  // namespace morven::test
