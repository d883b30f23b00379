#pragma once

#include <QDate>
#include <cstdint>
#include <optional>

#include "command.h"
#include "value.h"
#include "money.h"

namespace morven {

// The closing of the current cash period. The open credit and debit rows
// (deleted rows never), up to the date of the last restriction when one was
// made or all of them otherwise, in the cash book's order (Data, then Cod),
// receive their running balance from the period's opening balance and are
// confirmed; the period gets the closing date, the sums of the rows confirmed
// and the closing balance, and stops being current; the next period starts
// the day after the closing date with that balance. All of it is stored
// together or not at all.
//
// Refused: a closing date that is missing or earlier than the period's start;
// nothing open to confirm; a period that is no longer the current one (another
// copy of the program closed it meanwhile). With no current period at all the
// opening balance counts as zero and the closed period's record is written
// without a start date.
class CashClosing : public Command {
  public:
    struct Totals {
        int rows = 0;
        Money credits, debits, finalBalance;
    };

    // period: the code of the current period the screen shows; nothing when it
    // shows none. restrictedTo: the date of the last restriction of the list.
    CashClosing(Connection& connection, std::optional<std::int64_t> period,
                const QDate& closingDate, std::optional<QDate> restrictedTo);

    const Totals& totals() const { return totals_; }

    static QString invalidPeriodText() {
        return QStringLiteral("Período Inválido, confira as datas!");
    }
    static QString nothingToCloseText() {
        return QStringLiteral("Não exite dados para executar esta tarefa!");
    }
    static QString closedElsewhereText() {
        return QStringLiteral(
            "Este período do caixa já foi fechado em outro terminal. Os dados foram recarregados.");
    }

    // The checks and the work inside a transaction the caller holds (loading
    // a demonstration shop): a refusal throws DataError with its text.
    void applyWithin();

  protected:
    QString validate() override;
    void run() override;

  private:
    QString openRowsCondition() const;

    std::optional<std::int64_t> period_;
    QDate closingDate_;
    std::optional<QDate> restrictedTo_;
    Money openingBalance_;
    Totals totals_;
};

// The code of the current period (CaixaFech with Ativo true), if any.
std::optional<std::int64_t> currentCashPeriod(Connection& connection);

}  // namespace morven
