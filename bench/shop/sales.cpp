/*
 * Generates a day's orders and holds the cash entries they bring until the day each is received.
 * An order is written before its items, which need its key, and its entry is filed in receipts_
 * under the day of receipt. Most receipts fall on the day of the order, so orders must run for a
 * day before takeReceipts is called for it. Prices and costs are those of each product's last
 * purchase at that moment, so purchases posted earlier affect later orders.
 */
#include "sales.h"

#include <algorithm>
#include <cmath>

#include "demo_catalog.h"
#include "shop.h"

namespace morven::bench {

// Points into shop.products, so an item must not outlive a change in that list's size; items last
// for one order only.
struct Sales::Item {
    const Product* product;
    double quantity;
    Money price, total, totalAtMinimum, profit;
};

namespace {

// Payment methods of sales and how often customers use them.
const std::pair<const char*, int> kSaleMethods[] = {
    {"Dinheiro", 30},
    {"Pix", 25},
    {"Cheque", 4},
    {"Cartão de Débito", 18},
    {"Cartão de Crédito", 18},
    {"Crediário da Loja", 5},
};
// The instant payment arrived in November 2020.
const QDate kPixStart(2020, 11, 16);

// Metres are whole, kilograms go in halves from 0.5 to 5. Of the other goods 80 in 100 sell
// singly, 15 in twos or threes and 5 in lots of 4 to 10.
double saleQuantity(Shop& shop, const Product& p) {
    demo::DemoRandom& r = shop.random;
    if (p.unit == QLatin1String("M")) return r.between(1, 20);
    if (p.unit == QLatin1String("KG")) return r.between(1, 10) / 2.0;
    const int draw = r.between(1, 100);
    return draw <= 80 ? 1 : draw <= 95 ? r.between(2, 3) : r.between(4, 10);
}

}  // namespace

Sales::Sales(Shop& shop)
    : shop_(shop),
      orders_(shop.connection, QStringLiteral("Pedido")),
      items_(shop.connection, QStringLiteral("PedidoItens")) {
    for (const auto& [name, weight] : kSaleMethods)
        saleMethods_.push_back({shop.paymentMethod(QString::fromUtf8(name)), weight});
    pix_ = shop.paymentMethod(QStringLiteral("Pix"));
    credit_ = shop.paymentMethod(QStringLiteral("Crediário da Loja"));
}

// Draws by weight. Without Pix the weights add up to 75; a draw of 40 leaves 10 after cash and 6
// after cheques, and debit cards take it below zero and are chosen. Both loops must skip Pix
// alike, or the total would not match the weights walked through.
std::int64_t Sales::pickMethod(bool pixExists) {
    int total = 0;
    for (const auto& [code, weight] : saleMethods_)
        if (pixExists || code != pix_) total += weight;
    int draw = shop_.random.between(1, total);
    for (const auto& [code, weight] : saleMethods_) {
        if (!pixExists && code == pix_) continue;
        if ((draw -= weight) <= 0) return code;
    }
    return saleMethods_.front().first;
}

std::vector<Sales::Item> Sales::pickItems() {
    std::vector<Item> items;
    const int wanted = shop_.random.between(1, 9);
    const auto count = static_cast<double>(shop_.products.size());
    // Products already chosen are drawn again, so the shop needs at least as many products as are
    // wanted, up to 9. The power favours the front of the list: of 1000 products, a draw of 0.5
    // gives position 307 instead of 500.
    while (static_cast<int>(items.size()) < wanted) {
        // A few products sell far more often than the rest.
        const auto index = static_cast<std::size_t>(count * std::pow(shop_.unit(), 1.7));
        const Product* p = &shop_.products[index];
        if (std::any_of(items.begin(), items.end(), [p](const Item& i) { return i.product == p; }))
            continue;
        Item it{p, saleQuantity(shop_, *p), p->lastSale, {}, {}, {}};
        if (shop_.random.chance(10)) {
            // A price agreed between the minimum and the list price.
            const auto span = (p->lastSale - p->lastMinimum).units() / 100;
            // Works in whole cents so that the price has no fraction of one. With a list price of
            // 15.00 and a minimum of 12.00 the span is 300, and a draw of 0.5 cuts 150, giving
            // 13.50.
            const auto cut = static_cast<std::int64_t>(static_cast<double>(span) * shop_.unit());
            it.price = p->lastSale - Money::fromUnits(cut * 100);
        }
        it.total = it.price.times(it.quantity);
        it.totalAtMinimum = p->lastMinimum.times(it.quantity);
        // Uses the agreed price, but not the discount later given on the whole order.
        it.profit = it.total - p->lastCost.times(it.quantity);
        items.push_back(it);
    }
    return items;
}

void Sales::orders(int day, int count) {
    demo::DemoRandom& r = shop_.random;
    const Calendar& calendar = shop_.calendar;
    const int last = calendar.lastDay();
    const bool pix = calendar.date(day) >= kPixStart;
    std::vector<int> minutes;
    for (int n = 0; n < count; ++n) minutes.push_back(r.between(8 * 60, 18 * 60 - 1));
    // Sorted so that the day's orders are inserted in order of time.
    std::sort(minutes.begin(), minutes.end());

    for (int minute : minutes) {
        const std::size_t known = shop_.customersBy(day);
        // Half the orders come from the older, regular customers.
        const auto pickCustomer = r.chance(50) ? shop_.unit() * shop_.unit() : shop_.unit();
        // Squaring the draw favours the front of the list, where the oldest customers are: of 400,
        // a draw of 0.5 gives position 100 instead of 200. At least one customer must be known, as
        // known - 1 is unsigned.
        const Customer& customer = shop_.customers[std::min(
            known - 1, static_cast<std::size_t>(static_cast<double>(known) * pickCustomer))];
        const Seller& seller = shop_.sellerOn(day);
        const std::int64_t method = pickMethod(pix);
        const bool quote = r.chance(last - day < 60 ? 8 : 0) || r.between(1, 1000) <= 3;
        const int receipt = calendar.openDayFrom(day + (r.chance(90) ? 0 : r.between(1, 5)));
        // A receipt that would fall after the last day counts as not received: the order stays
        // unpaid and active and brings no cash entry.
        const bool received = !quote && receipt <= last;

        const std::vector<Item> items = pickItems();
        Money products;
        for (const Item& it : items) products += it.total;
        Money discount, freight;
        if (r.chance(12)) discount = products.times(r.between(2, 10) / 100.0L);
        // Cuts the discount to whole cents: 7% of 123.45 is 8.6415, which becomes 8.64.
        discount = fromCents(discount.units() / 100);
        if (r.chance(8))
            freight = fromCents(std::llround(r.between(1000, 8000) * calendar.priceLevel(day)));
        const Money total = products - discount + freight;

        orders_.set(QStringLiteral("CdCliente"), Value::integer(customer.cod));
        orders_.set(QStringLiteral("CdVendedor"), Value::integer(seller.cod));
        orders_.set(QStringLiteral("Data"), calendar.moment(day, minute));
        orders_.set(QStringLiteral("VrProdutos"), Value::money(products));
        orders_.set(QStringLiteral("VrDesconto"), Value::money(discount));
        orders_.set(QStringLiteral("VrFrete"), Value::money(freight));
        orders_.set(QStringLiteral("VrTotal"), Value::money(total));
        orders_.set(QStringLiteral("BaixaEstoque"), Value::boolean(received));
        orders_.set(QStringLiteral("CdSituacao"), Value::integer(1));
        orders_.set(QStringLiteral("CdFormaPagto"), Value::integer(method));
        orders_.set(QStringLiteral("DataVecto"),
                    calendar.midnight(method == credit_ ? day + 30 : day));
        orders_.set(QStringLiteral("Pago"), Value::boolean(received));
        if (freight.units() > 0)
            orders_.set(QStringLiteral("LocalEntrega"), Value::text(customer.address.left(35)));
        orders_.set(QStringLiteral("Concluido"), Value::boolean(!quote));
        // A quote is active and not concluded, an unpaid sale is both, and a received sale is
        // concluded and no longer active.
        orders_.set(QStringLiteral("Ativo"), Value::boolean(!received));
        if (r.chance(10))
            orders_.set(QStringLiteral("Contato"),
                        Value::text(QString::fromUtf8(r.pick(demo::kFirstNames))));
        orders_.set(QStringLiteral("CdTipo"), Value::integer(1));
        const std::int64_t code = orders_.write();

        for (const Item& it : items) {
            items_.set(QStringLiteral("CdPedido"), Value::integer(code));
            items_.set(QStringLiteral("CdCliente"), Value::integer(customer.cod));
            items_.set(QStringLiteral("CdVendedor"), Value::integer(seller.cod));
            items_.set(QStringLiteral("CdFatric"), Value::integer(it.product->maker));
            items_.set(QStringLiteral("CdItem"), Value::integer(it.product->reg));
            items_.set(QStringLiteral("Qtd"), Value::real(it.quantity));
            items_.set(QStringLiteral("VrUnitario"), Value::money(it.price));
            items_.set(QStringLiteral("VrTotal"), Value::money(it.total));
            items_.set(QStringLiteral("VrTotalMin"), Value::money(it.totalAtMinimum));
            // On a quote's items the date and profit stay null and the stock flag false. For a
            // sale the flag is set even when payment is still due, unlike the order's own flag.
            if (!quote) {
                items_.set(QStringLiteral("Data"), calendar.midnight(day));
                items_.set(QStringLiteral("BaixaEstoque"), Value::boolean(true));
                items_.set(QStringLiteral("VrLuc"), Value::money(it.profit));
            }
            items_.write();
        }

        if (received) {
            CashEntry e;
            // The document number is the order's key padded to five digits, so 42 becomes 00042;
            // longer keys are kept whole.
            e.doc = QStringLiteral("%1").arg(code, 5, 10, QLatin1Char('0'));
            e.history = customer.name;
            e.note = QStringLiteral("Vendas");
            e.accounts = seller.accounts;
            e.paymentMethod = method;
            e.credit = true;
            e.amount = total;
            receipts_[receipt].push_back(e);
        }
    }
}

std::vector<CashEntry> Sales::takeReceipts(int day) {
    auto it = receipts_.find(day);
    if (it == receipts_.end()) return {};
    // The entries are moved out before the erase destroys their place in the map. A second call
    // for the same day returns an empty list.
    std::vector<CashEntry> out = std::move(it->second);
    receipts_.erase(it);
    return out;
}

}  // namespace morven::bench
