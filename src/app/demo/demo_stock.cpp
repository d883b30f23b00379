#include "demo_stock.h"

#include "connection.h"
#include "consignment.h"
#include "dates.h"
#include "demo_context.h"
#include "prices.h"
#include "purchase_conclusion.h"
#include "query.h"

namespace morven::demo {

namespace {

struct Product {
    std::int64_t reg;
    Money price;
};

std::vector<Product> activeProducts(Connection& c) {
    Query q(&c,
            {QStringLiteral("Select Reg, VrVenda From Produtos Where Ativo = True Order by Reg")});
    q.open();
    std::vector<Product> products;
    for (q.first(); !q.eof(); q.next())
        products.push_back({q.field(QStringLiteral("Reg")).value().toInteger(),
                            q.field(QStringLiteral("VrVenda")).asMoney()});
    return products;
}

std::vector<std::int64_t> keys(Connection& c, const QString& sql) {
    Query q(&c, {sql});
    q.open();
    std::vector<std::int64_t> out;
    for (q.first(); !q.eof(); q.next()) out.push_back(q.field(0).value().toInteger());
    return out;
}

Value moment(const QDateTime& m) {
    return Value::dateTime(m);
}

void addPurchase(DemoContext& ctx, const std::vector<Product>& products, int daysAgo, bool post) {
    Connection& c = ctx.connection;
    DemoRandom& r = ctx.random;
    auto index = [&c](const char* column) {
        return c
            .scalar(QStringLiteral("Select %1 From Config Order by Cod").arg(QLatin1String(column)))
            .toMoney();
    };
    const Money saleIndex = index("IndeceVrVenda");
    const Money minimumIndex = index("IndeceVrMinimo");
    const std::int64_t purchase = c.insert(
        QStringLiteral("Compras"),
        {{QStringLiteral("CdCedente"), Value::integer(r.pick(ctx.suppliers))},
         {QStringLiteral("Data"), moment(Dates::make(ctx.daysAgo(daysAgo).date()))},
         {QStringLiteral("Doc"), Value::text(QStringLiteral("NF %1").arg(r.between(1000, 99999)))},
         {QStringLiteral("Estok"), Value::boolean(false)}});
    Money total;
    const int items = r.between(3, 8);
    for (int i = 0; i < items; ++i) {
        const Product& p = r.pick(products);
        // The cost is about the price without the shop's margin.
        const Money cost = Money::fromDouble(p.price.toLongDouble() / 1.35L);
        const double qty = r.between(2, 24);
        const Money itemTotal = cost.times(qty);
        total += itemTotal;
        c.insert(QStringLiteral("ComprasItens"),
                 {{QStringLiteral("CdCompra"), Value::integer(purchase)},
                  {QStringLiteral("CdItem"), Value::integer(p.reg)},
                  {QStringLiteral("Qtd"), Value::real(qty)},
                  {QStringLiteral("VrUnit"), Value::money(cost)},
                  {QStringLiteral("VrTotal"), Value::money(itemTotal)},
                  {QStringLiteral("VrVenda"), Value::money(priceFromCost(cost, saleIndex))},
                  {QStringLiteral("VrMin"), Value::money(priceFromCost(cost, minimumIndex))}});
    }
    c.execute(QStringLiteral("Update Compras Set Valor = :Valor Where Cod = :Cod"),
              {{QStringLiteral("Valor"), Value::money(total)},
               {QStringLiteral("Cod"), Value::integer(purchase)}});
    if (!post) return;
    postPurchase(c, purchase);
}

void addConsignment(DemoContext& ctx, const std::vector<Product>& products,
                    std::int64_t staffMember, int daysAgo, bool paid) {
    Connection& c = ctx.connection;
    DemoRandom& r = ctx.random;
    const QDate day = ctx.daysAgo(daysAgo).date();
    const std::int64_t header = c.insert(
        QStringLiteral("ConsigColab"),
        {{QStringLiteral("DataCad"), moment(Dates::make(day))},
         {QStringLiteral("DataAcerto"), moment(Dates::make(day.addDays(15)))},
         {QStringLiteral("DataPagto"), paid ? moment(Dates::make(day.addDays(14))) : Value()},
         {QStringLiteral("CdColab"), Value::integer(staffMember)},
         {QStringLiteral("Concluido"), Value::boolean(paid)}});
    const int items = r.between(2, 5);
    for (int i = 0; i < items; ++i) {
        const Product& p = r.pick(products);
        const Money handed = Money::fromUnits(r.between(2, 10) * Money::kScale);
        const Money back = Money::fromUnits(r.between(0, 2) * Money::kScale);
        c.insert(QStringLiteral("ConsigItem"),
                 {{QStringLiteral("CdConsig"), Value::integer(header)},
                  {QStringLiteral("CdProduto"), Value::integer(p.reg)},
                  {QStringLiteral("QtdConsig"), Value::money(handed)},
                  {QStringLiteral("QtdDevol"), Value::money(back)},
                  {QStringLiteral("ValorUnit"), Value::money(p.price)},
                  {QStringLiteral("ValorTot"),
                   Value::money(consignmentItemTotal(handed, back, p.price))}});
    }
    storeConsignmentTotal(c, header);
}

}  // namespace

void fillStock(DemoContext& ctx) {
    Connection& c = ctx.connection;
    const std::vector<Product> products = activeProducts(c);
    if (products.empty() || ctx.suppliers.empty()) return;
    DemoRandom& r = ctx.random;

    // A purchase every two weeks or so over the last months; the latest is
    // still being typed.
    const int purchases = 8 * ctx.sizeFactor;
    for (int i = 0; i < purchases; ++i)
        addPurchase(ctx, products, (purchases - i) * 12 + r.between(0, 5), true);
    addPurchase(ctx, products, 1, false);

    // The last stock count checked a part of the shelves.
    const int counted = std::min<int>(12, static_cast<int>(products.size()));
    const QDateTime countDay = Dates::make(ctx.daysAgo(3).date());
    for (int i = 0; i < counted; ++i)
        c.execute(QStringLiteral("Update Produtos Set AtuEstok = True, DataAtuEstok = :Data "
                                 "Where Reg = :Reg"),
                  {{QStringLiteral("Data"), moment(countDay)},
                   {QStringLiteral("Reg"), Value::integer(r.pick(products).reg)}});

    // Consignments to the active staff: older ones paid, recent ones pending.
    const std::vector<std::int64_t> staff =
        keys(c, QStringLiteral("Select Cod From Vendedor Where Ativo = True Order by Cod"));
    if (staff.empty()) return;
    const int consignments = 6 * ctx.sizeFactor;
    for (int i = 0; i < consignments; ++i) {
        const int daysAgo = (consignments - i) * 7;
        addConsignment(ctx, products, r.pick(staff), daysAgo, daysAgo > 20);
    }
}

}  // namespace morven::demo
