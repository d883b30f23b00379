#pragma once

// The order screen's test shop: customers, a seller, a payment method and
// four products (sale price above the minimum, which is the cost), with
// helpers to add orders and to drive tab 1 as the user does.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "currency_edit.h"
#include "db_lookup_combo_box.h"
#include "money.h"
#include "query.h"
#include "sales_screens.h"
#include "screen_registry.h"
#include "scripted_dialogs.h"
#include "tab.h"
#include "test_database.h"
#include "tf_pedido.h"
#include "widget_find.h"
#include "widget_input.h"

namespace morven::test {

inline Money money(const char* text) {
    return *Money::parse(QString::fromLatin1(text));
}

class PedidoTest : public ::testing::Test {
  protected:
    PedidoTest() {
        for (const char* name : {"Maria Aparecida", "José da Silva", "Ana Souza Lima", "Souza",
                                 "Loja 50% Off", "Bar d'Água"})
            db->execute(QStringLiteral("Insert Into Clientes (Nome, Ativo) Values (:n, 1)"),
                        {{QStringLiteral("n"), Value::text(u8(name))}});
        db->execute(u8("Insert Into Vendedor (Nome, NomePedido) Values ('Ana Lima', 'Ana')"));
        db->execute(u8("Insert Into FormaPagto (CdTipo, Nome) Values (1, 'Dinheiro')"));
        db->execute(u8("Insert Into ProdutosFabric (Nome) Values ('Tramontina')"));
        struct Product {
            int cod;
            const char* name;
            double stock;
            const char* price;
            const char* cost;
        } products[] = {{101, "Alicate Universal", 10, "25,00", "15,00"},
                        {102, "Martelo 500g", 5, "40,00", "22,50"},
                        {103, "Trena 5m 100%", 3, "18,90", "9,00"},
                        {104, "Chave de Fenda", 7, "9,99", "5,00"}};
        for (const Product& p : products)
            db->insert(QStringLiteral("Produtos"),
                       {{QStringLiteral("Cod"), Value::integer(p.cod)},
                        {QStringLiteral("Nome"), Value::text(u8(p.name))},
                        {QStringLiteral("Unid"), Value::text(QStringLiteral("UN"))},
                        {QStringLiteral("CdFabricante"), Value::integer(1)},
                        {QStringLiteral("QtdEstoque"), Value::real(p.stock)},
                        {QStringLiteral("QtdEstoqMin"), Value::real(2)},
                        {QStringLiteral("VrVenda"), Value::money(money(p.price))},
                        {QStringLiteral("VrMinimo"), Value::money(money(p.cost))},
                        {QStringLiteral("VrUltCp"), Value::money(money(p.cost))},
                        {QStringLiteral("Ativo"), Value::boolean(true)}});
        registerSalesScreens(registry, tab);
    }
    ~PedidoTest() override {
        registry.closeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // An open order of customer 1 with items (product Reg, quantity); its Cod.
    std::int64_t addOrder(std::initializer_list<std::pair<int, double>> items,
                          bool concluded = false) {
        const std::int64_t cod = db->insert(
            QStringLiteral("Pedido"),
            {{QStringLiteral("CdCliente"), Value::integer(1)},
             {QStringLiteral("CdVendedor"), Value::integer(1)},
             {QStringLiteral("Data"), Value::dateTime(QDateTime(QDate(2024, 3, 1), QTime(9, 0)))},
             {QStringLiteral("CdFormaPagto"), Value::integer(1)},
             {QStringLiteral("Concluido"), Value::boolean(concluded)},
             {QStringLiteral("Ativo"), Value::boolean(true)}});
        for (auto [reg, qtd] : items) {
            const Money price =
                db->scalar(QStringLiteral("Select VrVenda From Produtos Where Reg = :R"),
                           {{QStringLiteral("R"), Value::integer(reg)}})
                    .toMoney();
            db->insert(QStringLiteral("PedidoItens"),
                       {{QStringLiteral("CdPedido"), Value::integer(cod)},
                        {QStringLiteral("CdCliente"), Value::integer(1)},
                        {QStringLiteral("CdVendedor"), Value::integer(1)},
                        {QStringLiteral("CdItem"), Value::integer(reg)},
                        {QStringLiteral("Qtd"), Value::real(qtd)},
                        {QStringLiteral("VrUnitario"), Value::money(price)},
                        {QStringLiteral("VrTotal"), Value::money(price.times(qtd))}});
        }
        return cod;
    }

    TFPedido* openScreen() {
        auto* s = qobject_cast<TFPedido*>(registry.open(QStringLiteral("TFPedido")));
        EXPECT_TRUE(s && QTest::qWaitForWindowExposed(s));
        s->activateWindow();
        QApplication::setActiveWindow(s);
        return s;
    }
    static QToolButton* button(QWidget* s, const char* name) { return child<QToolButton>(s, name); }
    static QPushButton* push(QWidget* s, const char* name) { return child<QPushButton>(s, name); }
    static void leave(QWidget* box) { QTest::keyClick(box, Qt::Key_Tab); }
    static void type(QWidget* box, const QString& text) {
        box->setFocus();
        retype(box, text);
    }

    Value stored(const char* sql, std::int64_t key) {
        return db->scalar(QString::fromUtf8(sql), {{QStringLiteral("K"), Value::integer(key)}});
    }
    Money storedMoney(const char* sql, std::int64_t key) { return stored(sql, key).toMoney(); }

    // Starts a new order on tab 1 with customer, seller and payment chosen.
    void startOrder(TFPedido* s) {
        button(s, "ButPedido")->click();
        ASSERT_EQ(s->TbPedido->state(), Dataset::State::Insert);
        chooseByKeys(child<DBLookupComboBox>(s, "DBLookupCliente1"), u8("José da Silva"));
        chooseByKeys(child<DBLookupComboBox>(s, "DBLookupVendedor"), QStringLiteral("Ana Lima"));
        chooseByKeys(child<DBLookupComboBox>(s, "DBLookupForPagto"), QStringLiteral("Dinheiro"));
    }

    // Adds an item on tab 1: Insert, the code, the quantity, each box left
    // with Tab as the user does.
    void addItem(TFPedido* s, const char* code, const char* qtd) {
        QTest::keyClick(child(s, "DBGrid1"), Qt::Key_Insert);
        auto* codeBox = child<QLineEdit>(s, "Edit3");
        ASSERT_TRUE(codeBox->hasFocus());
        QTest::keyClicks(codeBox, code);
        leave(codeBox);
        if (!s->TbPedidoItens->isEditing()) return;
        auto* qtdBox = child<CurrencyEdit>(s, "RxDBCalcEdit6");
        type(qtdBox, QString::fromLatin1(qtd));
        leave(qtdBox);
    }

    test::TestDatabase db;
    TTab tab{db.settings(), false};
    test::ScriptedDialogs dialogs;
    ScreenRegistry registry;
};

}  // namespace morven::test
