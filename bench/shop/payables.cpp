/*
 * Generates what the shop owes: stock purchases with their items, and fixed monthly bills. Both
 * end in writeInstallment, which decides at once whether and when an installment is paid, writes
 * it in its final state and files the matching cash entry in payments_ under the payment day.
 * settle() later moves a day's entries into the cash book. For a given day, purchase() and bills()
 * must therefore run before settle(), or payments falling on that same day would be left behind.
 */
#include "payables.h"

#include <algorithm>
#include <cmath>

#include "prices.h"
#include "shop.h"

namespace morven::bench {

// What one installment is: its document, creditor, accounts, method and
// amount.
struct Payables::Bill {
    QString doc;
    std::int64_t creditor = 0;
    QString creditorName;
    AccountPath accounts;
    std::int64_t paymentMethod = 0;
    // The amount of one installment, not of the whole purchase, already rounded to cents.
    double value = 0;
    QString note;
};

namespace {

// A bill that comes back every month. The amounts are at the last day's prices, and equal low and
// high values make a fixed one, as for the rent.
struct MonthlyBill {
    const char* creditor;
    const char* account;
    const char* paymentMethod;
    int lowReais, highReais;
    // Counted from the day given to bills(), so it is the day of the month only when that day is
    // the first.
    int dueDay;
    const char* note;
};

const MonthlyBill kMonthlyBills[] = {
    {"Imobiliária Centro Paulista", "Despesas/Despesas Administrativas/Aluguel", "Boleto Bancário",
     3500, 3500, 10, "Aluguel"},
    {"Companhia de Energia Elétrica", "Despesas/Despesas Administrativas/Energia Elétrica",
     "Débito Automático", 600, 1100, 15, "Energia"},
    {"Serviço Municipal de Água e Esgoto", "Despesas/Despesas Administrativas/Água e Esgoto",
     "Débito Automático", 120, 250, 20, "Água"},
    {"Fibra Rio Telefonia e Internet", "Despesas/Despesas Administrativas/Telefone e Internet",
     "Débito Automático", 199, 249, 5, "Telefone e internet"},
    {"Escritório Contábil Ribeiro", "Despesas/Despesas Administrativas/Honorários Contábeis",
     "Transferência Bancária", 900, 900, 10, "Honorários"},
    {"Posto Avenida Combustíveis", "Despesas/Despesas com Veículos/Combustível", "Boleto Bancário",
     800, 1500, 5, "Combustível"},
};

// Rounds halves away from zero: 333.333 becomes 333.33.
double roundCents(double value) {
    return std::round(value * 100) / 100;
}

// Quantity bought of a product, by its unit.
double purchaseQuantity(Shop& shop, const Product& p) {
    if (p.unit == QLatin1String("M")) return shop.random.between(50, 300);
    if (p.unit == QLatin1String("KG")) return shop.random.between(5, 50);
    return shop.random.between(3, 24);
}

}  // namespace

Payables::Payables(Shop& shop)
    : shop_(shop),
      purchases_(shop.connection, QStringLiteral("Compras")),
      items_(shop.connection, QStringLiteral("ComprasItens")),
      installments_(shop.connection, QStringLiteral("Pagtos")) {}

// Each purchase is written as a header, its items and its installments, in that order, because
// items and installment notes carry the header's code.
void Payables::purchase(int day, int count) {
    demo::DemoRandom& r = shop_.random;
    const int last = shop_.calendar.lastDay();
    const AccountPath& goods =
        shop_.account(QStringLiteral("Despesas/Compras de Mercadorias/Fornecedores"));
    const std::int64_t boleto = shop_.paymentMethod(QStringLiteral("Boleto Bancário"));
    for (int n = 0; n < count; ++n) {
        const Supplier* supplier = nullptr;
        // A supplier without products is drawn again, so at least one supplier must have some.
        while (!supplier || supplier->products.empty())
            supplier = &shop_.suppliers[static_cast<std::size_t>(
                r.between(0, static_cast<int>(shop_.suppliers.size()) - 1))];
        // The last days' purchases may still wait to be posted to stock.
        const bool posted = day < last - 1 || r.chance(50);
        const QString doc = QStringLiteral("NF %1").arg(r.between(1000, 999999));

        std::vector<std::size_t> chosen;
        // Capped at the supplier's own number of products: the loop below takes each product once
        // and would never end if it wanted more.
        const int wanted =
            std::min<int>(r.between(1, 11), static_cast<int>(supplier->products.size()));
        while (static_cast<int>(chosen.size()) < wanted) {
            const std::size_t p = r.pick(supplier->products);
            if (std::find(chosen.begin(), chosen.end(), p) == chosen.end()) chosen.push_back(p);
        }
        struct Item {
            std::size_t product;
            double quantity;
            Money cost, sale, minimum, total;
        };
        std::vector<Item> items;
        Money value;
        // Prices are worked out before any row is written, because the header needs the total.
        // Sale and minimum price both derive from the day's cost; only the cost counts towards the
        // total.
        for (std::size_t p : chosen) {
            Item it{p,
                    purchaseQuantity(shop_, shop_.products[p]),
                    shop_.costOn(shop_.products[p], day),
                    {},
                    {},
                    {}};
            it.sale = priceFromCost(it.cost, shop_.saleIndex);
            it.minimum = priceFromCost(it.cost, shop_.minimumIndex);
            it.total = it.cost.times(it.quantity);
            value += it.total;
            items.push_back(it);
        }

        purchases_.set(QStringLiteral("CdCedente"), Value::integer(supplier->cod));
        purchases_.set(QStringLiteral("Data"), shop_.calendar.midnight(day));
        purchases_.set(QStringLiteral("Doc"), Value::text(doc));
        purchases_.set(QStringLiteral("Valor"), Value::money(value));
        purchases_.set(QStringLiteral("Estok"), Value::boolean(posted));
        const std::int64_t code = purchases_.write();
        for (const Item& it : items) {
            Product& p = shop_.products[it.product];
            items_.set(QStringLiteral("CdCompra"), Value::integer(code));
            items_.set(QStringLiteral("CdItem"), Value::integer(p.reg));
            items_.set(QStringLiteral("Qtd"), Value::real(it.quantity));
            items_.set(QStringLiteral("VrUnit"), Value::money(it.cost));
            items_.set(QStringLiteral("VrVenda"), Value::money(it.sale));
            items_.set(QStringLiteral("VrMin"), Value::money(it.minimum));
            items_.set(QStringLiteral("VrTotal"), Value::money(it.total));
            items_.write();
            // Only a posted purchase becomes the product's latest one. An unposted purchase leaves
            // the product's last day, quantity and prices as they were.
            if (posted) {
                p.lastDay = day;
                p.lastQuantity = it.quantity;
                p.lastCost = it.cost;
                p.lastSale = it.sale;
                p.lastMinimum = it.minimum;
            }
        }

        // The supplier's bill, in installments every 30 days.
        const int of = r.between(2, 8);
        // All installments carry the same rounded share: 1000.00 in 4 gives 250.00 each, due 30,
        // 60, 90 and 120 days after the purchase, before any move to an open day.
        Bill bill{doc,
                  supplier->cod,
                  supplier->name,
                  goods,
                  boleto,
                  roundCents(value.toDouble() / of),
                  QStringLiteral("Compra %1").arg(code, 5, 10, QLatin1Char('0'))};
        for (int i = 1; i <= of; ++i) writeInstallment(day, bill, i, of, day + 30 * i);
    }
}

void Payables::bills(int day) {
    demo::DemoRandom& r = shop_.random;
    const QDate date = shop_.calendar.date(day);
    const double level = shop_.calendar.priceLevel(day);
    for (const MonthlyBill& m : kMonthlyBills) {
        const QString name = QString::fromUtf8(m.creditor);
        // The amount is drawn in cents, scaled to the day's prices and turned back into reais:
        // 80000 cents at a level of 0.9 become 720.00.
        Bill bill{QStringLiteral("FAT %1").arg(r.between(10000, 999999)),
                  shop_.creditor(name),
                  name,
                  shop_.account(QString::fromUtf8(m.account)),
                  shop_.paymentMethod(QString::fromUtf8(m.paymentMethod)),
                  roundCents(r.between(m.lowReais * 100, m.highReais * 100) * level / 100),
                  QStringLiteral("%1 %2").arg(QString::fromUtf8(m.note),
                                              date.toString(QStringLiteral("MM/yyyy")))};
        // A single installment, 1/1. A due day of 10 on a bill registered on day 100 gives day
        // 109.
        writeInstallment(day, bill, 1, 1, day + m.dueDay - 1);
    }
}

// Day is when the bill is registered and due the wished due day, both as calendar day numbers.
void Payables::writeInstallment(int day, const Bill& bill, int number, int of, int due) {
    demo::DemoRandom& r = shop_.random;
    const Calendar& calendar = shop_.calendar;
    // Moved before anything is compared with it, so a due day on a Sunday or holiday causes no
    // interest by itself.
    due = calendar.openDayFrom(due);
    // Stays -1 for an unpaid installment: one due after the last day, or one of the 3 in 100 left
    // overdue.
    int paid = -1;
    // Payment falls from 4 days before to 2 days after the due day, then moves on to an open day.
    // It can't come before the registration, since those days may already be settled, nor after
    // the last day of the history.
    if (due <= calendar.lastDay() && r.between(1, 100) <= 97)
        paid = std::min(calendar.lastDay(),
                        calendar.openDayFrom(std::max(day, due + r.between(-4, 2))));
    double interest = 0, discount = 0;
    // Interest runs per day late: 500.00 paid 2 days late costs 500 * 0.0033 * 2 = 3.30. An early
    // payment may instead earn 2 % off, here 10.00, so a row never has both.
    if (paid > due) interest = roundCents(bill.value * 0.0033 * (paid - due));
    if (paid >= 0 && paid < due && r.chance(30)) discount = roundCents(bill.value * 0.02);

    installments_.set(QStringLiteral("Doc"), Value::text(bill.doc));
    installments_.set(QStringLiteral("CdCedente"), Value::integer(bill.creditor));
    installments_.set(QStringLiteral("CdConta1"), Value::integer(bill.accounts.level1));
    installments_.set(QStringLiteral("CdConta2"), Value::integer(bill.accounts.level2));
    // A level of 0 means the account path ends at its second level; the column is then left unset.
    if (bill.accounts.level3)
        installments_.set(QStringLiteral("CdConta3"), Value::integer(bill.accounts.level3));
    installments_.set(QStringLiteral("CdForPgto"), Value::integer(bill.paymentMethod));
    installments_.set(QStringLiteral("Parcela"),
                      Value::text(QStringLiteral("%1/%2").arg(number).arg(of)));
    installments_.set(QStringLiteral("Valor"), Value::real(bill.value));
    installments_.set(QStringLiteral("DataReg"), calendar.midnight(day));
    installments_.set(QStringLiteral("DataVcto"), calendar.midnight(due));
    installments_.set(QStringLiteral("Obs"), Value::text(bill.note.left(40)));
    // Only a paid installment gets these columns. The row keeps the face value with interest and
    // discount beside it, while the cash entry takes the net amount: 500.00 with 3.30 interest
    // goes out as 503.30.
    if (paid >= 0) {
        installments_.set(QStringLiteral("Juros"), Value::real(interest));
        installments_.set(QStringLiteral("Desconto"), Value::real(discount));
        installments_.set(QStringLiteral("DataPgto"), calendar.midnight(paid));
        installments_.set(QStringLiteral("PgtoOk"), Value::boolean(true));
        CashEntry e;
        e.doc = bill.doc;
        e.history = bill.creditorName;
        e.note = bill.note;
        e.accounts = bill.accounts;
        e.paymentMethod = bill.paymentMethod;
        e.credit = false;
        e.amount = Money::fromDouble(bill.value + interest - discount);
        // Held back until settle() reaches that day, because the cash book takes its rows in day
        // order and the payment may be months ahead.
        payments_[paid].push_back(e);
    }
    installments_.write();
}

// Call it once for each day, in order. Each payment goes through payOut, which may bring in a bank
// withdrawal first. The day's entries are then dropped, so a second call for the same day pays
// nothing twice.
void Payables::settle(int day, CashBook& cash) {
    auto it = payments_.find(day);
    if (it == payments_.end()) return;
    for (const CashEntry& e : it->second) cash.payOut(day, e);
    payments_.erase(it);
}

}  // namespace morven::bench
