#include "demo_payables.h"

#include "data_error.h"
#include "dates.h"
#include "demo_context.h"
#include "demo_rows.h"
#include "installment_settlement.h"
#include "installments.h"
#include "table.h"

namespace morven::demo {

namespace {

struct Bill {
    const char* doc;
    const char* account;  // "level 1/level 2/level 3"
    int count;
    DuePeriod period;
    int firstDueDaysAgo;
    double value;
    const char* obs;
};

// The supplier's bill goes to the first supplier; the others to the
// creditor named after the service, picked among the suppliers.
const Bill kBills[] = {
    {"ALUG01", "Despesas/Despesas Administrativas/Aluguel", 12, DuePeriod::Month, 95, 2800,
     "Aluguel da loja"},
    {"CPFL", "Despesas/Despesas Administrativas/Energia Elétrica", 6, DuePeriod::Month, 70, 452.37,
     "Conta de energia"},
    {"NF4471", "Despesas/Compras de Mercadorias/Fornecedores", 4, DuePeriod::Fortnight, 35, 1250.75,
     "Compra de ferragens"},
    {"DAS", "Despesas/Impostos e Taxas/Simples Nacional", 1, DuePeriod::Month, -5, 1890.4,
     "Simples Nacional"},
    {"CONTAB", "Despesas/Despesas Administrativas/Honorários Contábeis", 3, DuePeriod::Month, 40,
     650, "Escritório contábil"},
};

std::int64_t account(DemoContext& ctx, const QString& path) {
    auto it = ctx.accounts.find(path);
    if (it == ctx.accounts.end())
        throw DataError(QStringLiteral("Conta da demonstração não encontrada: ") + path);
    return it->second;
}

Value accountAt(DemoContext& ctx, const QString& path, int levels) {
    QStringList parts = path.split(QLatin1Char('/'));
    return Value::integer(account(ctx, parts.mid(0, levels).join(QLatin1Char('/'))));
}

void writeBill(DemoContext& ctx, const Bill& b, std::int64_t creditor, std::int64_t method) {
    InstallmentBill bill;
    bill.count = b.count;
    bill.period = b.period;
    bill.doc = QString::fromLatin1(b.doc);
    bill.creditor = Value::integer(creditor);
    const QString path = QString::fromUtf8(b.account);
    bill.account1 = accountAt(ctx, path, 1);
    bill.account2 = accountAt(ctx, path, 2);
    bill.account3 = accountAt(ctx, path, 3);
    bill.paymentMethod = Value::integer(method);
    bill.firstDue = ctx.today.addDays(-b.firstDueDaysAgo);
    bill.registered = bill.firstDue.addDays(-12);
    bill.value = b.value;
    bill.obs = QString::fromUtf8(b.obs);
    // Inside the demonstration's one transaction: the entry's checks and work.
    if (std::optional<BillRefusal> refusal = billRefusal(bill)) throw DataError(refusal->text);
    writeInstallments(ctx.connection, bill);
}

// Pays every open installment due before today on its due date, some with
// interest for a late payment.
void settleDueInstallments(DemoContext& ctx) {
    Table open(&ctx.connection, QStringLiteral("Pagtos"));
    open.setFilter(QStringLiteral("PgtoOk = False and DataVcto < ") + DataSql(ctx.today, false));
    open.setSort(QStringLiteral("DataVcto"));
    open.open();
    while (!open.isEmpty()) {
        open.first();
        open.edit();
        const QDate due = open.field(QStringLiteral("DataVcto")).asDateTime().date();
        const bool late = ctx.random.chance(20);
        open.field(QStringLiteral("DataPgto"))
            .setAsDateTime(Dates::make(late ? std::min(due.addDays(3), ctx.today) : due));
        if (late) open.field(QStringLiteral("Juros")).setAsFloat(ctx.random.between(5, 40));
        if (std::optional<SettlementRefusal> refusal = settlementRefusal(open, ctx.today))
            throw DataError(refusal->text);
        settleInstallment(ctx.connection, open);
        open.post();
    }
}

void fillTasks(DemoContext& ctx) {
    RowInserter tasks(ctx.connection, QStringLiteral("Tarefas"),
                      {QStringLiteral("Data"), QStringLiteral("Descricao"), QStringLiteral("Obs"),
                       QStringLiteral("Realizado"), QStringLiteral("DataOk")});
    struct Task {
        int days;
        int hour;
        const char* description;
        const char* obs;
        bool done;
    };
    const Task list[] = {
        {-2, 9, "Conferir entrega de cimento", "Depósito São Jorge", true},
        {-1, 15, "Ligar para o contador", "Guias do mês", false},
        {0, 10, "Pagar boleto do aluguel", "", false},
        {0, 17, "Fazer pedido de parafusos", "Estoque abaixo do mínimo", false},
        {1, 8, "Receber representante de tintas", "Trazer catálogo novo", false},
        {3, 14, "Revisar preços de ferramentas", "", false},
    };
    for (const Task& t : list) {
        const QDateTime due = Dates::make(ctx.today.addDays(t.days), QTime(t.hour, 0));
        tasks.insert({Value::dateTime(due), text(t.description), text(t.obs), flag(t.done),
                      t.done ? Value::dateTime(due.addSecs(3600)) : Value()});
    }
}

}  // namespace

void fillPayables(DemoContext& ctx) {
    Connection& c = ctx.connection;
    const std::int64_t method =
        c.scalar(QStringLiteral("Select Min(Cod) From FormaPagto")).toInteger();
    const std::int64_t creditors = static_cast<std::int64_t>(ctx.suppliers.size());
    if (creditors == 0) return;
    int n = 0;
    for (const Bill& b : kBills)
        writeBill(ctx, b, ctx.suppliers[static_cast<size_t>(n++ % creditors)], method);
    settleDueInstallments(ctx);
    // One telephone bill overdue and still open.
    const Bill phone{"VIVO",
                     "Despesas/Despesas Administrativas/Telefone e Internet",
                     1,
                     DuePeriod::Month,
                     3,
                     189.9,
                     "Telefone e internet"};
    writeBill(ctx, phone, ctx.suppliers.back(), method);
    fillTasks(ctx);
}

}  // namespace morven::demo
