#include "demo_sales.h"

#include <algorithm>
#include <cmath>

#include "connection.h"
#include "dates.h"
#include "demo_context.h"
#include "demo_rows.h"
#include "order_conclusion.h"
#include "order_totals.h"
#include "query.h"

namespace morven::demo {

namespace {

struct Product {
    std::int64_t reg;
    std::int64_t maker;
    Money price, minimum;
    double available;  // what may be sold without going below the minimum stock
};

std::vector<std::int64_t> keys(Connection& c, const char* sql) {
    Query q(&c, {QString::fromLatin1(sql)});
    q.open();
    std::vector<std::int64_t> out;
    for (q.first(); !q.eof(); q.next()) out.push_back(q.field(0).asInteger());
    return out;
}

std::vector<Product> products(Connection& c) {
    Query q(&c, {QStringLiteral("Select Reg, CdFabricante, VrVenda, VrMinimo, QtdEstoque, "
                                "QtdEstoqMin From Produtos Where Ativo = True")});
    q.open();
    std::vector<Product> out;
    for (q.first(); !q.eof(); q.next())
        out.push_back({q.field(0).asInteger(), q.field(1).asInteger(), q.field(2).asMoney(),
                       q.field(3).asMoney(), q.field(4).asFloat() - q.field(5).asFloat()});
    return out;
}

const char* const kPlaces[] = {"Retira na loja", "Entregar no endereço do cliente",
                               "Obra - Rua das Palmeiras, 210", "Balcão"};

class SalesFiller {
  public:
    explicit SalesFiller(DemoContext& ctx)
        : ctx_(ctx),
          customers_(keys(ctx.connection, "Select Cod From Clientes Where Ativo = True")),
          staff_(keys(ctx.connection, "Select Cod From Vendedor")),
          payments_(keys(ctx.connection, "Select Cod From FormaPagto Where CdTipo < 3")),
          products_(products(ctx.connection)),
          headers_(
              ctx.connection, QStringLiteral("Pedido"),
              {QStringLiteral("CdCliente"), QStringLiteral("CdVendedor"), QStringLiteral("Data"),
               QStringLiteral("CdFormaPagto"), QStringLiteral("DataVecto"),
               QStringLiteral("VrDesconto"), QStringLiteral("VrFrete"),
               QStringLiteral("BaixaEstoque"), QStringLiteral("CdSituacao"), QStringLiteral("Pago"),
               QStringLiteral("LocalEntrega"), QStringLiteral("Concluido"), QStringLiteral("Ativo"),
               QStringLiteral("CdTipo")}),
          items_(
              ctx.connection, QStringLiteral("PedidoItens"),
              {QStringLiteral("CdPedido"), QStringLiteral("CdCliente"),
               QStringLiteral("CdVendedor"), QStringLiteral("CdFatric"), QStringLiteral("CdItem"),
               QStringLiteral("Qtd"), QStringLiteral("VrUnitario"), QStringLiteral("VrTotal"),
               QStringLiteral("VrTotalMin"), QStringLiteral("BaixaEstoque")}) {}

    bool ready() const {
        return !customers_.empty() && !staff_.empty() && !payments_.empty() &&
               products_.size() >= 6;
    }

    // An order made some days ago; concluded at once when asked.
    void order(int daysAgo, bool conclude) {
        DemoRandom& r = ctx_.random;
        const QDateTime made = ctx_.daysAgo(daysAgo);
        const std::int64_t customer = r.pick(customers_);
        const std::int64_t seller = r.pick(staff_);
        const std::int64_t cod = headers_.insert(
            {integer(customer), integer(seller), Value::dateTime(made), integer(r.pick(payments_)),
             Value::dateTime(Dates::make(made.date().addDays(r.chance(50) ? 0 : 30))), Value(),
             Value(), flag(false), integer(1), flag(false), text(kPlaces[r.between(0, 3)]),
             flag(false), flag(true), integer(1)});

        std::vector<std::size_t> chosen;
        const int count = r.between(1, 6);
        while (static_cast<int>(chosen.size()) < count) {
            const auto k =
                static_cast<std::size_t>(r.between(0, static_cast<int>(products_.size()) - 1));
            if (std::find(chosen.begin(), chosen.end(), k) == chosen.end()) chosen.push_back(k);
        }
        for (std::size_t k : chosen) {
            Product& p = products_[k];
            double qtd = r.between(1, 4);
            // A sale keeps the stock at or above its minimum.
            if (conclude) qtd = std::min(qtd, std::floor(p.available));
            if (qtd <= 0) continue;
            if (conclude) p.available -= qtd;
            items_.insert({integer(cod), integer(customer), integer(seller), integer(p.maker),
                           integer(p.reg), Value::real(qtd), Value::money(p.price),
                           Value::money(itemAmount(p.price, qtd)),
                           Value::money(itemAmount(p.minimum, qtd)), flag(false)});
        }
        // A small discount now and then on a larger order; freight for some.
        const Money sum = storedItemsSum(ctx_.connection, cod);
        const Value discount =
            sum > Money::fromUnits(1000000) && r.chance(25)
                ? Value::money(Money::fromUnits(std::int64_t{r.between(1, 10)} * 10000))
                : Value();
        const Value freight =
            r.chance(20) ? Value::money(Money::fromUnits(std::int64_t{r.between(5, 40)} * 10000))
                         : Value();
        storeTotals(cod, discount, freight);
        if (!conclude) return;
        if (sum == Money()) {
            // Nothing of it was left on the shelves: no sale.
            ctx_.connection.execute(QStringLiteral("Delete From Pedido Where Cod = :Cod"),
                                    {{QStringLiteral("Cod"), Value::integer(cod)}});
            return;
        }
        OrderConclusion(ctx_.connection, cod, made).applyWithin();
    }

  private:
    void storeTotals(std::int64_t cod, const Value& discount, const Value& freight) {
        ctx_.connection.execute(
            QStringLiteral("Update Pedido Set VrDesconto = :D, VrFrete = :F Where Cod = :Cod"),
            {{QStringLiteral("D"), discount},
             {QStringLiteral("F"), freight},
             {QStringLiteral("Cod"), Value::integer(cod)}});
        const OrderTotals totals =
            orderTotals(storedItemsSum(ctx_.connection, cod),
                        discount.isNull() ? std::nullopt : std::optional<Money>(discount.toMoney()),
                        freight.isNull() ? std::nullopt : std::optional<Money>(freight.toMoney()));
        ctx_.connection.execute(
            QStringLiteral("Update Pedido Set VrProdutos = :P, VrTotal = :T Where Cod = :Cod"),
            {{QStringLiteral("P"), Value::money(totals.produtos)},
             {QStringLiteral("T"), Value::money(totals.total)},
             {QStringLiteral("Cod"), Value::integer(cod)}});
    }

    DemoContext& ctx_;
    std::vector<std::int64_t> customers_, staff_, payments_;
    std::vector<Product> products_;
    RowInserter headers_, items_;
};

}  // namespace

void fillSales(DemoContext& ctx) {
    SalesFiller sales(ctx);
    if (!sales.ready()) return;
    // Concluded orders over the last four months, oldest first; then the
    // quotes still open from the last two weeks.
    const int concluded = 30 * ctx.sizeFactor;
    std::vector<int> days;
    days.reserve(static_cast<std::size_t>(concluded));
    for (int k = 0; k < concluded; ++k) days.push_back(ctx.random.between(15, 120));
    std::sort(days.begin(), days.end(), std::greater<int>());
    for (int d : days) sales.order(d, true);
    days.clear();
    for (int k = 0; k < 4 + ctx.sizeFactor; ++k) days.push_back(ctx.random.between(0, 14));
    std::sort(days.begin(), days.end(), std::greater<int>());
    for (int d : days) sales.order(d, false);
}

}  // namespace morven::demo
