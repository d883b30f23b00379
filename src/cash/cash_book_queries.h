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

    // The condition of the open credit and debit rows (the list's third line).
    static QString openRowsLine() { return QStringLiteral("Where CdTipo in (2,3) and Ok = False"); }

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
