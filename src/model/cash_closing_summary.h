#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

#include "cash_closing.h"
#include "money.h"

namespace morven {

class Connection;
struct SealedClosing;

// The figures of a cash closing: its period, the rows it confirms, their
// credits and debits, the balances, and the credits by payment method. Asked
// about before a closing is confirmed, printed on the closing's report.
struct CashClosingSummary {
    struct MethodCredits {
        std::optional<std::int64_t> method;  // the FormaPagto code; none for rows without one
        QString name;
        int rows = 0;
        Money credits;
    };

    QDate start;  // the period's first day; invalid when the period has none
    QDate end;    // the closing date
    int rows = 0;
    Money openingBalance, credits, debits, finalBalance;
    // The rows with a credit, by payment method code (those without one last).
    std::vector<MethodCredits> byMethod;

    // "Período: 01/03/2024 a 31/03/2024", or "Período: até 31/03/2024".
    QString periodText() const;
    // "Lançamentos: 3", "Créditos: 60,00", "Débitos: 30,00", "Saldo Final: 130,00".
    QString rowsText() const;
    static QString moneyText(const char* caption, Money amount);
    // "Dinheiro: 50,00 (2 lançamentos)", one per payment method.
    QStringList methodLines() const;
    // The question asked before the closing: the figures, then "Confirmar o
    // fechamento do caixa?".
    QString confirmationText() const;
};

// What the closing given would confirm, as stored now: the checks of its
// execute() (a refusal's text in refusal, and no figures) and its rows, read
// with their payment methods in one transaction that writes nothing.
struct CashClosingPreview {
    QString refusal;
    CashClosingSummary summary;
};
CashClosingPreview previewCashClosing(Connection& connection, std::optional<std::int64_t> period,
                                      const QDate& closingDate, std::optional<QDate> restrictedTo,
                                      std::vector<CashClosing::ListedRow> listed);

// The figures of a closing made: the sums and balances its record keeps,
// the rows its seal covers, and their credits by payment method as the rows
// are stored now. Throws DataError.
CashClosingSummary closedCashSummary(Connection& connection, const SealedClosing& closing);

}  // namespace morven
