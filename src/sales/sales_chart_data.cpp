#include "sales_chart_data.h"

#include "connection.h"
#include "dates.h"

namespace morven {

namespace {

const QString kFirst = QStringLiteral("First");
const QString kNext = QStringLiteral("Next");

// The days from first to last, both included: the last as the day after it,
// so that any time of the last day is inside.
void bindPeriod(Statement& st, const QDate& first, const QDate& last) {
    st.bind(kFirst, Value::dateTime(Dates::make(first)));
    st.bind(kNext, Value::dateTime(Dates::make(last.addDays(1))));
}

Money moneyCell(const Statement& st, int column) {
    return st.cellKind(column) == Statement::CellKind::Null ? Money()
                                                            : Money::fromUnits(st.cellInt(column));
}

QString textCell(const Statement& st, int column) {
    if (st.cellKind(column) == Statement::CellKind::Null) return {};
    const std::string_view text = st.cellText(column);
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

// The flags are asked as "Concluido <> False" so that the engine reads the
// period through the date index: "Concluido = True" would lead it to the
// index of the flags, which nearly every order of a shop's years passes.

std::vector<MonthSales> monthlySales(Connection& connection, const QDate& lastDay) {
    auto sum = connection.prepare(
        QStringLiteral("Select Sum(VrTotal) From Pedido "
                       "Where Data >= :First and Data < :Next and Concluido <> False"));
    auto monthTotal = [&](const QDate& month) {
        sum->reset();
        bindPeriod(*sum, month, month.addMonths(1).addDays(-1));
        return sum->step() ? moneyCell(*sum, 0) : Money();
    };
    const QDate lastMonth(lastDay.year(), lastDay.month(), 1);
    std::vector<MonthSales> months;
    months.reserve(12);
    for (int back = 11; back >= 0; --back) {
        const QDate month = lastMonth.addMonths(-back);
        months.push_back({month, monthTotal(month), monthTotal(month.addYears(-1))});
    }
    return months;
}

std::vector<ProductSales> bestSellingProducts(Connection& connection, const QDate& first,
                                              const QDate& last, int count) {
    // Summed by product first; only the chosen few are named.
    auto read = connection.prepare(
        QStringLiteral("Select s.CdItem, p.Nome, s.Quantidade, s.Valor From ("
                       "Select i.CdItem, Sum(i.Qtd) As Quantidade, Sum(i.VrTotal) As Valor "
                       "From PedidoItens i Inner Join Pedido o On o.Cod = i.CdPedido "
                       "Where i.Data >= :First and i.Data < :Next and o.Concluido <> False "
                       "Group by i.CdItem Having Sum(i.VrTotal) > 0) s "
                       "Left Join Produtos p On p.Reg = s.CdItem "
                       "Order by s.Valor Desc, p.Nome, s.CdItem Limit :Count"));
    bindPeriod(*read, first, last);
    read->bind(QStringLiteral("Count"), Value::integer(count));
    std::vector<ProductSales> products;
    while (read->step()) {
        ProductSales p;
        p.product = read->cellInt(0);
        p.name = textCell(*read, 1);
        p.quantity = read->cellKind(2) == Statement::CellKind::Null ? 0.0 : read->cellReal(2);
        p.value = moneyCell(*read, 3);
        products.push_back(std::move(p));
    }
    return products;
}

std::vector<MethodReceipts> receiptsByPaymentMethod(Connection& connection, const QDate& first,
                                                    const QDate& last) {
    auto read = connection.prepare(QStringLiteral(
        "Select o.CdFormaPagto, f.Nome, Sum(o.VrTotal) As Valor "
        "From Pedido o Left Join FormaPagto f On f.Cod = o.CdFormaPagto "
        "Where o.Data >= :First and o.Data < :Next and o.Concluido <> False and o.Pago <> False "
        "Group by o.CdFormaPagto, f.Nome Order by Valor Desc, f.Nome, o.CdFormaPagto"));
    bindPeriod(*read, first, last);
    std::vector<MethodReceipts> methods;
    while (read->step()) {
        MethodReceipts m;
        m.method = read->cellKind(0) == Statement::CellKind::Null ? 0 : read->cellInt(0);
        m.name = textCell(*read, 1);
        m.value = moneyCell(*read, 2);
        methods.push_back(std::move(m));
    }
    return methods;
}

}  // namespace morven
