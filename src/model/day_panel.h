#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "money.h"

namespace morven {

class Connection;

// The shop's day at a glance: what came in, what the cash book holds and
// what waits (orders at the till, bills, tasks), as stored at one moment.
struct DayPanel {
    // The orders or cash rows of one payment method.
    struct ByMethod {
        std::optional<std::int64_t> method;  // the FormaPagto code; none for rows without one
        QString name;                        // "Sem forma de pagamento" for those
        int count = 0;
        Money amount;
    };
    // Payable installments; their amounts are real numbers.
    struct Bills {
        int count = 0;
        double amount = 0;
    };
    struct Task {
        QDateTime due;
        QString description;
    };

    QDate day;
    // The orders concluded on the day (an order's date is the moment it was
    // concluded), by payment method code, those without one last.
    std::vector<ByMethod> sales;
    // The day's credit rows of the cash book, likewise.
    std::vector<ByMethod> receipts;
    // What the cash movement screen shows as its final balance: the current
    // period's opening balance plus the credits less the debits of the rows
    // not yet confirmed.
    Money cashBalance;
    // The orders concluded and not yet received at the till.
    int tillOrders = 0;
    Money tillAmount;
    Bills billsDue;   // unpaid, due on the day
    Bills billsLate;  // unpaid, due before the day
    // The pending tasks due on the day, by their time; and how many pending
    // ones were due before it.
    std::vector<Task> tasks;
    int lateTasks = 0;

    int salesCount() const;
    Money salesAmount() const;
    Money receiptsAmount() const;
};

// Reads the panel of day as stored now, each figure through the index of
// its table on its date (or flags and date), in one transaction that writes
// nothing. Throws DataError.
DayPanel readDayPanel(Connection& connection, const QDate& day);

}  // namespace morven
