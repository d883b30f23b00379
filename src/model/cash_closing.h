#pragma once

#include <QDate>
#include <QDateTime>
#include <cstdint>
#include <optional>
#include <vector>

#include "closing_chain.h"
#include "command.h"
#include "money.h"
#include "value.h"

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
// Given the rows a screen lists, the closing confirms exactly those, with the
// values listed: when the rows it would confirm differ from them (another
// copy added, changed, deleted or confirmed one since they were listed) or
// one of them is dated after the closing date, nothing is written and the
// list must be read again ("Atualizar Dados") first.
//
// Refused: a closing date that is missing or earlier than the period's start;
// a closing date or next period's start outside the days of the shop's
// records (01/01/1900 to 31/12/2199); nothing open to confirm; a period that is no longer the
// current one (another copy of the program closed it meanwhile). With no current period at all the
// opening balance counts as zero and the closed period's record is written
// without a start date. The activity log gets the period, the rows confirmed,
// their sums and the closing balance.
class CashClosing : public Command {
  public:
    struct Totals {
        int rows = 0;
        Money credits, debits, finalBalance;
    };
    // A row as the closing screen lists it; an empty date is invalid.
    struct ListedRow {
        std::int64_t cod = 0;
        QDateTime date;
        Money credit, debit;

        bool operator==(const ListedRow& o) const {
            return cod == o.cod && date == o.date && credit == o.credit && debit == o.debit;
        }
    };

    // period: the code of the current period the screen shows; nothing when it
    // shows none. restrictedTo: the date of the last restriction of the list.
    // Confirms every open row the restriction selects (loading a shop, another
    // workstation's command).
    CashClosing(Connection& connection, std::optional<std::int64_t> period,
                const QDate& closingDate, std::optional<QDate> restrictedTo);
    // Confirms exactly the rows listed, in any order.
    CashClosing(Connection& connection, std::optional<std::int64_t> period,
                const QDate& closingDate, std::optional<QDate> restrictedTo,
                std::vector<ListedRow> listed);

    const Totals& totals() const { return totals_; }
    // The seal the closing was given; valid once it is done.
    const ClosingSeal& seal() const { return seal_; }

    // The checks of execute() on what is stored now, inside the caller's
    // transaction, writing nothing: a refusal's text, or empty when the
    // closing would go ahead; rowsToConfirm() and openingBalance() are then
    // the rows it would confirm and the balance it would start from.
    QString checkStored() { return validate(); }
    const std::vector<ListedRow>& rowsToConfirm() const { return open_; }
    Money openingBalance() const { return openingBalance_; }
    // The condition ("Where ...") of the open credit and debit rows that a
    // closing restricted to this date (nothing: to none) confirms.
    static QString openRowsCondition(const std::optional<QDate>& restrictedTo);

    // A closing date whose next day, the next period's start, is also a day
    // of the shop's records (Dates::inRange); refused otherwise with
    // Dates::outOfRangeText().
    static bool closingDateInRange(const QDate& closing);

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
    static QString changedSinceListedText() {
        return QStringLiteral(
            "Os lançamentos do caixa mudaram desde que foram listados. Clique em \"Atualizar "
            "Dados\" para listá-los de novo antes de confirmar.");
    }
    static QString laterThanClosingText() {
        return QStringLiteral(
            "Há lançamentos listados com data posterior à Data Final. Clique em \"Atualizar "
            "Dados\" para listar só os lançamentos até a Data Final antes de confirmar.");
    }

  protected:
    QString validate() override;
    void run() override;
    std::optional<Activity> activity() const override;

  private:
    // The open rows the closing confirms, as stored now, in the book's order.
    std::vector<ListedRow> readOpenRows() const;
    QString listingRefusal() const;

    std::optional<std::int64_t> period_;
    QDate closingDate_;
    std::optional<QDate> restrictedTo_;
    std::optional<std::vector<ListedRow>> listed_;
    Money openingBalance_;
    QDate start_;
    std::int64_t closing_ = 0;
    std::vector<ListedRow> open_;
    Totals totals_;
    ClosingSeal seal_;
};

// The code of the current period (CaixaFech with Ativo true), if any.
std::optional<std::int64_t> currentCashPeriod(Connection& connection);

}  // namespace morven
