// Cash book and bills: closing, "Atu Saldo", installments and settlement.

#include <QDate>
#include <cstdio>

#include "activity_log.h"
#include "cash_balance_recompute.h"
#include "cash_closing.h"
#include "cash_entry.h"
#include "closing_chain.h"
#include "crash_case.h"
#include "crash_support.h"
#include "data_error.h"
#include "dates.h"
#include "installment_settlement.h"
#include "installments.h"
#include "money.h"
#include "table.h"
#include "transaction.h"

namespace morven::crash {

namespace {

constexpr int kClosings = 20;
constexpr int kRowsPerClosing = 30;
constexpr int kRecomputes = 30;
constexpr int kBills = 20;
constexpr int kInstallments = 24;
constexpr int kSettlements = 40;

Params codParam(std::int64_t cod) {
    return {{QStringLiteral("Cod"), Value::integer(cod)}};
}

std::int64_t lastKey(Connection& c, const QString& table,
                     const QString& key = QStringLiteral("Cod")) {
    const Value last = c.scalar(QStringLiteral("Select max(%1) From %2").arg(key, table));
    return last.isNull() ? 0 : last.toInteger();
}

// The accounts and payment method of the newest cash row.
CashEntry entryLikeTheLast(Connection& c) {
    auto st = c.prepare(
        QStringLiteral("Select Conta1, Conta2, Conta3, CdFormaPagto From Caixa Where Cod = "
                       "(Select max(Cod) From Caixa)"));
    if (!st->step()) throw DataError(QStringLiteral("A loja não tem lançamentos no caixa."));
    CashEntry entry;
    entry.conta1 = Value::integer(st->cellInt(0));
    entry.conta2 = Value::integer(st->cellInt(1));
    if (st->cellKind(2) != Statement::CellKind::Null) entry.conta3 = Value::integer(st->cellInt(2));
    if (st->cellKind(3) != Statement::CellKind::Null)
        entry.formaPagto = Value::integer(st->cellInt(3));
    entry.historico = QStringLiteral("Teste de queda");
    return entry;
}

// The bills' creditor, accounts and payment method, from the first one stored.
InstallmentBill billLikeTheFirst(Connection& c) {
    auto st = c.prepare(
        QStringLiteral("Select CdCedente, CdConta1, CdConta2, CdConta3, CdForPgto From Pagtos "
                       "Where Reg = (Select min(Reg) From Pagtos)"));
    if (!st->step()) throw DataError(QStringLiteral("A loja não tem contas a pagar."));
    InstallmentBill bill;
    bill.creditor = Value::integer(st->cellInt(0));
    bill.account1 = Value::integer(st->cellInt(1));
    bill.account2 = Value::integer(st->cellInt(2));
    bill.account3 = Value::integer(st->cellInt(3));
    bill.paymentMethod = Value::integer(st->cellInt(4));
    bill.registered = QDate::currentDate().addDays(-10);
    bill.firstDue = QDate::currentDate().addDays(-1);
    bill.value = 100;
    return bill;
}

// Number of rows of each text key of a query (key, count).
std::map<QString, std::int64_t> countsByText(Connection& c, const QString& sql) {
    std::map<QString, std::int64_t> counts;
    auto st = c.prepare(sql);
    while (st->step()) {
        auto t = st->cellText(0);
        counts[QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size()))] = st->cellInt(1);
    }
    return counts;
}

// Each step books a batch of rows (one transaction) and closes the period.
class ClosingCase : public DatabaseCase {
  public:
    QString name() const override { return QStringLiteral("fechamento_caixa"); }

  protected:
    bool step(Connection& c, int iteration) override {
        if (iteration >= kClosings) return false;
        const std::optional<std::int64_t> period = currentCashPeriod(c);
        QDate date = QDate::currentDate();
        if (period) {
            const Value start =
                c.scalar(QStringLiteral("Select DataInicial From CaixaFech Where Cod = :Cod"),
                         codParam(*period));
            if (!start.isNull()) date = std::max(date, start.toDateTime().date());
        }
        CashEntry entry = entryLikeTheLast(c);
        entry.date = date;
        {
            Transaction t(c);
            for (int i = 0; i < kRowsPerClosing; ++i) {
                entry.kind = i % 3 ? CashEntry::Kind::Credit : CashEntry::Kind::Debit;
                entry.amount = Money::fromUnits((i + 1) * 12345);
                storeCashEntry(c, entry);
            }
            t.commit();
        }
        CashClosing(c, period, date, std::nullopt).execute();
        return true;
    }

    QStringList checkRows(Connection& before, Connection& after) override {
        QStringList problems;
        if (verifyClosingChain(after).size() != verifyClosingChain(before).size())
            problems << QStringLiteral("a verificação dos fechamentos acusa diferenças");
        const QString current = QStringLiteral("Select count(*) From CaixaFech Where Ativo = True");
        if (countOf(after, current) != countOf(before, current))
            problems << QStringLiteral("%1 períodos correntes").arg(countOf(after, current));
        const QString closed = QStringLiteral("Select count(*) From CaixaFech Where Ativo = False");
        const QString seals = QStringLiteral("Select count(*) From CaixaFechHash");
        if (countOf(after, closed) - countOf(before, closed) !=
            countOf(after, seals) - countOf(before, seals))
            problems << QStringLiteral("fechamentos e selos não batem");
        // One line of the log for each closing made, none for one undone.
        const QString lines = QStringLiteral("Select count(*) From Atividade Where Acao = :Acao");
        const Params closing{{QStringLiteral("Acao"), Value::text(action::kCashClosing)}};
        if (countOf(after, lines, closing) - countOf(before, lines, closing) !=
            countOf(after, seals) - countOf(before, seals))
            problems << QStringLiteral("fechamentos e linhas do registro de atividades não batem");
        const std::int64_t lastRow = lastKey(before, QStringLiteral("Caixa"));
        const std::int64_t added =
            countOf(after, QStringLiteral("Select count(*) From Caixa Where Cod > :Cod"),
                    codParam(lastRow));
        if (added % kRowsPerClosing != 0)
            problems << QStringLiteral("%1 lançamentos novos: lote pela metade").arg(added);

        // Every row confirmed since is in exactly one new seal, and each new
        // closing's credits are those of its rows.
        std::set<std::int64_t> sealed;
        auto st = after.prepare(
            QStringLiteral("Select h.Registros, f.VrCreditos, f.VrDebitos From CaixaFechHash h "
                           "Join CaixaFech f On f.Cod = h.CdCaixaFech Where h.Cod > :Cod"));
        st->bind(QStringLiteral("Cod"),
                 Value::integer(lastKey(before, QStringLiteral("CaixaFechHash"))));
        while (st->step()) {
            auto t = st->cellText(0);
            const QStringList codes = QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size()))
                                          .split(QLatin1Char(' '), Qt::SkipEmptyParts);
            std::int64_t credits = 0, debits = 0;
            for (const QString& code : codes) {
                if (!sealed.insert(code.toLongLong()).second)
                    problems << QStringLiteral("lançamento %1 em dois selos").arg(code);
                auto row = after.prepare(
                    QStringLiteral("Select Credito, Debito, Ok From Caixa Where Cod = :Cod"));
                row->bind(QStringLiteral("Cod"), Value::integer(code.toLongLong()));
                if (!row->step() || row->cellInt(2) == 0) {
                    problems << QStringLiteral("lançamento %1 do selo não confirmado").arg(code);
                    continue;
                }
                credits += row->cellInt(0);
                debits += row->cellInt(1);
            }
            if (credits != st->cellInt(1) || debits != st->cellInt(2))
                problems << QStringLiteral(
                    "totais de um fechamento não batem com seus lançamentos");
        }
        const QString confirmed = QStringLiteral("Select Cod From Caixa Where Ok = True");
        const auto confirmedBefore = keysOf(before, confirmed);
        for (std::int64_t cod : keysOf(after, confirmed))
            if (!confirmedBefore.count(cod) && !sealed.count(cod))
                problems << QStringLiteral("lançamento %1 confirmado sem selo").arg(cod);
        return problems;
    }
};

// Every other step zeroes the balances of the confirmed rows (one statement);
// the steps between recompute them: always all as before, all zero or all
// right.
class BalanceCase : public DatabaseCase {
  public:
    QString name() const override { return QStringLiteral("atu_saldo"); }

  protected:
    bool step(Connection& c, int iteration) override {
        if (iteration >= kRecomputes) return false;
        if (iteration % 2 == 0) {
            Transaction t(c);
            c.execute(QStringLiteral("Update Caixa Set Saldo = 0 Where Ok = True"));
            t.commit();
        } else {
            CashBalanceRecompute(c).execute();
        }
        return true;
    }
    QStringList checkRows(Connection& before, Connection& after) override {
        const QString saldos = QStringLiteral("Select Cod, Saldo From Caixa Where Ok = True");
        const auto start = numbersByKey(before, saldos);
        std::map<std::int64_t, double> right;
        auto st = after.prepare(QStringLiteral(
            "Select Cod, Credito, Debito From Caixa Where Ok = True Order by Data, Cod"));
        std::int64_t balance = 0;
        while (st->step()) {
            balance += st->cellInt(1) - st->cellInt(2);
            right[st->cellInt(0)] = static_cast<double>(balance);
        }
        bool asBefore = true, zero = true, allRight = true;
        for (const auto& [cod, value] : numbersByKey(after, saldos)) {
            asBefore = asBefore && start.count(cod) && start.at(cod) == value;
            zero = zero && value == 0;
            allRight = allRight && right.at(cod) == value;
        }
        if (asBefore || zero || allRight) return {};
        return {QStringLiteral("saldos recalculados pela metade")};
    }
};

class InstallmentsCase : public DatabaseCase {
  public:
    QString name() const override { return QStringLiteral("parcelas"); }

  protected:
    bool step(Connection& c, int iteration) override {
        if (iteration >= kBills) return false;
        InstallmentBill bill = billLikeTheFirst(c);
        bill.count = kInstallments;
        bill.doc = QStringLiteral("QX%1").arg(iteration);
        bill.firstDue = QDate::currentDate().addDays(10);
        InstallmentEntry(c, bill).execute();
        return true;
    }
    QStringList checkRows(Connection&, Connection& after) override {
        QStringList problems;
        for (const auto& [doc, count] :
             countsByText(after, QStringLiteral("Select Doc, count(*) From Pagtos Where Doc Like "
                                                "'QX%' Group By Doc")))
            if (count != kInstallments)
                problems << QStringLiteral("conta %1 com %2 parcelas").arg(doc).arg(count);
        return problems;
    }
};

class SettlementCase : public DatabaseCase {
  public:
    QString name() const override { return QStringLiteral("baixa"); }

  protected:
    void prepareRows(Connection& c) override {
        InstallmentBill bill = billLikeTheFirst(c);
        for (int i = 0; i < kSettlements; ++i) {
            bill.doc = QStringLiteral("BX%1").arg(i);
            writeInstallments(c, bill);
        }
    }
    bool step(Connection& c, int) override {
        const Value reg = c.scalar(
            QStringLiteral("Select min(Reg) From Pagtos Where Reg > :Cod And PgtoOk = False And "
                           "Doc Like 'BX%'"),
            codParam(last_));
        if (reg.isNull()) return false;
        last_ = reg.toInteger();
        Table installments(&c, QStringLiteral("Pagtos"));
        installments.open();
        installments.locate(QStringLiteral("Reg"), {reg});
        installments.edit();
        installments.field(QStringLiteral("DataPgto"))
            .setAsDateTime(Dates::make(QDate::currentDate()));
        const CommandResult result =
            InstallmentSettlement(c, installments, QDate::currentDate()).execute();
        if (!result.done()) std::fprintf(stderr, "baixa: %s\n", qPrintable(result.message));
        return true;
    }
    QStringList checkRows(Connection& before, Connection& after) override {
        QStringList problems;
        const std::int64_t lastRow = lastKey(before, QStringLiteral("Caixa"));
        const auto paid = countsByText(
            after, QStringLiteral("Select Doc, count(*) From Pagtos Where Doc Like 'BX%' And "
                                  "PgtoOk = True Group By Doc"));
        const auto debits = countsByText(
            after, QStringLiteral("Select Doc, count(*) From Caixa Where Cod > %1 Group By Doc")
                       .arg(lastRow));
        for (const auto& [doc, rows] : debits)
            if (!paid.count(doc) || rows != 1)
                problems << QStringLiteral("%1 lançamentos de %2 no caixa").arg(rows).arg(doc);
        for (const auto& [doc, rows] : paid)
            if (!debits.count(doc))
                problems << QStringLiteral("parcela %1 paga sem lançamento no caixa").arg(doc);
        return problems;
    }

  private:
    std::int64_t last_ = 0;
};

}  // namespace

std::vector<std::unique_ptr<CrashCase>> cashCases() {
    std::vector<std::unique_ptr<CrashCase>> cases;
    cases.push_back(std::make_unique<ClosingCase>());
    cases.push_back(std::make_unique<BalanceCase>());
    cases.push_back(std::make_unique<InstallmentsCase>());
    cases.push_back(std::make_unique<SettlementCase>());
    return cases;
}

}  // namespace morven::crash
