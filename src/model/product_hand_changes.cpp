#include "product_hand_changes.h"

#include "dataset.h"
#include "display_format.h"

namespace morven {

namespace {

struct Watched {
    const char* field;
    const char* label;
    bool money;  // an amount, else a quantity
    bool ofNew;  // logged for a new product too
    const QString* action;
};

// A new product's minimum stock is a setting of its register (the product
// screen gives every new one 1), not a change.
const Watched kWatched[] = {
    {"VrVenda", "preço de venda", true, true, &action::kPriceChange},
    {"VrMinimo", "preço mínimo", true, true, &action::kPriceChange},
    {"VrUltCp", "custo da última compra", true, true, &action::kPriceChange},
    {"QtdEstoque", "estoque", false, true, &action::kStockChange},
    {"QtdEstoqMin", "estoque mínimo", false, false, &action::kStockChange},
};

Money moneyOf(const Value& v) {
    return v.isNull() ? Money() : v.toMoney();
}

double quantityOf(const Value& v) {
    return v.isNull() ? 0.0 : static_cast<double>(v.toNumber());
}

bool same(const Watched& w, const Value& a, const Value& b) {
    return w.money ? moneyOf(a) == moneyOf(b) : quantityOf(a) == quantityOf(b);
}

QString shown(const Watched& w, const Value& v) {
    // A quantity keeps the places it was typed with, at least two.
    return w.money ? activityMoney(moneyOf(v))
                   : formatNumber(quantityOf(v), QStringLiteral(",0.00##"));
}

// "Cadeado 40mm (cód. 30)", as the row is saved.
QString productName(Dataset& product) {
    const QString name = product.field(QStringLiteral("Nome")).asString();
    const Value code = product.field(QStringLiteral("Cod")).value();
    return code.isNull()
               ? name
               : QStringLiteral("%1 (cód. %2)").arg(name, QString::number(code.toInteger()));
}

}  // namespace

std::vector<Activity> productHandChanges(Dataset& product) {
    std::vector<Activity> lines;
    if (!product.isEditing()) return lines;
    const Value reg = product.field(QStringLiteral("Reg")).value();
    const bool isNew = product.state() == Dataset::State::Insert;
    for (const Watched& w : kWatched) {
        const QString name = QString::fromLatin1(w.field);
        if ((isNew && !w.ofNew) || !product.hasField(name)) continue;
        const Field field = product.field(name);
        const Value before = field.oldValue();
        const Value now = field.value();
        if (same(w, before, now)) continue;
        lines.push_back({*w.action, QStringLiteral("Produtos"), reg.isNull() ? 0 : reg.toInteger(),
                         QStringLiteral("%1: %2 de %3 para %4")
                             .arg(productName(product), QString::fromUtf8(w.label),
                                  shown(w, before), shown(w, now))});
    }
    return lines;
}

void logHandChanges(Dataset& products) {
    // Just after the write, in its transaction: a new product has its key,
    // and the values read when the edit began are still known.
    products.afterWrite = [earlier = products.afterWrite](Dataset& d) {
        if (earlier) earlier(d);
        for (const Activity& line : productHandChanges(d)) writeActivity(*d.connection(), line);
    };
}

}  // namespace morven
