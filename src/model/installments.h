#pragma once

#include <QDate>
#include <QString>
#include <optional>

#include "command.h"
#include "value.h"

namespace morven {

class Dataset;

// The period between the due dates of a bill's installments, in the order the
// entry screen offers them.
enum class DuePeriod { Week, Fortnight, Month, TwoMonths, Quarter, HalfYear, Year };

// The due date one period after date. A step of months keeps the day and,
// when the target month is shorter, takes its last day.
QDate nextDueDate(const QDate& date, DuePeriod period);

// The last due date of count installments from first, the months added in
// one step (the day is shortened at most once); first when count <= 1.
QDate lastDueDatePreview(const QDate& first, int count, DuePeriod period);

// A bill to be written as count installments of value each.
struct InstallmentBill {
    int count = 1;
    std::optional<DuePeriod> period = DuePeriod::Month;
    QString doc;
    Value creditor;
    Value account1, account2, account3;
    Value paymentMethod;
    QDate registered;
    QDate firstDue;
    double value = 0;
    QString obs;
};

// Why a bill cannot be written, and the box the user must correct.
struct BillRefusal {
    enum class Box {
        Period,
        Doc,
        Creditor,
        Account1,
        Account2,
        PaymentMethod,
        Registered,
        FirstDue,
        Value
    };
    Box box;
    QString text;
};

// The first check the bill fails, in the entry screen's order; nothing when
// it may be written.
std::optional<BillRefusal> billRefusal(const InstallmentBill& bill);

// Writes the installments of a bill into "Pagtos" inside the caller's
// transaction (the work of InstallmentEntry); returns the first one's Cod.
std::int64_t writeInstallments(Connection& connection, const InstallmentBill& bill);

// Writes the installments of a bill into "Pagtos" in one transaction:
// numbered "i/N", each due one period after the previous one (a shortened
// day stays shortened), every one with the full value in centavos, all
// open. The activity log gets the document, the creditor, the installments
// and their due dates, about the first installment.
class InstallmentEntry : public Command {
  public:
    InstallmentEntry(Connection& connection, InstallmentBill bill);

  protected:
    QString validate() override;
    void run() override;
    std::optional<Activity> activity() const override;

  private:
    InstallmentBill bill_;
    std::int64_t first_ = 0;
    QString creditor_;
};

}  // namespace morven
