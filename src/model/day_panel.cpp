#include "day_panel.h"

#include <algorithm>

#include "connection.h"
#include "dates.h"
#include "query.h"
#include "transaction.h"

namespace morven {

namespace {

bool isNull(const Statement& st, int column) {
    return st.cellKind(column) == Statement::CellKind::Null;
}

Money moneyCell(const Statement& st, int column) {
    return isNull(st, column) ? Money() : Money::fromUnits(st.cellInt(column));
}

int countCell(const Statement& st, int column) {
    return isNull(st, column) ? 0 : static_cast<int>(st.cellInt(column));
}

// The bounds of a day as stored: from its first moment to the next day's.
struct DayBounds {
    Value start, next;
};

DayBounds boundsOf(const QDate& day) {
    const QDate next = Dates::addDays(day, 1).value_or(day);
    return {Value::dateTime(Dates::make(day)), Value::dateTime(Dates::make(next))};
}

std::unique_ptr<Statement> prepared(Connection& c, const QString& sql, const DayBounds& day) {
    auto st = c.prepare(sql);
    const QStringList names = st->parameterNames();
    if (names.contains(QStringLiteral("Dia"))) st->bind(QStringLiteral("Dia"), day.start);
    if (names.contains(QStringLiteral("Amanha"))) st->bind(QStringLiteral("Amanha"), day.next);
    return st;
}

// Rows of (method code, method name, count, amount), by code; those without
// a method last.
std::vector<DayPanel::ByMethod> byMethod(Connection& c, const QString& sql, const DayBounds& day) {
    auto st = prepared(c, sql, day);
    std::vector<DayPanel::ByMethod> lines;
    while (st->step()) {
        DayPanel::ByMethod line;
        if (!isNull(*st, 0)) line.method = st->cellInt(0);
        line.name = QString::fromUtf8(st->cellText(1));
        if (!line.method)
            line.name = QStringLiteral("Sem forma de pagamento");
        else if (line.name.isEmpty())
            line.name = QStringLiteral("Forma de pagamento %1").arg(*line.method);
        line.count = countCell(*st, 2);
        line.amount = moneyCell(*st, 3);
        lines.push_back(line);
    }
    std::stable_sort(lines.begin(), lines.end(), [](const auto& a, const auto& b) {
        if (!a.method || !b.method) return a.method.has_value() && !b.method;
        return *a.method < *b.method;
    });
    return lines;
}

DayPanel::Bills bills(Connection& c, const QString& condition, const DayBounds& day) {
    auto st = prepared(
        c,
        QStringLiteral("Select Count(*), Sum(Valor) From Pagtos Where PgtoOk = False and ") +
            condition,
        day);
    DayPanel::Bills found;
    if (st->step()) {
        found.count = countCell(*st, 0);
        found.amount = isNull(*st, 1) ? 0.0 : st->cellReal(1);
    }
    return found;
}

void readSales(Connection& c, const DayBounds& day, DayPanel& panel) {
    // "Concluido <> False": an equality on the flag would lead the engine to
    // the flags' index (every concluded order of the years) instead of the
    // index on the date.
    panel.sales = byMethod(
        c,
        QStringLiteral("Select Pedido.CdFormaPagto, FormaPagto.Nome, Count(*), Sum(Pedido.VrTotal) "
                       "From Pedido Left Join FormaPagto On FormaPagto.Cod = Pedido.CdFormaPagto "
                       "Where Pedido.Data >= :Dia and Pedido.Data < :Amanha "
                       "and Pedido.Concluido <> False "
                       "Group by Pedido.CdFormaPagto, FormaPagto.Nome"),
        day);
    panel.receipts = byMethod(
        c,
        QStringLiteral("Select Caixa.CdFormaPagto, FormaPagto.Nome, Count(*), Sum(Caixa.Credito) "
                       "From Caixa Left Join FormaPagto On FormaPagto.Cod = Caixa.CdFormaPagto "
                       "Where Caixa.Data >= :Dia and Caixa.Data < :Amanha "
                       "and Caixa.CdTipo = 2 and Caixa.Credito <> 0 "
                       "Group by Caixa.CdFormaPagto, FormaPagto.Nome"),
        day);
}

void readCash(Connection& c, const DayBounds& day, DayPanel& panel) {
    const Value opening =
        c.scalar(QStringLiteral("Select SaldoInicial From CaixaFech Where Ativo = True"));
    auto open = prepared(
        c, QStringLiteral("Select Sum(Credito), Sum(Debito) From Caixa Where Ok = False"), day);
    panel.cashBalance = opening.isNull() ? Money() : opening.toMoney();
    if (open->step()) panel.cashBalance += moneyCell(*open, 0) - moneyCell(*open, 1);

    auto till = prepared(c,
                         QStringLiteral("Select Count(*), Sum(VrTotal) From Pedido "
                                        "Where Concluido = True and Pago = False"),
                         day);
    if (till->step()) {
        panel.tillOrders = countCell(*till, 0);
        panel.tillAmount = moneyCell(*till, 1);
    }
}

void readTasks(Connection& c, const DayBounds& day, DayPanel& panel) {
    Query tasks(&c, {QStringLiteral("Select Data, Descricao"), QStringLiteral("From Tarefas"),
                     QStringLiteral("Where Realizado = False and Data >= :Dia and Data < :Amanha"),
                     QStringLiteral("Order by Data")});
    tasks.setParam(QStringLiteral("Dia"), day.start);
    tasks.setParam(QStringLiteral("Amanha"), day.next);
    tasks.open();
    for (int row = 0; row < tasks.recordCount(); ++row)
        panel.tasks.push_back({tasks.valueAt(row, 0).toDateTime(), tasks.valueAt(row, 1).toText()});
    auto late = prepared(
        c, QStringLiteral("Select Count(*) From Tarefas Where Realizado = False and Data < :Dia"),
        day);
    if (late->step()) panel.lateTasks = countCell(*late, 0);
}

}  // namespace

int DayPanel::salesCount() const {
    int count = 0;
    for (const ByMethod& line : sales) count += line.count;
    return count;
}

Money DayPanel::salesAmount() const {
    Money amount;
    for (const ByMethod& line : sales) amount += line.amount;
    return amount;
}

Money DayPanel::receiptsAmount() const {
    Money amount;
    for (const ByMethod& line : receipts) amount += line.amount;
    return amount;
}

DayPanel readDayPanel(Connection& connection, const QDate& day) {
    // Every figure as of one moment; nothing is written (rolled back).
    Transaction reading(connection);
    const DayBounds bounds = boundsOf(day);
    DayPanel panel;
    panel.day = day;
    readSales(connection, bounds, panel);
    readCash(connection, bounds, panel);
    panel.billsDue =
        bills(connection, QStringLiteral("DataVcto >= :Dia and DataVcto < :Amanha"), bounds);
    panel.billsLate = bills(connection, QStringLiteral("DataVcto < :Dia"), bounds);
    readTasks(connection, bounds, panel);
    return panel;
}

}  // namespace morven
