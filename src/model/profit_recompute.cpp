#include "profit_recompute.h"

#include "connection.h"

namespace morven {

namespace {

Money moneyCell(const Statement& st, int column) {
    return st.cellKind(column) == Statement::CellKind::Null ? Money()
                                                            : Money::fromUnits(st.cellInt(column));
}

}  // namespace

Money itemProfit(Money subTotal, Money unitCost, double quantity) {
    return Money::fromDouble(subTotal.toLongDouble() -
                             unitCost.toLongDouble() * static_cast<long double>(quantity));
}

ProfitRecompute::ProfitRecompute(Connection& connection, std::vector<std::int64_t> itemKeys)
    : Command(connection), keys_(std::move(itemKeys)) {}

void ProfitRecompute::run() {
    written_ = 0;
    auto read = connection().prepare(
        QStringLiteral("Select PedidoItens.VrTotal, PedidoItens.Qtd, Produtos.Reg, "
                       "Produtos.VrUltCp From PedidoItens Left Join Produtos On Produtos.Reg = "
                       "PedidoItens.CdItem Where PedidoItens.Cod = :Cod"));
    auto write = connection().prepare(
        QStringLiteral("Update PedidoItens Set VrLuc = :VrLuc Where Cod = :Cod"));
    for (std::int64_t key : keys_) {
        read->reset();
        read->bind(QStringLiteral("Cod"), Value::integer(key));
        if (!read->step() || read->cellKind(2) == Statement::CellKind::Null) continue;
        const double quantity =
            read->cellKind(1) == Statement::CellKind::Null ? 0.0 : read->cellReal(1);
        const Money profit = itemProfit(moneyCell(*read, 0), moneyCell(*read, 3), quantity);
        write->reset();
        write->bind(QStringLiteral("VrLuc"), Value::money(profit));
        write->bind(QStringLiteral("Cod"), Value::integer(key));
        write->step();
        ++written_;
    }
}

}  // namespace morven
