#include "sales_bench.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "bench_support.h"
#include "connection.h"
#include "data_error.h"
#include "database.h"
#include "dates.h"
#include "order_conclusion.h"
#include "order_totals.h"
#include "query.h"
#include "server_copy.h"
#include "settings.h"

namespace morven::bench {

namespace {

constexpr int kConclusionRuns = 21;
constexpr int kItems = 50;

struct Product {
    std::int64_t reg;
    Money price;
};

// Active products an item may refer to (short integer keys).
std::vector<Product> saleableProducts(Connection& connection) {
    Query q(&connection, {QStringLiteral("Select Reg, VrVenda From Produtos"),
                          QStringLiteral("Where Reg <= 32767 And Ativo = True"),
                          QStringLiteral("Order by Reg")});
    q.open();
    std::vector<Product> out;
    for (q.first(); !q.eof(); q.next())
        out.push_back({q.field(0).asInteger(), q.field(1).asMoney()});
    return out;
}

// An open order of the first customer, seller and payment method with items
// of kItems different products, starting at product index first; its Cod.
std::int64_t makeOrder(Connection& connection, const std::vector<Product>& products,
                       std::size_t first) {
    const Value customer = connection.scalar(QStringLiteral("Select Min(Cod) From Clientes"));
    const Value seller = connection.scalar(QStringLiteral("Select Min(Cod) From Vendedor"));
    const Value payment =
        connection.scalar(QStringLiteral("Select Min(Cod) From FormaPagto Where CdTipo < 3"));
    const std::int64_t cod = connection.insert(
        QStringLiteral("Pedido"), {{QStringLiteral("CdCliente"), customer},
                                   {QStringLiteral("CdVendedor"), seller},
                                   {QStringLiteral("Data"), Value::dateTime(Dates::now())},
                                   {QStringLiteral("CdFormaPagto"), payment},
                                   {QStringLiteral("CdSituacao"), Value::integer(1)},
                                   {QStringLiteral("Concluido"), Value::boolean(false)},
                                   {QStringLiteral("Ativo"), Value::boolean(true)}});
    for (int k = 0; k < kItems; ++k) {
        const Product& p = products[(first + static_cast<std::size_t>(k)) % products.size()];
        const double qtd = 1 + k % 3;
        connection.insert(QStringLiteral("PedidoItens"),
                          {{QStringLiteral("CdPedido"), Value::integer(cod)},
                           {QStringLiteral("CdCliente"), customer},
                           {QStringLiteral("CdVendedor"), seller},
                           {QStringLiteral("CdItem"), Value::integer(p.reg)},
                           {QStringLiteral("Qtd"), Value::real(qtd)},
                           {QStringLiteral("VrUnitario"), Value::money(p.price)},
                           {QStringLiteral("VrTotal"), Value::money(itemAmount(p.price, qtd))}});
    }
    return cod;
}

}  // namespace

void measureSales(const QString& dir) {
    const ShopCopy copy(dir);
    Settings settings(copy.dir());
    auto connection = Database::open(settings, false);
    const std::vector<Product> products = saleableProducts(*connection);
    if (static_cast<int>(products.size()) < kItems) {
        std::fprintf(stderr, "a loja tem menos de %d produtos\n", kItems);
        return;
    }

    std::vector<double> milliseconds;
    std::uint64_t commits = 0;
    for (int run = 0; run < kConclusionRuns; ++run) {
        const std::int64_t cod =
            makeOrder(*connection, products, static_cast<std::size_t>(run) * 7);
        OrderConclusion conclusion(*connection, cod, Dates::now());
        const std::uint64_t before = connection->commitCount();
        CommandResult result;
        milliseconds.push_back(1000 * timeOnce([&] { result = conclusion.execute(); }));
        commits = std::max(commits, connection->commitCount() - before);
        if (!result.done())
            throw DataError(QStringLiteral("Conclusão recusada: ") + result.message);
    }
    printMilliseconds("sales_conclusion_50_items_median_ms", percentile(milliseconds, 0.5));
    printMilliseconds("sales_conclusion_50_items_p95_ms", percentile(milliseconds, 0.95));
    printCount("sales_conclusion_commits", static_cast<std::size_t>(commits));
}

}  // namespace morven::bench
