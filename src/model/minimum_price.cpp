#include "minimum_price.h"

#include "connection.h"
#include "order_totals.h"
#include "settings.h"

namespace morven {

namespace {

Money moneyCell(const Statement& st, int column) {
    return st.cellKind(column) == Statement::CellKind::Null ? Money()
                                                            : Money::fromUnits(st.cellInt(column));
}

}  // namespace

bool minimumPriceWarning(const Settings& settings) {
    return settings.value(QStringLiteral("Vendas/AvisoPrecoMinimo"), true).toBool();
}

Money belowMinimum(Money amount, Money minimum) {
    return amount < minimum ? minimum - amount : Money();
}

Money minimumUnitPrice(Money minimumTotal, double quantity) {
    if (quantity == 0) return Money();
    return Money::fromDouble(minimumTotal.toLongDouble() / static_cast<long double>(quantity));
}

bool itemBelowMinimum(Money total, Money minimumTotal, double quantity) {
    return quantity > 0 && belowMinimum(total, minimumTotal) > Money();
}

QString moneyText(Money amount) {
    return QStringLiteral("R$ ") + amount.toDisplayString();
}

Money orderBelowMinimum(Connection& connection, std::int64_t order) {
    auto read = connection.prepare(
        QStringLiteral("Select PedidoItens.VrUnitario, PedidoItens.Qtd, Produtos.VrMinimo "
                       "From PedidoItens Left Join Produtos On Produtos.Reg = "
                       "PedidoItens.CdItem Where PedidoItens.CdPedido = :Cod"));
    read->bind(QStringLiteral("Cod"), Value::integer(order));
    Money amount, minimum;
    while (read->step()) {
        const double quantity =
            read->cellKind(1) == Statement::CellKind::Null ? 0.0 : read->cellReal(1);
        amount += itemAmount(moneyCell(*read, 0), quantity);
        minimum += itemAmount(moneyCell(*read, 2), quantity);
    }
    return belowMinimum(amount, minimum);
}

SalesBelowMinimum salesBelowMinimum(Connection& connection, const QString& condition) {
    // The rule of itemBelowMinimum, item by item, summed by the engine.
    auto read = connection.prepare(
        QStringLiteral("Select Sum(VrTotalMin - VrTotal), Count(*) From PedidoItens Where (") +
        condition + QStringLiteral(") and Qtd > 0 and VrTotal < VrTotalMin"));
    SalesBelowMinimum sales;
    if (read->step()) {
        sales.amount = moneyCell(*read, 0);
        sales.items =
            read->cellKind(1) == Statement::CellKind::Null ? 0 : static_cast<int>(read->cellInt(1));
    }
    return sales;
}

QString salesBelowMinimumText(const SalesBelowMinimum& sales) {
    if (sales.items == 0) return QStringLiteral("nenhum item");
    return moneyText(sales.amount) + (sales.items == 1
                                          ? QStringLiteral(" em 1 item")
                                          : QStringLiteral(" em %1 itens").arg(sales.items));
}

}  // namespace morven
