// Orders: conclusion, quote removal, receipt, return, and the recompute of
// the profits of the items sold.

#include <QDate>
#include <QDateTime>

#include "activity_log.h"
#include "crash_case.h"
#include "crash_support.h"
#include "data_error.h"
#include "money.h"
#include "order_conclusion.h"
#include "order_item_store.h"
#include "order_receipt.h"
#include "order_return.h"
#include "order_totals.h"
#include "profit_recompute.h"
#include "query.h"
#include "quote_removal.h"
#include "transaction.h"

namespace morven::crash {

namespace {

constexpr int kOrders = 60;
constexpr int kRecomputes = 30;

const QString kOpen = QStringLiteral("Select Cod From Pedido Where Concluido = False");
const QString kToReceive =
    QStringLiteral("Select Cod From Pedido Where Concluido = True And Pago = False");
const QString kStock = QStringLiteral("Select Reg, QtdEstoque From Produtos");
const QString kSoldItems = QStringLiteral(
    "Select Cod From PedidoItens Where CdPedido In (Select Cod From Pedido Where Concluido = "
    "True)");

QString inList(const std::set<std::int64_t>& keys) {
    QStringList codes;
    for (std::int64_t k : keys) codes << QString::number(k);
    return codes.isEmpty() ? QStringLiteral("0") : codes.join(QLatin1Char(','));
}

Params codParam(std::int64_t cod) {
    return {{QStringLiteral("Cod"), Value::integer(cod)}};
}

// Copies of the open quotes with their items, so that the child has many
// orders to work through.
void addQuotes(Connection& c, int count) {
    const std::set<std::int64_t> open = keysOf(c, kOpen);
    if (open.empty()) throw DataError(QStringLiteral("A loja de demonstração não tem orçamentos."));
    const std::vector<std::int64_t> sources(open.begin(), open.end());
    for (int i = 0; i < count; ++i) {
        const std::int64_t source = sources[static_cast<size_t>(i) % sources.size()];
        c.executeNative(
            QStringLiteral("INSERT INTO Pedido (CdCliente, CdVendedor, Data, VrProdutos, "
                           "VrDesconto, VrFrete, VrTotal, BaixaEstoque, CdSituacao, CdFormaPagto, "
                           "DataVecto, Pago, LocalEntrega, Concluido, Ativo, Contato, CdTipo) "
                           "SELECT CdCliente, CdVendedor, Data, VrProdutos, VrDesconto, VrFrete, "
                           "VrTotal, BaixaEstoque, CdSituacao, CdFormaPagto, DataVecto, Pago, "
                           "LocalEntrega, Concluido, Ativo, Contato, CdTipo FROM Pedido "
                           "WHERE Cod = :Cod"),
            codParam(source));
        const std::int64_t copy =
            c.scalar(QStringLiteral("Select max(Cod) From Pedido")).toInteger();
        c.executeNative(
            QStringLiteral("INSERT INTO PedidoItens (CdPedido, CdCliente, CdVendedor, CdFatric, "
                           "Data, CdItem, Qtd, VrUnitario, VrTotal, VrTotalMin, BaixaEstoque, "
                           "VrLuc) SELECT :Copy, CdCliente, CdVendedor, CdFatric, Data, CdItem, "
                           "Qtd, VrUnitario, VrTotal, VrTotalMin, BaixaEstoque, VrLuc "
                           "FROM PedidoItens WHERE CdPedido = :Cod"),
            {{QStringLiteral("Copy"), Value::integer(copy)},
             {QStringLiteral("Cod"), Value::integer(source)}});
    }
}

// Quotes added, then every open order concluded: orders to receive or return.
void addOrdersToReceive(Connection& c) {
    addQuotes(c, kOrders);
    for (std::int64_t cod : keysOf(c, kOpen))
        OrderConclusion(c, cod, QDateTime::currentDateTime()).applyWithin();
}

// The next order of a list after the one worked last.
class NextOrder {
  public:
    explicit NextOrder(QString condition) : condition_(std::move(condition)) {}
    std::optional<std::int64_t> take(Connection& c) {
        const Value next = c.scalar(
            QStringLiteral("Select min(Cod) From Pedido Where Cod > :Cod And ") + condition_,
            codParam(last_));
        if (next.isNull()) return std::nullopt;
        last_ = next.toInteger();
        return last_;
    }

  private:
    QString condition_;
    std::int64_t last_ = 0;
};

// Quantities of the items of the orders, by product.
std::map<std::int64_t, double> quantitiesOf(Connection& c, const std::set<std::int64_t>& orders) {
    return numbersByKey(c, QStringLiteral("Select CdItem, sum(Qtd) From PedidoItens Where "
                                          "CdPedido In (%1) Group By CdItem")
                               .arg(inList(orders)));
}

// Each product's stock after = before + sign × the quantities of the orders.
QStringList checkStock(Connection& before, Connection& after, const std::set<std::int64_t>& orders,
                       double sign) {
    QStringList problems;
    const auto start = numbersByKey(before, kStock);
    const auto now = numbersByKey(after, kStock);
    const auto moved = quantitiesOf(after, orders);
    for (const auto& [reg, quantity] : start) {
        const auto m = moved.find(reg);
        const double expected = quantity + sign * (m == moved.end() ? 0.0 : m->second);
        const auto n = now.find(reg);
        if (n == now.end() || !sameQuantity(n->second, expected))
            problems << QStringLiteral("estoque do produto %1: %2, esperado %3")
                            .arg(reg)
                            .arg(n == now.end() ? 0.0 : n->second)
                            .arg(expected);
    }
    return problems;
}

std::int64_t writtenOffItems(Connection& c, std::int64_t order) {
    return countOf(c,
                   QStringLiteral("Select count(*) From PedidoItens Where CdPedido = :Cod And "
                                  "BaixaEstoque = True"),
                   codParam(order));
}

std::int64_t itemsOf(Connection& c, std::int64_t order) {
    return countOf(c, QStringLiteral("Select count(*) From PedidoItens Where CdPedido = :Cod"),
                   codParam(order));
}

std::set<std::int64_t> intersection(const std::set<std::int64_t>& a,
                                    const std::set<std::int64_t>& b) {
    std::set<std::int64_t> both;
    for (std::int64_t k : a)
        if (b.count(k)) both.insert(k);
    return both;
}

class ConclusionCase : public DatabaseCase {
  public:
    QString name() const override { return QStringLiteral("conclusao_pedido"); }

  protected:
    void prepareRows(Connection& c) override { addQuotes(c, kOrders); }
    bool step(Connection& c, int) override {
        auto order = next_.take(c);
        if (!order) return false;
        OrderConclusion(c, *order, QDateTime::currentDateTime()).execute();
        return true;
    }
    QStringList checkRows(Connection& before, Connection& after) override {
        const auto open = keysOf(before, kOpen);
        const auto concluded = intersection(
            open, keysOf(after, QStringLiteral("Select Cod From Pedido Where Concluido = True")));
        QStringList problems = checkStock(before, after, concluded, -1.0);
        for (std::int64_t order : open) {
            const std::int64_t expected =
                concluded.count(order) ? itemsOf(after, order) : writtenOffItems(before, order);
            if (writtenOffItems(after, order) != expected)
                problems << QStringLiteral("pedido %1: itens baixados pela metade").arg(order);
            // The log's line went with the conclusion, or not at all.
            const std::int64_t lines =
                countOf(after,
                        QStringLiteral("Select count(*) From Atividade Where Acao = :Acao And "
                                       "Objeto = 'Pedido' And Chave = :Cod"),
                        {{QStringLiteral("Acao"), Value::text(action::kOrderConclusion)},
                         {QStringLiteral("Cod"), Value::integer(order)}});
            if (lines != (concluded.count(order) ? 1 : 0))
                problems << QStringLiteral("pedido %1: %2 linhas no registro de atividades")
                                .arg(order)
                                .arg(lines);
        }
        return problems;
    }

  private:
    NextOrder next_{QStringLiteral("Concluido = False")};
};

class QuoteRemovalCase : public DatabaseCase {
  public:
    QString name() const override { return QStringLiteral("remocao_orcamento"); }

  protected:
    void prepareRows(Connection& c) override { addQuotes(c, kOrders); }
    bool step(Connection& c, int) override {
        auto order = next_.take(c);
        if (!order) return false;
        QuoteRemoval(c, *order).execute();
        return true;
    }
    QStringList checkRows(Connection& before, Connection& after) override {
        QStringList problems;
        for (std::int64_t order : keysOf(before, kOpen)) {
            const bool header =
                countOf(after, QStringLiteral("Select count(*) From Pedido Where Cod = :Cod"),
                        codParam(order)) == 1;
            const std::int64_t items = itemsOf(after, order);
            if (header ? items != itemsOf(before, order) : items != 0)
                problems << QStringLiteral("orçamento %1: %2 com %3 itens")
                                .arg(order)
                                .arg(header ? QStringLiteral("presente")
                                            : QStringLiteral("removido"))
                                .arg(items);
        }
        return problems;
    }

  private:
    NextOrder next_{QStringLiteral("Concluido = False")};
};

// Each step stores a new item into the next open order with the order's
// header, as the order screen does: the item and the header's totals,
// recomputed from the items, together or not at all.
class ItemStoreCase : public DatabaseCase {
  public:
    QString name() const override { return QStringLiteral("item_pedido"); }

  protected:
    void prepareRows(Connection& c) override { addQuotes(c, kOrders); }
    bool step(Connection& c, int) override {
        auto order = next_.take(c);
        if (!order) return false;
        const Value product = c.scalar(QStringLiteral("Select min(Reg) From Produtos"));
        const Value price =
            c.scalar(QStringLiteral("Select VrVenda From Produtos Where Reg = :Cod"),
                     {{QStringLiteral("Cod"), product}});
        Query header(&c,
                     {QStringLiteral("Select * From Pedido"), QStringLiteral("Where Cod = :Cod")});
        header.setParam(QStringLiteral("Cod"), Value::integer(*order));
        header.beforePost = [&c](Dataset& d) {
            const Value discount = d.field(QStringLiteral("VrDesconto")).value();
            const Value freight = d.field(QStringLiteral("VrFrete")).value();
            const OrderTotals totals = orderTotals(
                storedItemsSum(c, d.field(QStringLiteral("Cod")).asInteger()),
                discount.isNull() ? std::nullopt : std::optional<Money>(discount.toMoney()),
                freight.isNull() ? std::nullopt : std::optional<Money>(freight.toMoney()));
            d.field(QStringLiteral("VrProdutos")).setAsMoney(totals.produtos);
            d.field(QStringLiteral("VrTotal")).setAsMoney(totals.total);
        };
        Query items(&c, {QStringLiteral("Select * From PedidoItens"),
                         QStringLiteral("Where CdPedido = :Cod")});
        items.setParam(QStringLiteral("Cod"), Value::integer(*order));
        items.afterInsert = [order](Dataset& d) {
            d.field(QStringLiteral("CdPedido")).setAsInteger(*order);
        };
        items.beforePost = [](Dataset& d) {
            d.field(QStringLiteral("VrTotal"))
                .setAsMoney(itemAmount(d.field(QStringLiteral("VrUnitario")).asMoney(),
                                       d.field(QStringLiteral("Qtd")).asFloat()));
        };
        header.open();
        items.open();
        OrderItemStore store(c, header, items);
        store.appending(product, 2, price);
        (void)store.execute();
        return true;
    }
    QStringList checkRows(Connection& before, Connection& after) override {
        QStringList problems;
        for (std::int64_t order : keysOf(before, kOpen)) {
            const std::int64_t added = itemsOf(after, order) - itemsOf(before, order);
            const Value shown = after.scalar(
                QStringLiteral("Select VrProdutos From Pedido Where Cod = :Cod"), codParam(order));
            const Value was = before.scalar(
                QStringLiteral("Select VrProdutos From Pedido Where Cod = :Cod"), codParam(order));
            const bool untouched = added == 0 && shown.toMoney() == was.toMoney();
            const bool stored = added == 1 && shown.toMoney() == storedItemsSum(after, order);
            if (!untouched && !stored)
                problems << QStringLiteral("pedido %1: item e totais pela metade").arg(order);
        }
        return problems;
    }

  private:
    NextOrder next_{QStringLiteral("Concluido = False")};
};

class ReceiptCase : public DatabaseCase {
  public:
    QString name() const override { return QStringLiteral("recebimento"); }

  protected:
    void prepareRows(Connection& c) override { addOrdersToReceive(c); }
    bool step(Connection& c, int) override {
        auto order = next_.take(c);
        if (!order) return false;
        OrderReceipt(c, *order, QDate::currentDate()).execute();
        return true;
    }
    QStringList checkRows(Connection& before, Connection& after) override {
        QStringList problems;
        const Params last{
            {QStringLiteral("Cod"), before.scalar(QStringLiteral("Select max(Cod) From Caixa"))}};
        int received = 0;
        for (std::int64_t order : keysOf(before, kToReceive)) {
            const bool paid =
                countOf(after,
                        QStringLiteral("Select count(*) From Pedido Where Cod = :Cod And Pago = "
                                       "True"),
                        codParam(order)) == 1;
            Params params = last;
            params.push_back({QStringLiteral("Doc"), Value::text(QStringLiteral("%1").arg(
                                                         order, 5, 10, QLatin1Char('0')))});
            const std::int64_t rows = countOf(
                after, QStringLiteral("Select count(*) From Caixa Where Cod > :Cod And Doc = :Doc"),
                params);
            if (rows != (paid ? 1 : 0))
                problems << QStringLiteral("pedido %1: %2 com %3 lançamentos no caixa")
                                .arg(order)
                                .arg(paid ? QStringLiteral("recebido")
                                          : QStringLiteral("a receber"))
                                .arg(rows);
            received += paid ? 1 : 0;
        }
        const std::int64_t added =
            countOf(after, QStringLiteral("Select count(*) From Caixa Where Cod > :Cod"), last);
        if (added != received)
            problems << QStringLiteral("%1 lançamentos novos no caixa para %2 pedidos recebidos")
                            .arg(added)
                            .arg(received);
        return problems;
    }

  private:
    NextOrder next_{QStringLiteral("Concluido = True And Pago = False")};
};

class ReturnCase : public DatabaseCase {
  public:
    QString name() const override { return QStringLiteral("retorno"); }

  protected:
    void prepareRows(Connection& c) override { addOrdersToReceive(c); }
    bool step(Connection& c, int) override {
        auto order = next_.take(c);
        if (!order) return false;
        OrderReturn(c, *order).execute();
        return true;
    }
    QStringList checkRows(Connection& before, Connection& after) override {
        const auto toReceive = keysOf(before, kToReceive);
        const auto returned = intersection(toReceive, keysOf(after, kOpen));
        QStringList problems = checkStock(before, after, returned, 1.0);
        for (std::int64_t order : toReceive) {
            const std::int64_t expected =
                returned.count(order) ? 0 : writtenOffItems(before, order);
            if (writtenOffItems(after, order) != expected)
                problems << QStringLiteral("pedido %1: itens retornados pela metade").arg(order);
        }
        return problems;
    }

  private:
    NextOrder next_{QStringLiteral("Concluido = True And Pago = False")};
};

// Every other step zeroes the profits of the items sold (one statement), the
// steps between recompute them all: the profits are always all as they were,
// all zero or all recomputed.
class ProfitCase : public DatabaseCase {
  public:
    QString name() const override { return QStringLiteral("lucros"); }

  protected:
    bool step(Connection& c, int iteration) override {
        if (iteration >= kRecomputes) return false;
        if (iteration % 2 == 0) {
            Transaction t(c);
            c.execute(QStringLiteral("Update PedidoItens Set VrLuc = 0 Where Cod In (") +
                      kSoldItems + QStringLiteral(")"));
            t.commit();
        } else {
            const auto keys = keysOf(c, kSoldItems);
            ProfitRecompute(c, std::vector<std::int64_t>(keys.begin(), keys.end())).execute();
        }
        return true;
    }
    QStringList checkRows(Connection& before, Connection& after) override {
        const QString profits =
            QStringLiteral("Select Cod, VrLuc From PedidoItens Where Cod In (") + kSoldItems +
            QStringLiteral(")");
        const auto start = numbersByKey(before, profits);
        const auto now = numbersByKey(after, profits);
        std::map<std::int64_t, double> recomputed;
        auto st = after.prepare(
            QStringLiteral("Select i.Cod, i.VrTotal, p.VrUltCp, i.Qtd From PedidoItens i Join "
                           "Produtos p On p.Reg = i.CdItem Where i.Cod In (") +
            kSoldItems + QStringLiteral(")"));
        while (st->step())
            recomputed[st->cellInt(0)] =
                static_cast<double>(itemProfit(Money::fromUnits(st->cellInt(1)),
                                               Money::fromUnits(st->cellInt(2)), st->cellReal(3))
                                        .units());
        bool asBefore = true, zero = true, asRecomputed = true;
        for (const auto& [cod, value] : now) {
            asBefore = asBefore && start.count(cod) && start.at(cod) == value;
            zero = zero && value == 0;
            asRecomputed = asRecomputed && (!recomputed.count(cod) || recomputed.at(cod) == value);
        }
        if (asBefore || zero || asRecomputed) return {};
        return {QStringLiteral("lucros recalculados pela metade")};
    }
};

}  // namespace

std::vector<std::unique_ptr<CrashCase>> salesCases() {
    std::vector<std::unique_ptr<CrashCase>> cases;
    cases.push_back(std::make_unique<ConclusionCase>());
    cases.push_back(std::make_unique<QuoteRemovalCase>());
    cases.push_back(std::make_unique<ItemStoreCase>());
    cases.push_back(std::make_unique<ReceiptCase>());
    cases.push_back(std::make_unique<ReturnCase>());
    cases.push_back(std::make_unique<ProfitCase>());
    return cases;
}

}  // namespace morven::crash
