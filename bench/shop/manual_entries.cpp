/*
 * Makes up cash entries of the kinds listed in a weighted table. The constructor turns the table's
 * account paths and payment method names into the shop's codes once, and of() then picks a kind
 * for each entry and lets make() fill in amount, text and document. Nothing is written here: the
 * entries are returned to the caller in the form the cash book takes. The draws come from the
 * shop's shared generator, so adding or moving one shifts the draws that follow.
 */
#include "manual_entries.h"

#include <cmath>

#include "shop.h"

namespace morven::bench {

namespace {

// A kind as it is typed in the table below, with names in plain text; the constructor makes a Kind
// with codes from it.
struct KindRow {
    bool credit;
    int weight;
    const char* history;
    char suffix;
    const char* account;
    std::vector<const char*> paymentMethods;
    // The range of the amount at the last day's prices, both ends included; make() lowers it for
    // earlier days.
    int lowCents, highCents;
};

// Weights are relative and add up to 89, so counter sales at 40 are about 45 % of the entries, and
// changing one weight shifts the share of the others. A history ending in " - " goes with a suffix
// letter that adds a name.
const KindRow kKinds[] = {
    {true,
     40,
     "Venda no balcão",
     0,
     "Receitas/Vendas/Vendas no Balcão",
     {"Dinheiro", "Pix", "Cartão de Débito"},
     500,
     15000},
    {true,
     3,
     "Instalação elétrica - ",
     'c',
     "Receitas/Serviços/Instalações Elétricas",
     {"Dinheiro", "Pix"},
     8000,
     60000},
    {true,
     3,
     "Instalação hidráulica - ",
     'c',
     "Receitas/Serviços/Instalações Hidráulicas",
     {"Dinheiro", "Pix"},
     8000,
     60000},
    {true,
     6,
     "Entrega - ",
     'c',
     "Receitas/Serviços/Entregas e Fretes",
     {"Dinheiro", "Pix"},
     1500,
     8000},
    {true,
     1,
     "Recuperação de despesas",
     0,
     "Receitas/Outras Receitas/Recuperação de Despesas",
     {"Dinheiro"},
     1000,
     20000},
    {false,
     8,
     "Material de escritório e limpeza",
     0,
     "Despesas/Despesas Administrativas/Material de Escritório",
     {"Dinheiro"},
     500,
     12000},
    {false,
     8,
     "Combustível da entrega",
     0,
     "Despesas/Despesas com Veículos/Combustível",
     {"Dinheiro", "Cartão de Débito"},
     5000,
     25000},
    {false,
     6,
     "Frete - ",
     's',
     "Despesas/Compras de Mercadorias/Fretes sobre Compras",
     {"Dinheiro", "Pix"},
     3000,
     30000},
    {false,
     6,
     "Compra à vista - ",
     's',
     "Despesas/Compras de Mercadorias/Fornecedores",
     {"Dinheiro", "Pix"},
     5000,
     80000},
    {false,
     4,
     "Vale-transporte - ",
     'p',
     "Despesas/Despesas com Pessoal/Vale-Transporte",
     {"Dinheiro"},
     2000,
     20000},
    {false,
     3,
     "Tarifa bancária",
     0,
     "Despesas/Impostos e Taxas/Tarifas Bancárias",
     {"Débito Automático"},
     200,
     6000},
    {false,
     1,
     "Manutenção do veículo",
     0,
     "Despesas/Despesas com Veículos/Manutenção de Veículos",
     {"Dinheiro", "Cartão de Crédito"},
     10000,
     150000},
};

const char* const kNotes[] = {"conferido", "ver nota", "pago em dinheiro", "aguardando comprovante",
                              "lançado pelo gerente"};

}  // namespace

ManualEntries::ManualEntries(Shop& shop) : shop_(shop) {
    for (const KindRow& k : kKinds) {
        Kind kind{k.credit,
                  k.weight,
                  QString::fromUtf8(k.history),
                  k.suffix,
                  shop.account(QString::fromUtf8(k.account)),
                  {},
                  k.lowCents,
                  k.highCents};
        // The names must match the shop's accounts and payment methods, as these codes go into the
        // cash rows unchanged.
        for (const char* m : k.paymentMethods)
            kind.paymentMethods.push_back(shop.paymentMethod(QString::fromUtf8(m)));
        kinds_.push_back(kind);
        totalWeight_ += k.weight;
    }
}

CashEntry ManualEntries::make(int day, const Kind& kind) {
    demo::DemoRandom& r = shop_.random;
    CashEntry e;
    e.credit = kind.credit;
    e.accounts = kind.accounts;
    e.paymentMethod = r.pick(kind.paymentMethods);
    // The range is in cents: a draw of 10000 at a price level of 0.56 gives 56.00.
    e.amount = fromCents(
        std::llround(r.between(kind.lowCents, kind.highCents) * shop_.calendar.priceLevel(day)));
    e.history = kind.history;
    switch (kind.suffix) {
        // Draws only from the first customersBy(day) customers, so the list must be in the order
        // they joined and the count at least 1.
        case 'c':
            e.history += shop_
                             .customers[static_cast<std::size_t>(
                                 r.between(0, static_cast<int>(shop_.customersBy(day)) - 1))]
                             .name;
            break;
        case 's':
            e.history += r.pick(shop_.suppliers).name;
            break;
        case 'p':
            e.history += shop_.sellerOn(day).firstName;
            break;
        default:
            break;
    }
    // Out of ten draws, five give an invoice number, two a receipt padded to four digits, such as
    // REC 0042, and three leave the document empty.
    const int doc = r.between(1, 10);
    if (doc <= 5)
        e.doc = QStringLiteral("NF %1").arg(r.between(1, 999999));
    else if (doc <= 7)
        e.doc = QStringLiteral("REC %1").arg(r.between(1, 9999), 4, 10, QLatin1Char('0'));
    if (r.chance(10)) e.note = QString::fromUtf8(kNotes[r.between(0, std::size(kNotes) - 1)]);
    return e;
}

std::vector<CashEntry> ManualEntries::of(int day, int count) {
    std::vector<CashEntry> out;
    out.reserve(static_cast<std::size_t>(count));
    for (int n = 0; n < count; ++n) {
        // Walks the table, taking off weights until the draw is used up. A draw of 42 leaves 2
        // after the counter sales (40) and -1 after the next kind (3), so the second kind is
        // taken. As the draw never exceeds the total weight, each turn adds exactly one entry.
        int draw = shop_.random.between(1, totalWeight_);
        for (const Kind& k : kinds_) {
            if ((draw -= k.weight) > 0) continue;
            out.push_back(make(day, k));
            break;
        }
    }
    return out;
}

}  // namespace morven::bench
