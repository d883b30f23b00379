#include <gtest/gtest.h>

#include "connection.h"
#include "money.h"
#include "purchase_conclusion.h"
#include "stock_change.h"
#include "test_database.h"
#include "test_text.h"

using namespace morven;

namespace {

Money cents(std::int64_t c) {
    return Money::fromUnits(c * 100);
}

class PurchaseConclusionTest : public ::testing::Test {
  protected:
    PurchaseConclusionTest() {
        db->execute(QStringLiteral(
            "Insert Into Cedente (Nome, Ativo, Fornecedor) Values ('Distribuidora Sul', 1, 1)"));
        screw = addProduct(10, "Parafuso", 10, 8);
        nut = addProduct(20, "Porca", 0, 1);
        purchase = db->insert(QStringLiteral("Compras"),
                              {{QStringLiteral("CdCedente"), Value::integer(1)},
                               {QStringLiteral("Data"),
                                Value::dateTime(QDateTime(QDate(2024, 3, 5), QTime(), Qt::UTC))},
                               {QStringLiteral("Estok"), Value::boolean(false)}});
    }

    std::int64_t addProduct(int cod, const char* name, double stock, double minimum) {
        return db->insert(QStringLiteral("Produtos"),
                          {{QStringLiteral("Cod"), Value::integer(cod)},
                           {QStringLiteral("Nome"), Value::text(QString::fromUtf8(name))},
                           {QStringLiteral("QtdEstoque"), Value::real(stock)},
                           {QStringLiteral("QtdEstoqMin"), Value::real(minimum)},
                           {QStringLiteral("VrVenda"), Value::money(cents(300))},
                           {QStringLiteral("Ativo"), Value::boolean(true)}});
    }
    void addItem(std::int64_t reg, double qty, int unitCents, int saleCents, int minCents) {
        db->insert(QStringLiteral("ComprasItens"),
                   {{QStringLiteral("CdCompra"), Value::integer(purchase)},
                    {QStringLiteral("CdItem"), Value::integer(reg)},
                    {QStringLiteral("Qtd"), Value::real(qty)},
                    {QStringLiteral("VrUnit"), Value::money(cents(unitCents))},
                    {QStringLiteral("VrTotal"), Value::money(cents(unitCents).times(qty))},
                    {QStringLiteral("VrVenda"), Value::money(cents(saleCents))},
                    {QStringLiteral("VrMin"), Value::money(cents(minCents))}});
    }
    Value stored(std::int64_t reg, const char* column) {
        return db->scalar(
            QStringLiteral("Select %1 From Produtos Where Reg = :Reg").arg(QLatin1String(column)),
            {{QStringLiteral("Reg"), Value::integer(reg)}});
    }
    bool posted() {
        return db
            ->scalar(QStringLiteral("Select Estok From Compras Where Cod = :Cod"),
                     {{QStringLiteral("Cod"), Value::integer(purchase)}})
            .toBoolean();
    }

    test::TestDatabase db;
    std::int64_t screw = 0, nut = 0, purchase = 0;
};

TEST_F(PurchaseConclusionTest, ItemsOfOneProductAddUpAndTheLastLeavesItsPrices) {
    addItem(screw, 5, 200, 280, 250);
    addItem(nut, 2, 100, 140, 120);
    addItem(screw, 3, 250, 350, 310);
    const std::uint64_t commits = db->commitCount();
    PurchaseConclusion conclusion(db.connection(), purchase);
    CommandResult result = conclusion.execute();
    ASSERT_TRUE(result.done()) << result.message.toStdString();
    EXPECT_EQ(db->commitCount(), commits + 1);

    EXPECT_EQ(stored(screw, "QtdEstoque").toNumber(), 18);
    EXPECT_EQ(stored(screw, "QtdUltCp").toNumber(), 3);
    EXPECT_EQ(stored(screw, "VrUltCp").toMoney(), cents(250));
    EXPECT_EQ(stored(screw, "VrVenda").toMoney(), cents(350));
    EXPECT_EQ(stored(screw, "VrMinimo").toMoney(), cents(310));
    EXPECT_EQ(stored(screw, "VrTotal").toMoney(), cents(6300));  // 18 × 3.50
    EXPECT_EQ(stored(screw, "CdFornecedor").toInteger(), 1);
    EXPECT_EQ(stored(screw, "DataUltCp").toDateTime().date(), QDate(2024, 3, 5));
    EXPECT_FALSE(stored(screw, "EstoqMin").toBoolean());
    // The nut had no stock against a minimum of 1; two bought lift it.
    EXPECT_EQ(stored(nut, "QtdEstoque").toNumber(), 2);
    EXPECT_FALSE(stored(nut, "EstoqMin").toBoolean());
    EXPECT_TRUE(posted());
}

TEST_F(PurchaseConclusionTest, ASaleFromAnotherCopyAndThePurchaseBothCount) {
    addItem(screw, 5, 200, 280, 250);
    // The other copy sells 4 screws after this screen read the stock (10)...
    std::unique_ptr<Connection> other = db.openAnother();
    changeStock(*other, screw, -4);
    // ...and the purchase adds to what is stored now.
    PurchaseConclusion conclusion(db.connection(), purchase);
    ASSERT_TRUE(conclusion.execute().done());
    changeStock(*other, screw, -1);
    EXPECT_EQ(stored(screw, "QtdEstoque").toNumber(), 10);
    EXPECT_EQ(stored(screw, "VrTotal").toMoney(), cents(2800));
}

TEST_F(PurchaseConclusionTest, RefusalsAndFailuresLeaveEverythingAsItWas) {
    PurchaseConclusion empty(db.connection(), purchase);
    CommandResult result = empty.execute();
    EXPECT_EQ(result.outcome, CommandResult::Outcome::Refused);
    EXPECT_EQ(result.message, QStringLiteral("Não Exite Dados para Lançamento!"));
    EXPECT_FALSE(posted());

    // An item whose product is gone: the items before it are not posted either.
    addItem(screw, 5, 200, 280, 250);
    addItem(999, 1, 100, 140, 120);
    PurchaseConclusion missing(db.connection(), purchase);
    result = missing.execute();
    EXPECT_EQ(result.outcome, CommandResult::Outcome::Failed);
    EXPECT_EQ(stored(screw, "QtdEstoque").toNumber(), 10);
    EXPECT_EQ(stored(screw, "VrVenda").toMoney(), cents(300));
    EXPECT_FALSE(posted());

    // A purchase already posted (by another copy) is not posted twice.
    db->execute(QStringLiteral("Delete From ComprasItens Where CdItem = 999"));
    ASSERT_TRUE(PurchaseConclusion(db.connection(), purchase).execute().done());
    result = PurchaseConclusion(db.connection(), purchase).execute();
    EXPECT_EQ(result.outcome, CommandResult::Outcome::Refused);
    EXPECT_EQ(result.message, test::u8("Esta compra já foi lançada no estoque."));
    EXPECT_EQ(stored(screw, "QtdEstoque").toNumber(), 15);
}

}  // namespace
