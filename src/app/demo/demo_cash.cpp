#include "demo_cash.h"

#include "cash_closing.h"
#include "cash_entry.h"
#include "connection.h"
#include "data_error.h"
#include "dates.h"
#include "demo_context.h"
#include "order_receipt.h"
#include "query.h"

namespace morven::demo {

namespace {

struct Movement {
    const char* historico;
    const char* account;  // level 1/level 2/level 3
    CashEntry::Kind kind;
    int minReais, maxReais;
    int dayOfMonth;  // 0: any working day
};

const Movement kMonthly[] = {
    {"Imobiliária Central - aluguel", "Despesas/Despesas Administrativas/Aluguel",
     CashEntry::Kind::Debit, 2800, 2800, 5},
    {"CPFL Energia", "Despesas/Despesas Administrativas/Energia Elétrica", CashEntry::Kind::Debit,
     380, 620, 12},
    {"Semae - água", "Despesas/Despesas Administrativas/Água e Esgoto", CashEntry::Kind::Debit, 90,
     160, 15},
    {"Vivo Empresas", "Despesas/Despesas Administrativas/Telefone e Internet",
     CashEntry::Kind::Debit, 189, 189, 18},
    {"Contabilidade Piracicaba", "Despesas/Despesas Administrativas/Honorários Contábeis",
     CashEntry::Kind::Debit, 650, 650, 10},
    {"Folha de pagamento", "Despesas/Despesas com Pessoal/Salários", CashEntry::Kind::Debit, 7400,
     7400, 5},
    {"DAS - Simples Nacional", "Despesas/Impostos e Taxas/Simples Nacional", CashEntry::Kind::Debit,
     1200, 2100, 20},
    {"Rendimento poupança", "Receitas/Outras Receitas/Rendimentos de Aplicações",
     CashEntry::Kind::Credit, 20, 60, 28},
};

const Movement kDaily[] = {
    {"Vendas no balcão", "Receitas/Vendas/Vendas no Balcão", CashEntry::Kind::Credit, 350, 1900, 0},
    {"Instalação elétrica", "Receitas/Serviços/Instalações Elétricas", CashEntry::Kind::Credit, 150,
     600, 0},
    {"Posto Ipiranga", "Despesas/Despesas com Veículos/Combustível", CashEntry::Kind::Debit, 80,
     250, 0},
    {"Frete de entrega", "Despesas/Compras de Mercadorias/Fretes sobre Compras",
     CashEntry::Kind::Debit, 40, 180, 0},
};

Value account(DemoContext& ctx, const QString& path) {
    auto it = ctx.accounts.find(path);
    return it == ctx.accounts.end() ? Value() : Value::integer(it->second);
}

void store(DemoContext& ctx, const Movement& m, const QDate& day, std::int64_t formaPagto,
           int doc) {
    const QStringList levels = QString::fromUtf8(m.account).split(QLatin1Char('/'));
    CashEntry e;
    e.date = day;
    e.doc = doc > 0 ? QString::number(doc) : QString();
    e.historico = QString::fromUtf8(m.historico);
    e.obs = m.kind == CashEntry::Kind::Credit ? QStringLiteral("Lançamento manual") : QString();
    e.conta1 = account(ctx, levels[0]);
    e.conta2 = account(ctx, levels[0] + QLatin1Char('/') + levels[1]);
    e.conta3 = account(ctx, QString::fromUtf8(m.account));
    e.formaPagto = Value::integer(formaPagto);
    e.kind = m.kind;
    const int cents = ctx.random.between(m.minReais * 100, m.maxReais * 100);
    e.amount = Money::fromUnits(static_cast<std::int64_t>(cents) * 100);
    storeCashEntry(ctx.connection, e);
}

}  // namespace

void fillCash(DemoContext& ctx) {
    Connection& c = ctx.connection;
    const QDate thisMonth(ctx.today.year(), ctx.today.month(), 1);
    const QDate start = thisMonth.addMonths(-3);
    // The shop's cash book starts three months ago with its money in hand.
    c.execute(QStringLiteral("Update CaixaFech Set DataInicial = :Inicio, SaldoInicial = :Saldo "
                             "Where Ativo = True"),
              {{QStringLiteral("Inicio"), Value::dateTime(Dates::make(start))},
               {QStringLiteral("Saldo"), Value::money(Money::fromUnits(15'000'000))}});
    const Value methods = c.scalar(QStringLiteral("Select count(*) From FormaPagto"));
    const int methodCount = std::max<int>(1, static_cast<int>(methods.toInteger()));
    int doc = 1000;
    for (QDate day = start; day <= ctx.today; day = day.addDays(1)) {
        if (day.dayOfWeek() == 7) continue;
        for (const Movement& m : kMonthly)
            if (day.day() == m.dayOfMonth) store(ctx, m, day, 1, ++doc);
        for (const Movement& m : kDaily)
            if (ctx.random.between(0, 3) > (m.kind == CashEntry::Kind::Credit ? 0 : 2))
                store(ctx, m, day, ctx.random.between(1, methodCount), 0);
        // Each month is closed on its last day, once the next one has begun.
        if (day.addDays(1).day() == 1 && day < thisMonth) {
            CashClosing closing(c, currentCashPeriod(c), day, day);
            closing.applyWithin();
        }
    }
    // Some sales concluded earlier were received at the till; the others wait there.
    Query orders(&c, {QStringLiteral("Select Cod From Pedido"),
                      QStringLiteral("Where Concluido = True And Pago = False"),
                      QStringLiteral("Order by Cod")});
    orders.open();
    int n = 0;
    for (orders.first(); !orders.eof(); orders.next()) {
        if (n++ % 3 == 0) continue;
        OrderReceipt receipt(c, orders.field(QStringLiteral("Cod")).asInteger(), ctx.today);
        try {
            receipt.applyWithin();
        } catch (const DataError&) {
            // An order that cannot be received (no customer name) waits at the till;
            // its checks run before anything is written.
        }
    }
}

}  // namespace morven::demo
