// What a customer pays is in centavos: an order entered on the order screen
// with products whose older prices keep fractions of a centavo prints lines
// that add up to its total, and the cash book receives that total.

#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QTabWidget>

#include "dates.h"
#include "order_conclusion.h"
#include "order_receipt.h"
#include "pedido_fixture.h"

using namespace morven;
using morven::test::child;
using morven::test::money;
using morven::test::PedidoTest;

namespace {

class OrderAmountsTest : public PedidoTest {
  protected:
    OrderAmountsTest() {
        // The seller's accounts, which a receipt credits.
        db->execute(QStringLiteral("Update Vendedor Set Conta1 = 1, Conta2 = 1"));
        // Prices proposed from costs before they were in centavos.
        const struct {
            int cod;
            const char* name;
            const char* price;
        } older[] = {{105, "Serrote 22", "40,365"},      // shows 40,37
                     {106, "Lixa 120", "12,345"},        // shows 12,35
                     {107, "Fita Isolante", "7,2450"}};  // shows 7,25
        for (const auto& p : older)
            db->insert(QStringLiteral("Produtos"),
                       {{QStringLiteral("Cod"), Value::integer(p.cod)},
                        {QStringLiteral("Nome"), Value::text(QString::fromLatin1(p.name))},
                        {QStringLiteral("Unid"), Value::text(QStringLiteral("UN"))},
                        {QStringLiteral("CdFabricante"), Value::integer(1)},
                        {QStringLiteral("QtdEstoque"), Value::real(50)},
                        {QStringLiteral("VrVenda"), Value::money(money(p.price))},
                        {QStringLiteral("VrMinimo"), Value::money(money(p.price))},
                        {QStringLiteral("VrUltCp"), Value::money(money("5,00"))},
                        {QStringLiteral("Ativo"), Value::boolean(true)}});
    }

    void setStored(const char* column, std::int64_t order, const char* amount) {
        db->execute(QStringLiteral("Update Pedido Set %1 = :V Where Cod = :K")
                        .arg(QString::fromLatin1(column)),
                    {{QStringLiteral("V"), Value::money(money(amount))},
                     {QStringLiteral("K"), Value::integer(order)}});
    }

    // The money at the end of a line of the listing, right-aligned.
    static Money endingAmount(const QString& line) {
        return *Money::parse(line.section(QLatin1Char(' '), -1));
    }
};

TEST_F(OrderAmountsTest, ThePrintedLinesAddUpToTheTotalThatTheCashBookReceives) {
    TFPedido* s = openScreen();
    startOrder(s);
    addItem(s, "105", "2");    // 2 x 40,37 = 80,74
    addItem(s, "106", "1,5");  // 1,5 x 12,35 = 18,525: the half to the even 18,52
    addItem(s, "107", "0,5");  // 0,5 x 7,25 = 3,625: to 3,62
    ASSERT_EQ(s->TbPedidoItens->state(), Dataset::State::Browse)
        << dialogs.lastText().toStdString();
    const std::int64_t cod = s->TbPedido->field(QStringLiteral("Cod")).asInteger();
    type(child(s, "RxDBCalcEdit2"), QStringLiteral("2,88"));
    leave(child(s, "RxDBCalcEdit2"));

    // Each item at its price in centavos, as the product shows it.
    const struct {
        int product;
        const char* price;
        const char* total;
    } items[] = {{5, "40,37", "80,74"}, {6, "12,35", "18,52"}, {7, "7,25", "3,62"}};
    for (const auto& item : items) {
        const std::int64_t row =
            stored("Select Cod From PedidoItens Where CdItem = :K", item.product).toInteger();
        EXPECT_EQ(storedMoney("Select VrUnitario From PedidoItens Where Cod = :K", row),
                  money(item.price))
            << item.product;
        EXPECT_EQ(storedMoney("Select VrTotal From PedidoItens Where Cod = :K", row),
                  money(item.total))
            << item.product;
    }
    EXPECT_EQ(storedMoney("Select VrProdutos From Pedido Where Cod = :K", cod), money("102,88"));
    EXPECT_EQ(storedMoney("Select VrTotal From Pedido Where Cod = :K", cod), money("100,00"));

    // The listing: its item lines add up to the products value it prints.
    button(s, "ToolButton1")->click();
    const QStringList lines =
        child<QPlainTextEdit>(s, "RichEdit1")->toPlainText().split(QLatin1Char('\n'));
    ASSERT_GE(lines.size(), 16);
    Money printed;
    for (int i = 11; i < 14; ++i) printed += endingAmount(lines[i]);
    EXPECT_EQ(printed, money("102,88"));
    EXPECT_TRUE(lines[15].startsWith(QStringLiteral("Vlr Produtos:  102,88     Desc.:  2,88")))
        << lines[15].toStdString();
    EXPECT_EQ(endingAmount(lines[15]), money("100,00"));

    // Concluded and received, the cash book holds what was printed.
    OrderConclusion conclusion(db.connection(), cod, Dates::now());
    ASSERT_TRUE(conclusion.execute().done());
    EXPECT_EQ(storedMoney("Select VrTotal From Pedido Where Cod = :K", cod), money("100,00"));
    OrderReceipt receipt(db.connection(), cod, Dates::today());
    const CommandResult received = receipt.execute();
    ASSERT_TRUE(received.done()) << received.message.toStdString();
    EXPECT_EQ(storedMoney("Select Credito From Caixa Where Cod = :K", receipt.cashRow()),
              money("100,00"));
}

TEST_F(OrderAmountsTest, AnOlderOrderIsConcludedAndReceivedInCentavos) {
    // Stored before amounts were in centavos: 2 x 40,365 = 80,73 and a
    // discount of 0,005 that shows 0,01.
    const std::int64_t cod = addOrder({{5, 2}});
    setStored("VrDesconto", cod, "0,005");
    ASSERT_EQ(storedMoney("Select VrTotal From PedidoItens Where CdPedido = :K", cod),
              money("80,73"));
    OrderConclusion conclusion(db.connection(), cod, Dates::now());
    ASSERT_TRUE(conclusion.execute().done());
    EXPECT_EQ(storedMoney("Select VrTotal From PedidoItens Where CdPedido = :K", cod),
              money("80,74"));
    EXPECT_EQ(storedMoney("Select VrTotal From Pedido Where Cod = :K", cod), money("80,73"));
    // An older total with fractions of a centavo is credited as the till shows it.
    setStored("VrTotal", cod, "80,735");
    OrderReceipt receipt(db.connection(), cod, Dates::today());
    const CommandResult received = receipt.execute();
    ASSERT_TRUE(received.done()) << received.message.toStdString();
    EXPECT_EQ(storedMoney("Select Credito From Caixa Where Cod = :K", receipt.cashRow()),
              money("80,74"));
}

}  // namespace
