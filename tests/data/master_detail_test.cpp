// Master/detail links, lookup fields and calculated fields.

#include <gtest/gtest.h>

#include "data_test_util.h"
#include "table.h"
#include "test_database.h"

using namespace morven;
using namespace morven::test;

namespace {

// The three levels of the chart of accounts, linked as the shared tables are:
// level 2 follows the current level-1 account, level 3 the current level-2 one.
// Each case runs with the details holding the whole table and holding only
// the rows of their master's current row (read again at every move).
class ChartOfAccounts : public ::testing::TestWithParam<bool> {
  protected:
    // The mode, sort and master are set while the tables are closed, and then the levels open from
    // the top down. Each detail sorts by its link field first and by name within it.
    void SetUp() override {
        level2.setMasterRowsOnly(GetParam());
        level3.setMasterRowsOnly(GetParam());
        Connection& c = db.connection();
        exec(c,
             "Insert Into Conta1 (Cod, Nome, CdTipo) Values (1, 'Receitas', 2), (2, 'Despesas', "
             "3), (3, 'Vazia', 1)");
        exec(c,
             "Insert Into Conta2 (Cod, Nome, CDConta1, CdTipo) Values (1, 'Vendas', 1, 2), "
             "(2, 'Serviços', 1, 2), (3, 'Aluguel', 2, 3), (4, 'Água', 2, 3), (5, 'Luz', 2, 3)");
        exec(c,
             "Insert Into Conta3 (Cod, Nome, CdConta2, CdTipo) Values (1, 'Balcão', 1, 2), "
             "(2, 'Site', 1, 2), (3, 'Loja', 3, 3)");
        // By name the order is Despesas (2), Receitas (1), Vazia (3), which is not the key order,
        // so a detail that followed row positions instead of keys would show the wrong children.
        level1.setSort(QStringLiteral("Nome"));
        level2.setSort(QStringLiteral("CDConta1, Nome"));
        // The first field named is the master's key, the second is the detail's field that must
        // equal it.
        level2.setMaster(&level1, QStringLiteral("Cod"), QStringLiteral("CDConta1"));
        level3.setSort(QStringLiteral("CdConta2, Nome"));
        level3.setMaster(&level2, QStringLiteral("Cod"), QStringLiteral("CdConta2"));
        level1.open();
        level2.open();
        level3.open();
    }

    static QStringList names(const Dataset& ds) { return columnTexts(ds, QStringLiteral("Nome")); }

    // The order of these members matters: a detail points to its master and all of them to the
    // database, so they must be destroyed from level 3 back up to db.
    TestDatabase db;
    Table level1{&db.connection(), QStringLiteral("Conta1")};
    Table level2{&db.connection(), QStringLiteral("Conta2")};
    Table level3{&db.connection(), QStringLiteral("Conta3")};
};

TEST_P(ChartOfAccounts, EachLevelShowsTheChildrenOfTheCurrentRowAbove) {
    ASSERT_EQ(level1.field(QStringLiteral("Nome")).asString(), u8("Despesas"));
    EXPECT_EQ(names(level2), (QStringList{u8("Água"), u8("Aluguel"), u8("Luz")}));
    // The first child is Água, which has no level-3 accounts.
    EXPECT_TRUE(names(level3).isEmpty());

    level2.next();  // Aluguel
    EXPECT_EQ(names(level3), QStringList{u8("Loja")});

    level1.next();  // Receitas
    EXPECT_EQ(names(level2), (QStringList{u8("Serviços"), u8("Vendas")}));
    // Level 2 stood on its second row before the master moved. A detail starts again at its first
    // row for a new master row.
    EXPECT_EQ(level2.recNo(), 1);
    EXPECT_TRUE(names(level3).isEmpty());
    level2.next();  // Vendas
    EXPECT_EQ(names(level3), (QStringList{u8("Balcão"), u8("Site")}));

    level1.next();  // Vazia: nothing below, down to the third level
    EXPECT_EQ(level2.recordCount(), 0);
    EXPECT_EQ(level3.recordCount(), 0);

    level1.first();
    EXPECT_EQ(names(level2), (QStringList{u8("Água"), u8("Aluguel"), u8("Luz")}));
}

TEST_P(ChartOfAccounts, ADetailOpenedBeforeItsMasterFollowsItOnceItOpens) {
    // Closing the master empties the details but does not close them, and the effect passes
    // through level 2 to level 3.
    level1.close();
    EXPECT_EQ(level2.recordCount(), 0);
    EXPECT_EQ(level3.recordCount(), 0);
    level1.open();
    EXPECT_EQ(names(level2), (QStringList{u8("Água"), u8("Aluguel"), u8("Luz")}));

    level3.close();
    level2.close();
    // Level 3 opens here while its master is still closed, and must pick up the link once level 2
    // opens.
    level3.open();
    level2.open();
    level2.next();  // Aluguel
    EXPECT_EQ(names(level3), QStringList{u8("Loja")});
}

TEST_P(ChartOfAccounts, ANewDetailRowTakesTheMastersKey) {
    level1.next();  // Receitas, Cod 1
    level2.append();
    // The link field is filled in as soon as the row is appended. Without it the posted row would
    // belong to no account and vanish from this list.
    EXPECT_EQ(level2.field(QStringLiteral("CDConta1")).asInteger(), 1);
    level2.field(QStringLiteral("Nome")).setAsString(u8("Aluguéis recebidos"));
    level2.post();
    EXPECT_EQ(level2.recordCount(), 3);
    EXPECT_TRUE(names(level2).contains(u8("Aluguéis recebidos")));
    // Read from the database as well, to show that the key was stored and not merely displayed.
    EXPECT_EQ(
        scalarInt(db.connection(),
                  QStringLiteral("Select CDConta1 From Conta2 Where Nome = 'Aluguéis recebidos'")),
        1);
}

TEST_P(ChartOfAccounts, AMasterRowBeingInsertedHasNoDetailsUntilItIsPosted) {
    level1.append();
    EXPECT_EQ(level2.recordCount(), 0);
    level1.field(QStringLiteral("Nome")).setAsString(u8("Investimentos"));
    level1.post();
    // The key is read after posting, since that is when the new account has one for its children
    // to use.
    const std::int64_t cod = level1.field(QStringLiteral("Cod")).asInteger();
    EXPECT_EQ(level2.recordCount(), 0);

    level2.append();
    // Level 2 must follow the key assigned on posting, not the empty one it saw while the master
    // row was being inserted.
    EXPECT_EQ(level2.field(QStringLiteral("CDConta1")).asInteger(), cod);
    level2.field(QStringLiteral("Nome")).setAsString(u8("Poupança"));
    level2.post();
    EXPECT_EQ(names(level2), QStringList{u8("Poupança")});
}

// Moving the master off a detail row being edited posts that row first.
TEST_P(ChartOfAccounts, ADetailRowBeingEditedIsSavedWhenTheMasterMoves) {
    level2.edit();  // Água
    level2.field(QStringLiteral("Nome")).setAsString(u8("Água e esgoto"));
    level1.next();
    EXPECT_EQ(level2.state(), Dataset::State::Browse);
    // The name is read from the database because level 2 now shows the children of Receitas, and
    // Água is no longer among them.
    EXPECT_EQ(scalarText(db.connection(), QStringLiteral("Select Nome From Conta2 Where Cod = 4")),
              u8("Água e esgoto"));
}

TEST_P(ChartOfAccounts, LookupsSearchEveryRowOfTheirListEvenWhenItIsRestricted) {
    if (GetParam()) GTEST_SKIP() << "a detail holding only its master's rows is no lookup list";
    // Level 2 shows only the children of Despesas; a payment filed under
    // Vendas (a child of Receitas) still shows its account name.
    Table methods(&db.connection(), QStringLiteral("FormaPagto"));
    exec(db.connection(),
         "Insert Into FormaPagto (Cod, CdTipo, Nome) Values (1, 2, 'Dinheiro'), (2, 3, 'Boleto')");
    // This filter hides Boleto, of type 3, from the list itself. Payment 1 uses it and must still
    // show its name.
    methods.setFilter(QStringLiteral("CdTipo < 3"));
    methods.open();
    ASSERT_EQ(methods.recordCount(), 1);

    // Payment 2 has no payment method and payment 3 names account 99, which does not exist. Both
    // lookups must come out empty and not fail.
    exec(db.connection(),
         "Insert Into Pagtos (Reg, CdConta2, CdForPgto, Valor) Values (1, 1, 2, 10.5), "
         "(2, 4, Null, 20), (3, 99, 1, 30)");
    Table payments(&db.connection(), QStringLiteral("Pagtos"));
    // The arguments run: the new field, the payment's key field, the list to search, the list's
    // key and the list's field to show. The fields are added before the table opens.
    payments.addLookupField(QStringLiteral("Con_ta2"), QStringLiteral("CdConta2"), &level2,
                            QStringLiteral("Cod"), QStringLiteral("Nome"));
    payments.addLookupField(QStringLiteral("Forma_Pagto"), QStringLiteral("CdForPgto"), &methods,
                            QStringLiteral("Cod"), QStringLiteral("Nome"));
    payments.open();

    EXPECT_EQ(columnTexts(payments, QStringLiteral("Con_ta2")),
              (QStringList{u8("Vendas"), u8("Água"), QString()}));
    EXPECT_EQ(columnTexts(payments, QStringLiteral("Forma_Pagto")),
              (QStringList{u8("Boleto"), QString(), u8("Dinheiro")}));

    // A key changed in edit shows its new name at once.
    payments.edit();
    payments.field(QStringLiteral("CdConta2")).setAsInteger(3);
    EXPECT_EQ(payments.field(QStringLiteral("Con_ta2")).asString(), u8("Aluguel"));
    // Puts the key back to 1, which the check after the rename below relies on.
    payments.cancel();

    // A list row renamed and posted is seen by the lookup.
    level1.next();
    // Receitas has Serviços and Vendas, in that order, so the last row is the account the first
    // payment points to.
    level2.last();  // Vendas
    level2.edit();
    level2.field(QStringLiteral("Nome")).setAsString(u8("Vendas à vista"));
    level2.post();
    // Payments was neither reopened nor moved, so the lookup has to notice the change in its list
    // by itself.
    EXPECT_EQ(payments.field(QStringLiteral("Con_ta2")).asString(), u8("Vendas à vista"));

    // Lookup fields can be filtered on.
    payments.setFilter(u8("Con_ta2 = 'ÁGUA'"));
    // The filter compares the name looked up, ignoring case as for stored text: only payment 2
    // points to Água.
    EXPECT_EQ(columnInts(payments, QStringLiteral("Reg")), std::vector<std::int64_t>{2});
}

TEST_P(ChartOfAccounts, TypeNamesAreLookedUpOnEveryLevel) {
    Table types(&db.connection(), QStringLiteral("ContaTipo"));
    types.open();
    // Level 2 was opened by the fixture and is closed so that a field can be added to it.
    level2.close();
    level2.addLookupField(QStringLiteral("Ti_po"), QStringLiteral("CdTipo"), &types,
                          QStringLiteral("Cod"), QStringLiteral("Nome"), 10);
    level2.open();
    EXPECT_EQ(columnTexts(level2, QStringLiteral("Ti_po")),
              (QStringList{u8("Débito"), u8("Débito"), u8("Débito")}));
    // A lookup field only shows what its key points to, so writing to it is an error. The type is
    // changed through CdTipo.
    EXPECT_NE(errorText([&] {
                  level2.edit();
                  level2.field(QStringLiteral("Ti_po")).setAsString(u8("Crédito"));
              }),
              QString());
    // The failed write leaves the row in edit, so the edit has to be dropped.
    level2.cancel();
}

TEST_P(ChartOfAccounts, RowsStoredElsewhereAreSeenWhenTheMasterComesBackToTheirRow) {
    // Only a detail reading its master's rows reads them again.
    exec(db.connection(),
         "Insert Into Conta2 (Cod, Nome, CDConta1, CdTipo) Values (6, 'Gás', 2, 3)");
    // Leaving Despesas and coming back is what makes a detail holding only its master's rows read
    // again. "Gás" then sorts between "Aluguel" and "Luz".
    level1.next();
    level1.prior();  // Despesas again
    const QStringList before{u8("Água"), u8("Aluguel"), u8("Luz")};
    const QStringList after{u8("Água"), u8("Aluguel"), u8("Gás"), u8("Luz")};
    EXPECT_EQ(names(level2), GetParam() ? after : before);
}

TEST(MasterRowsOnly, AFailedReadLeavesTheDetailEmptyAndTheNextMoveReadsAgain) {
    TestDatabase db;
    Connection& c = db.connection();
    exec(c, "Insert Into Conta1 (Cod, Nome, CdTipo) Values (1, 'Receitas', 2), (2, 'Despesas', 3)");
    exec(c,
         "Insert Into Conta2 (Cod, Nome, CDConta1, CdTipo) Values (1, 'Vendas', 1, 2), "
         "(2, 'Aluguel', 2, 3)");
    Table level1(&c, QStringLiteral("Conta1"));
    Table level2(&c, QStringLiteral("Conta2"));
    level2.setMaster(&level1, QStringLiteral("Cod"), QStringLiteral("CDConta1"));
    level2.setMasterRowsOnly(true);
    level1.open();
    level2.open();
    ASSERT_EQ(columnTexts(level2, QStringLiteral("Nome")), QStringList{u8("Vendas")});

    // Renaming the table makes the next read of the detail fail while the master, in another
    // table, can still move.
    exec(c, "Alter Table Conta2 Rename To Conta2Fora");
    // The error reaches whoever moved the master. The detail must not go on showing Vendas, which
    // belongs to the row before.
    EXPECT_THROW(level1.next(), DataError);
    EXPECT_TRUE(level2.isActive());
    EXPECT_EQ(level2.recordCount(), 0);
    // The detail keeps its fields even though it has no rows, so code that looks them up by name
    // still works.
    EXPECT_GE(level2.fieldIndex(QStringLiteral("Nome")), 0);

    exec(c, "Alter Table Conta2Fora Rename To Conta2");
    level1.prior();
    EXPECT_EQ(columnTexts(level2, QStringLiteral("Nome")), QStringList{u8("Vendas")});
    // Repeats the move that failed, to show that the failure was not remembered as an empty result
    // for that master row.
    level1.next();
    EXPECT_EQ(columnTexts(level2, QStringLiteral("Nome")), QStringList{u8("Aluguel")});
}

// Order items with a calculated amount.
class CalculatedAmount : public ::testing::Test {
  protected:
    void SetUp() override {
        exec(db.connection(),
             "Insert Into PedidoItens (Cod, CdPedido, CdCliente, CdVendedor, CdItem, Qtd, "
             "VrUnitario) Values (1, 12, 7, 3, 57, 2, 100000), (2, 12, 7, 3, 58, 3, 15000), "
             "(3, 12, 7, 3, 59, 1.5, 99900)");
        // The field and its handler are both in place before opening, so the rows have totals from
        // the start.
        items.addCalculatedField(QStringLiteral("Total"), FieldType::Money);
        // Works on the dataset it is given, whose fields stand for the row being calculated. For
        // item 3, 99900 units times 1.5 gives 149850, that is 14.985.
        items.onCalcFields = [this](Dataset& d) {
            ++calcRuns;
            Money unit = d.field(QStringLiteral("VrUnitario")).asMoney();
            d.setCalcValue(QStringLiteral("Total"),
                           Value::money(unit.times(d.field(QStringLiteral("Qtd")).asFloat())));
        };
        items.open();
    }

    // Compares in ten-thousandths, so no rounding for display can hide a difference.
    std::int64_t total() { return items.field(QStringLiteral("Total")).asMoney().units(); }

    TestDatabase db;
    Table items{&db.connection(), QStringLiteral("PedidoItens")};
    // Counts the handler's runs, to show that the totals really come from it.
    int calcRuns = 0;
};

TEST_F(CalculatedAmount, IsComputedForEveryRowAndWhileEditing) {
    std::vector<std::int64_t> totals;
    for (items.first(); !items.eof(); items.next()) totals.push_back(total());
    EXPECT_EQ(totals, (std::vector<std::int64_t>{200000, 45000, 149850}));
    // Reaching the end leaves the table on its last row, whose 14.985 is displayed with two
    // decimals, rounded to 14,99.
    EXPECT_EQ(items.field(QStringLiteral("Total")).displayText(), u8("14,99"));
    EXPECT_GT(calcRuns, 0);

    items.first();
    items.edit();
    items.field(QStringLiteral("Qtd")).setAsFloat(4);
    // The total follows the edit at once, before posting: 4 times 100000 units.
    EXPECT_EQ(total(), 400000);
    items.post();
    EXPECT_EQ(total(), 400000);

    // A calculated value can be set only while the handler runs, so this call from outside is
    // refused.
    EXPECT_NE(errorText([&] { items.setCalcValue(QStringLiteral("Total"), Value()); }), QString());
    // Unlike lookup fields, calculated fields cannot be used in a filter.
    EXPECT_NE(errorText([&] { items.setFilter(QStringLiteral("Total > 1")); }), QString());
}

// After a cancel the calculated value is the stored row's again.
TEST_F(CalculatedAmount, FollowsTheStoredRowAfterCancel) {
    items.edit();
    items.field(QStringLiteral("Qtd")).setAsFloat(4);
    ASSERT_EQ(total(), 400000);
    items.cancel();
    EXPECT_EQ(total(), 200000);

    items.insert();  // a new row at the first position
    // The new row has no quantity or price yet. Null and zero are both accepted, but the total of
    // the row it displaced is not.
    EXPECT_TRUE(items.field(QStringLiteral("Total")).isNull() || total() == 0);
    items.cancel();
    EXPECT_EQ(total(), 200000);
}

// After a filter or a sort the calculated value follows the row now shown at
// each position.
TEST_F(CalculatedAmount, FollowsTheRowShownAfterAFilterOrASort) {
    // Reading the total first matters: a value remembered by position would then be shown again
    // for the next row to take that place.
    ASSERT_EQ(total(), 200000);  // item 1 at the first position
    items.setSort(QStringLiteral("Qtd DESC"));
    // Sorting keeps the current row, so the table has to be moved to the top. Quantities now run
    // 3, 2, 1.5, which puts item 2 there.
    items.first();
    EXPECT_EQ(items.field(QStringLiteral("Cod")).asInteger(), 2);
    EXPECT_EQ(total(), 45000);

    items.setSort(QString());
    // The filter hides item 2, the current row, and leaves item 3 as the only row to show.
    items.setFilter(QStringLiteral("Cod = 3"));
    EXPECT_EQ(total(), 149850);
}

// Runs each case twice, with false and then true, and names the two runs so that a failure tells
// which mode broke.
INSTANTIATE_TEST_SUITE_P(WholeTableOrMasterRows, ChartOfAccounts, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? std::string("MasterRowsOnly")
                                               : std::string("WholeTable");
                         });

}  // namespace
