#pragma once

#include <QObject>

#include "money.h"

namespace morven {

class DataSource;
class Query;
class Table;
class TTab;

// The datasets the cash movement and cash closing screens share: the open
// rows of the cash book, the current period, the sums of the open rows, the
// three account lists and the entry kinds (credit and debit only). Made as
// children of the screen that owns them, on the shared connection.
class CashBookQueries {
  public:
    CashBookQueries(TTab& tab, QObject* owner);

    Query* QryCaixa = nullptr;      // the open rows, by Data then Cod
    Query* QryCaixaFech = nullptr;  // the current period
    Query* QryCaixaSum = nullptr;   // Expr1000 = credits, Expr1001 = debits of the rows summed
    Query* QryConta1 = nullptr;
    Query* QryConta2 = nullptr;
    Query* QryConta3 = nullptr;
    Table* TbContaTipo = nullptr;
    DataSource* dsCaixa = nullptr;
    DataSource* dsCaixaFech = nullptr;
    DataSource* dsCaixaSum = nullptr;
    DataSource* dsConta1 = nullptr;
    DataSource* dsConta2 = nullptr;
    DataSource* dsConta3 = nullptr;
    DataSource* dsContaTipo = nullptr;

    // The condition line ("Where ...") of every query here, the one the
    // screens replace to choose the rows.
    static constexpr int kWhereLine = 2;
    // The condition of the open credit and debit rows (the list's first).
    static QString openRowsLine() { return QStringLiteral("Where CdTipo in (2,3) and Ok = False"); }

    // The list of the account drop-down of a level (1 to 3).
    Query* accountList(int level) const;
    // Reads the rows and the sums again on these conditions.
    void selectRows(const QString& rowsLine, const QString& sumsLine);

    // The current period, the sums, the open rows, the account lists, the
    // shared payment methods and the entry kinds.
    void openAll(TTab& tab);
    void closeAll();

    // The opening balance of the current period; zero when there is none.
    Money openingBalance() const;
    Money creditSum() const;
    Money debitSum() const;
    // The opening balance plus the credits minus the debits summed.
    Money finalBalance() const { return openingBalance() + creditSum() - debitSum(); }
    // The code of the current period shown; 0 when none.
    qint64 periodCode() const;
};

}  // namespace morven
