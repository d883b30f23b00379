#include "cash_book_queries.h"

#include "data_source.h"
#include "query.h"
#include "tab.h"
#include "table.h"

namespace morven {

namespace {

Query* makeAccountList(Connection* c, int level, QObject* owner) {
    auto* q =
        new Query(c,
                  {QStringLiteral("Select *"), QStringLiteral("From Conta%1").arg(level),
                   QStringLiteral("Where CdTipo in (1,2,3)"), QStringLiteral("Order by Nome")},
                  owner);
    q->setObjectName(QStringLiteral("QryConta%1").arg(level));
    q->setReadOnly(true);
    return q;
}

Money sumField(Query* sums, const char* field) {
    if (!sums->isActive() || sums->isEmpty()) return Money();
    return sums->field(QString::fromLatin1(field)).value().toMoney();
}

}  // namespace

CashBookQueries::CashBookQueries(TTab& tab, QObject* owner) {
    Connection* c = &tab.connection();
    QryCaixa = new Query(c,
                         {QStringLiteral("Select *"), QStringLiteral("From Caixa"), openRowsLine(),
                          QStringLiteral("Order by Data, Cod")},
                         owner);
    QryCaixa->setObjectName(QStringLiteral("QryCaixa"));
    QryCaixa->addLookupField(QStringLiteral("Forma_Pagto"), QStringLiteral("CdFormaPagto"),
                             tab.TbFormaPagto, QStringLiteral("Cod"), QStringLiteral("Nome"), 30);
    for (const char* money : {"Credito", "Debito", "Saldo"})
        QryCaixa->setDisplayFormat(QString::fromLatin1(money), QStringLiteral(",0.00"));

    QryCaixaFech = new Query(c,
                             {QStringLiteral("Select *"), QStringLiteral("From CaixaFech"),
                              QStringLiteral("Where Ativo = True")},
                             owner);
    QryCaixaFech->setObjectName(QStringLiteral("QryCaixaFech"));
    QryCaixaFech->setReadOnly(true);
    QryCaixaFech->setDisplayFormat(QStringLiteral("SaldoInicial"), QStringLiteral(",0.00"));

    QryCaixaSum = new Query(c,
                            {QStringLiteral("Select Sum(Credito), Sum(Debito)"),
                             QStringLiteral("From Caixa"), QStringLiteral("Where Ok = False")},
                            owner);
    QryCaixaSum->setObjectName(QStringLiteral("QryCaixaSum"));
    QryCaixaSum->setReadOnly(true);
    for (const char* sum : {"Expr1000", "Expr1001"}) {
        QryCaixaSum->setFieldType(QString::fromLatin1(sum), FieldType::Money);
        QryCaixaSum->setDisplayFormat(QString::fromLatin1(sum), QStringLiteral(",0.00"));
    }

    QryConta1 = makeAccountList(c, 1, owner);
    QryConta2 = makeAccountList(c, 2, owner);
    QryConta3 = makeAccountList(c, 3, owner);
    TbContaTipo = new Table(c, QStringLiteral("ContaTipo"), owner);
    TbContaTipo->setObjectName(QStringLiteral("TbContaTipo"));
    TbContaTipo->setFilter(QStringLiteral("Cod >1"));
    TbContaTipo->setReadOnly(true);

    dsCaixa = new DataSource(QryCaixa, owner);
    dsCaixaFech = new DataSource(QryCaixaFech, owner);
    dsCaixaSum = new DataSource(QryCaixaSum, owner);
    dsConta1 = new DataSource(QryConta1, owner);
    dsConta2 = new DataSource(QryConta2, owner);
    dsConta3 = new DataSource(QryConta3, owner);
    dsContaTipo = new DataSource(TbContaTipo, owner);
}

Query* CashBookQueries::accountList(int level) const {
    return level == 1 ? QryConta1 : (level == 2 ? QryConta2 : QryConta3);
}

void CashBookQueries::selectRows(const QString& rowsLine, const QString& sumsLine) {
    for (Query* q : {QryCaixa, QryCaixaSum}) q->close();
    QryCaixa->setSqlLine(kWhereLine, rowsLine);
    QryCaixaSum->setSqlLine(kWhereLine, sumsLine);
    QryCaixa->open();
    QryCaixaSum->open();
}

void CashBookQueries::openAll(TTab& tab) {
    tab.TbFormaPagto->open();
    QryCaixaFech->open();
    QryCaixaSum->open();
    QryCaixa->open();
    QryConta1->open();
    QryConta2->open();
    QryConta3->open();
    TbContaTipo->open();
}

void CashBookQueries::closeAll() {
    for (Dataset* d : std::initializer_list<Dataset*>{QryCaixa, QryCaixaSum, QryCaixaFech,
                                                      QryConta1, QryConta2, QryConta3, TbContaTipo})
        d->close();
}

Money CashBookQueries::openingBalance() const {
    if (!QryCaixaFech->isActive() || QryCaixaFech->isEmpty()) return Money();
    return QryCaixaFech->field(QStringLiteral("SaldoInicial")).value().toMoney();
}

Money CashBookQueries::creditSum() const {
    return sumField(QryCaixaSum, "Expr1000");
}

Money CashBookQueries::debitSum() const {
    return sumField(QryCaixaSum, "Expr1001");
}

qint64 CashBookQueries::periodCode() const {
    if (!QryCaixaFech->isActive() || QryCaixaFech->isEmpty()) return 0;
    return QryCaixaFech->field(QStringLiteral("Cod")).asInteger();
}

}  // namespace morven
