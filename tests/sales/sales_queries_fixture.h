#pragma once

// A shop with customers, sellers and products, and orders in every state
// written as the order screen, the conclusion and the receipt leave them:
// an open order (a quote) has items without date; a concluded order has the
// moment of conclusion and items dated that day with their customer, seller,
// profit and write-off flag; a received order is also paid, inactive and
// marked BaixaEstoque.

#include <QCoreApplication>
#include <QTest>
#include <vector>

#include "dates.h"
#include "report_test_support.h"
#include "sales_screens.h"
#include "screen_registry.h"
#include "scripted_dialogs.h"
#include "tab.h"
#include "widget_find.h"

namespace morven::test {

class SalesQueriesTest : public ReportFixture {
  protected:
    enum class State { Open, Concluded, Received };
    struct Item {
        int product;
        double qtd;
        const char* unitPrice;
        const char* profit = "0";
        const char* minimum = nullptr;  // the minimum unit price; none: no minimum total
    };

    SalesQueriesTest() {
        for (const char* c : {"Maria Aparecida Souza", "João Batista Lima", "Ana Paula Ribeiro"})
            db->execute(QStringLiteral("Insert Into Clientes (Nome, Ativo) Values (:n, 1)"),
                        {{QStringLiteral("n"), Value::text(u8(c))}});
        db->execute(u8("Update Clientes Set Ativo = 0 Where Nome = 'João Batista Lima'"));
        db->execute(
            u8("Insert Into Vendedor (Nome, NomePedido, Conta1, Conta2, Ativo) Values "
               "('José Carlos Pereira', 'Zé Carlos', 1, 1, 1)"));
        db->execute(
            u8("Insert Into Vendedor (Nome, NomePedido, Conta1, Conta2, Ativo) Values "
               "('Beatriz Nogueira', 'Bia', 1, 1, 1)"));
        db->execute(u8("Insert Into FormaPagto (CdTipo, Nome, Ativo) Values (1, 'Dinheiro', 1)"));
        db->execute(u8("Insert Into ProdutosFabric (Nome) Values ('Tramontina')"));
        screws = addProduct(101, u8("Parafuso sextavado"), "2,00");
        hammer = addProduct(202, u8("Martelo de unha"), "20,00");
        tape = addProduct(303, u8("Fita isolante"), "1,50");
        registerSalesScreens(registry, tab);
    }

    ~SalesQueriesTest() override {
        registry.closeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    int addProduct(int code, const QString& name, const char* cost) {
        return static_cast<int>(db->insert(
            QStringLiteral("Produtos"),
            {{QStringLiteral("Cod"), Value::integer(code)},
             {QStringLiteral("Nome"), Value::text(name)},
             {QStringLiteral("Unid"), Value::text(QStringLiteral("PC"))},
             {QStringLiteral("VrUltCp"), Value::money(*Money::parse(QString::fromLatin1(cost)))},
             {QStringLiteral("Ativo"), Value::boolean(true)}}));
    }

    // An order of customer and seller dated moment; its number. The items'
    // sub-totals make the order's products value; the discount is taken off.
    int addOrder(State state, const QDateTime& moment, int customer, int seller,
                 const std::vector<Item>& items, const char* discount = "0") {
        Money products;
        for (const Item& i : items)
            products += Money::parse(QString::fromLatin1(i.unitPrice))->times(i.qtd);
        const Money off = *Money::parse(QString::fromLatin1(discount));
        const bool concluded = state != State::Open, received = state == State::Received;
        const int order = static_cast<int>(
            db->insert(QStringLiteral("Pedido"),
                       {{QStringLiteral("CdCliente"), Value::integer(customer)},
                        {QStringLiteral("CdVendedor"), Value::integer(seller)},
                        {QStringLiteral("CdFormaPagto"), Value::integer(1)},
                        {QStringLiteral("Data"), Value::dateTime(moment)},
                        {QStringLiteral("VrProdutos"), Value::money(products)},
                        {QStringLiteral("VrDesconto"), Value::money(off)},
                        {QStringLiteral("VrFrete"), Value::money(Money())},
                        {QStringLiteral("VrTotal"), Value::money(products - off)},
                        {QStringLiteral("Concluido"), Value::boolean(concluded)},
                        {QStringLiteral("BaixaEstoque"), Value::boolean(received)},
                        {QStringLiteral("Pago"), Value::boolean(received)},
                        {QStringLiteral("Ativo"), Value::boolean(!received)},
                        {QStringLiteral("Contato"), Value::text(QStringLiteral("Balcão"))}}));
        for (const Item& i : items) {
            const Money price = *Money::parse(QString::fromLatin1(i.unitPrice));
            Params row = {{QStringLiteral("CdPedido"), Value::integer(order)},
                          {QStringLiteral("CdCliente"), Value::integer(customer)},
                          {QStringLiteral("CdVendedor"), Value::integer(seller)},
                          {QStringLiteral("CdFatric"), Value::integer(1)},
                          {QStringLiteral("CdItem"), Value::integer(i.product)},
                          {QStringLiteral("Qtd"), Value::real(i.qtd)},
                          {QStringLiteral("VrUnitario"), Value::money(price)},
                          {QStringLiteral("VrTotal"), Value::money(price.times(i.qtd))}};
            if (i.minimum)
                row.push_back(
                    {QStringLiteral("VrTotalMin"),
                     Value::money(Money::parse(QString::fromLatin1(i.minimum))->times(i.qtd))});
            if (concluded) {
                row.push_back(
                    {QStringLiteral("Data"), Value::dateTime(Dates::make(moment.date()))});
                row.push_back({QStringLiteral("BaixaEstoque"), Value::boolean(true)});
                row.push_back({QStringLiteral("VrLuc"),
                               Value::money(*Money::parse(QString::fromLatin1(i.profit)))});
            }
            db->insert(QStringLiteral("PedidoItens"), row);
        }
        return order;
    }

    static QDateTime at(int y, int m, int d, int h = 10, int min = 0) {
        return Dates::make(QDate(y, m, d), QTime(h, min));
    }

    template <class T>
    T* openScreen(const char* className) {
        auto* s = qobject_cast<T*>(registry.open(QString::fromLatin1(className)));
        EXPECT_TRUE(s && QTest::qWaitForWindowExposed(s));
        if (s) s->activateWindow();
        return s;
    }

    TTab tab{db.settings(), false};
    ScriptedDialogs dialogs;
    ScreenRegistry registry;
    int screws = 0, hammer = 0, tape = 0;
};

}  // namespace morven::test
