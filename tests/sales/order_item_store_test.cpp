// The item store of the order screen as a command of its own: the item and
// the header it changes are stored together or not at all.

#include <gtest/gtest.h>

#include "order_item_store.h"
#include "pedido_fixture.h"

using namespace morven;
using morven::test::money;
using morven::test::PedidoTest;

namespace {

class OrderItemStoreTest : public PedidoTest {
  protected:
    // The order's header and items as a screen shows them, a new item
    // started in the order.
    void show(std::int64_t order) {
        header.setSqlLine(2, QStringLiteral("Where Cod = %1").arg(order));
        items.setSqlLine(2, QStringLiteral("Where CdPedido = %1").arg(order));
        items.afterInsert = [order](Dataset& d) {
            d.field(QStringLiteral("CdPedido")).setValue(Value::integer(order));
        };
        header.open();
        items.open();
    }
    std::int64_t storedItems(std::int64_t order) {
        return stored("Select count(*) From PedidoItens Where CdPedido = :K", order).toInteger();
    }

    Query header{&db.connection(),
                 {QStringLiteral("Select *"), QStringLiteral("From Pedido"), QString()}};
    Query items{&db.connection(),
                {QStringLiteral("Select *"), QStringLiteral("From PedidoItens"), QString()}};
};

TEST_F(OrderItemStoreTest, AnItemIsStoredWithTheHeaderAndNeitherWithoutTheOther) {
    const struct {
        const char* name;
        bool headerStorable;  // the payment method typed over is empty otherwise
    } cases[] = {{"stored", true}, {"header refused", false}};
    for (const auto& c : cases) {
        const std::int64_t order = addOrder({{1, 2}});
        show(order);
        header.edit();
        header.field(QStringLiteral("VrDesconto")).setAsMoney(money("3,00"));
        if (!c.headerStorable) header.field(QStringLiteral("CdFormaPagto")).setValue(Value());
        const auto commits = db.connection().commitCount();

        OrderItemStore store(db.connection(), header, items);
        store.appending(Value::integer(3), 1.5, Value::money(money("18,90")));
        const CommandResult result = store.execute();

        EXPECT_EQ(result.done(), c.headerStorable)
            << c.name << ": " << result.message.toStdString();
        EXPECT_EQ(db.connection().commitCount(), commits + (c.headerStorable ? 1 : 0)) << c.name;
        EXPECT_EQ(storedItems(order), c.headerStorable ? 2 : 1) << c.name;
        EXPECT_EQ(stored("Select VrDesconto From Pedido Where Cod = :K", order).isNull(),
                  !c.headerStorable)
            << c.name;
        if (c.headerStorable) {
            const std::int64_t item =
                stored("Select Max(Cod) From PedidoItens Where CdPedido = :K", order).toInteger();
            // The order's customer and seller, the product in the quantity at
            // the price, no manufacturer.
            EXPECT_EQ(stored("Select CdCliente From PedidoItens Where Cod = :K", item).toInteger(),
                      1);
            EXPECT_EQ(stored("Select CdVendedor From PedidoItens Where Cod = :K", item).toInteger(),
                      1);
            EXPECT_EQ(stored("Select CdItem From PedidoItens Where Cod = :K", item).toInteger(), 3);
            EXPECT_DOUBLE_EQ(stored("Select Qtd From PedidoItens Where Cod = :K", item).toNumber(),
                             1.5);
            EXPECT_TRUE(stored("Select CdFatric From PedidoItens Where Cod = :K", item).isNull());
            EXPECT_EQ(header.state(), Dataset::State::Browse);
        } else {
            // What was typed into the header is still there to be corrected.
            EXPECT_FALSE(result.message.isEmpty());
            EXPECT_EQ(header.state(), Dataset::State::Edit);
            EXPECT_EQ(header.field(QStringLiteral("VrDesconto")).asMoney(), money("3,00"));
            EXPECT_EQ(items.recordCount(), 1);
        }
        header.close();
        items.close();
    }
}

}  // namespace
