// Every screen states which stored tables its lists show, and an open screen
// follows what another workstation stores without a click.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <memory>

#include "area_screens.h"
#include "catalog.h"
#include "child_screen.h"
#include "dates.h"
#include "menu_harness.h"
#include "other_copy.h"
#include "query.h"
#include "screen_names.h"
#include "tab.h"
#include "test_database.h"

using namespace morven;

namespace {

class LiveScreens : public ::testing::Test {
  protected:
    test::TestDatabase db;
    TTab tab{db.settings(), false};
    std::unique_ptr<test::MenuHarness> harness = std::make_unique<test::MenuHarness>(
        tab, std::initializer_list<test::MenuHarness::Registration>{registerAreaScreens});

    ~LiveScreens() override {
        harness.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

TEST_F(LiveScreens, EveryOpenListOfEveryScreenIsReadAgainWhenItsTablesChange) {
    for (const QString& name : harness->registry().classNames()) {
        ChildScreen* s = harness->registry().open(name);
        ASSERT_TRUE(s) << name.toStdString();
        // The screen's own lists (the shared ones refresh themselves).
        const QList<Dataset*> refreshed = s->refreshedDatasets();
        for (Dataset* d : s->findChildren<Dataset*>()) {
            if (!d->isActive()) continue;
            EXPECT_TRUE(refreshed.contains(d))
                << name.toStdString() << ": " << d->objectName().toStdString();
        }
        for (const QString& t : s->refreshedTables()) {
            const TableDef* def = Catalog::instance().table(t);
            EXPECT_TRUE(def && def->name == t) << name.toStdString() << ": " << t.toStdString();
        }
        s->closeScreen();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(LiveScreens, AnOrderConcludedAtTheCounterShowsAtTheTillWithoutAClick) {
    db->execute(QStringLiteral("Insert Into Clientes (Nome, Ativo) Values ('Maria', 1)"));
    db->execute(QStringLiteral("Insert Into Vendedor (Nome, NomePedido) Values ('Ana', 'Ana')"));
    db->execute(QStringLiteral("Insert Into FormaPagto (CdTipo, Nome) Values (1, 'Dinheiro')"));
    db->execute(
        QStringLiteral("Insert Into Produtos (Cod, Nome, QtdEstoque, VrVenda, Ativo) "
                       "Values (1, 'Trena', 5, 100000, 1)"));
    const std::int64_t order = db->insert(QStringLiteral("Pedido"),
                                          {{QStringLiteral("CdCliente"), Value::integer(1)},
                                           {QStringLiteral("CdVendedor"), Value::integer(1)},
                                           {QStringLiteral("Data"), Value::dateTime(Dates::now())},
                                           {QStringLiteral("CdFormaPagto"), Value::integer(1)},
                                           {QStringLiteral("Concluido"), Value::boolean(false)}});
    db->insert(QStringLiteral("PedidoItens"),
               {{QStringLiteral("CdPedido"), Value::integer(order)},
                {QStringLiteral("CdCliente"), Value::integer(1)},
                {QStringLiteral("CdVendedor"), Value::integer(1)},
                {QStringLiteral("CdItem"), Value::integer(1)},
                {QStringLiteral("Qtd"), Value::real(2)},
                {QStringLiteral("VrUnitario"), Value::money(Money::fromUnits(100000))}});
    ChildScreen* till = harness->registry().open(screen::TFCaixaReceb);
    ASSERT_TRUE(till);
    auto* orders = till->findChild<Dataset*>(QStringLiteral("TbPedido"));
    auto* items = till->findChild<Dataset*>(QStringLiteral("TbPedidoItens"));
    ASSERT_TRUE(orders && items);
    ASSERT_EQ(orders->recordCount(), 0);

    const test::OtherCopyResult r =
        test::runOtherCopy(db.dir(), {QStringLiteral("conclude-order"), QString::number(order)});
    ASSERT_EQ(r.exitCode, 0) << r.output.toStdString();
    // The program's own looks while idle, nothing else.
    EXPECT_TRUE(QTest::qWaitFor([&] { return orders->recordCount() == 1; }, 10000));
    EXPECT_EQ(items->recordCount(), 1);
}

}  // namespace
