#include "bench_orders.h"

#include "connection.h"
#include "dates.h"
#include "order_totals.h"
#include "query.h"

namespace morven::bench {

std::vector<SaleableProduct> saleableProducts(Connection& connection, int limit) {
    Query q(&connection, {QStringLiteral("Select Reg, VrVenda From Produtos"),
                          QStringLiteral("Where Reg <= 32767 And Ativo = True"),
                          QStringLiteral("Order by Reg")});
    q.open();
    std::vector<SaleableProduct> out;
    for (q.first(); !q.eof() && (limit == 0 || static_cast<int>(out.size()) < limit); q.next())
        out.push_back({q.field(0).asInteger(), q.field(1).asMoney()});
    return out;
}

OrderParties OrderParties::first(Connection& connection) {
    return {connection.scalar(QStringLiteral("Select Min(Cod) From Clientes")),
            connection.scalar(QStringLiteral("Select Min(Cod) From Vendedor")),
            connection.scalar(QStringLiteral("Select Min(Cod) From FormaPagto Where CdTipo < 3"))};
}

std::int64_t insertOpenOrder(Connection& connection, const OrderParties& parties,
                             const std::vector<std::pair<SaleableProduct, double>>& items) {
    const std::int64_t cod = connection.insert(
        QStringLiteral("Pedido"), {{QStringLiteral("CdCliente"), parties.customer},
                                   {QStringLiteral("CdVendedor"), parties.seller},
                                   {QStringLiteral("Data"), Value::dateTime(Dates::now())},
                                   {QStringLiteral("CdFormaPagto"), parties.payment},
                                   {QStringLiteral("CdSituacao"), Value::integer(1)},
                                   {QStringLiteral("Concluido"), Value::boolean(false)},
                                   {QStringLiteral("Ativo"), Value::boolean(true)}});
    for (const auto& [p, qtd] : items)
        connection.insert(QStringLiteral("PedidoItens"),
                          {{QStringLiteral("CdPedido"), Value::integer(cod)},
                           {QStringLiteral("CdCliente"), parties.customer},
                           {QStringLiteral("CdVendedor"), parties.seller},
                           {QStringLiteral("CdItem"), Value::integer(p.reg)},
                           {QStringLiteral("Qtd"), Value::real(qtd)},
                           {QStringLiteral("VrUnitario"), Value::money(p.price)},
                           {QStringLiteral("VrTotal"), Value::money(itemAmount(p.price, qtd))}});
    return cod;
}

}  // namespace morven::bench
