#include "profit_recompute.h"

#include <QStringList>
#include <algorithm>

#include "connection.h"
#include "dialect.h"
#include "keyed_update.h"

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
    // The items are read as many at a time as one update writes (one on the
    // file, hundreds on the server); the last group repeats its last key.
    const int group = std::max(1, connection().dialect().keyedUpdateRows());
    QStringList holders;
    for (int i = 0; i < group; ++i) holders << QStringLiteral(":Cod%1").arg(i);
    auto read = connection().prepare(
        QStringLiteral("Select PedidoItens.Cod, PedidoItens.VrTotal, PedidoItens.Qtd, "
                       "Produtos.Reg, Produtos.VrUltCp From PedidoItens Left Join Produtos On "
                       "Produtos.Reg = PedidoItens.CdItem Where PedidoItens.Cod In (%1)")
            .arg(holders.join(QStringLiteral(", "))));
    KeyedUpdate write(connection(), QStringLiteral("PedidoItens"), QStringLiteral("Cod"),
                      {QStringLiteral("VrLuc")});
    for (std::size_t first = 0; first < keys_.size(); first += static_cast<std::size_t>(group)) {
        read->reset();
        for (int i = 0; i < group; ++i) {
            const std::size_t k = std::min(first + static_cast<std::size_t>(i), keys_.size() - 1);
            read->bindAt(i, Value::integer(keys_[k]));
        }
        while (read->step()) {
            if (read->cellKind(3) == Statement::CellKind::Null) continue;
            const double quantity =
                read->cellKind(2) == Statement::CellKind::Null ? 0.0 : read->cellReal(2);
            write.add(
                read->cellInt(0),
                {Value::money(itemProfit(moneyCell(*read, 1), moneyCell(*read, 4), quantity))});
            ++written_;
        }
    }
    write.finish();
}

std::optional<Activity> ProfitRecompute::activity() const {
    return Activity{
        action::kProfitRecompute, QStringLiteral("PedidoItens"), 0,
        QStringLiteral("%1 de %2 recalculados")
            .arg(QString::number(written_),
                 activityCount(static_cast<qint64>(keys_.size()), QStringLiteral("item vendido"),
                               QStringLiteral("itens vendidos")))};
}

}  // namespace morven
