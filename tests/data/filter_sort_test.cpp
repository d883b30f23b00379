// Filter texts and sort orders worked out on a dataset's snapshot.

#include <gtest/gtest.h>

#include "data_test_util.h"
#include "query.h"
#include "table.h"
#include "test_database.h"

using namespace morven;
using namespace morven::test;

namespace {

using Keys = std::vector<std::int64_t>;

// Five orders covering flags never set, empty and null texts, accents,
// midnight and late-evening dates and money with four decimals.
class OrderFilter : public ::testing::Test {
  protected:
    // The table opens last because it works on a snapshot, and the five rows have to be stored
    // before that is taken.
    void SetUp() override {
        Connection& c = db.connection();
        // VrTotal is written here in ten-thousandths: 135000 is the 13.5 of the filters below,
        // 129870 is 12.987 and 12345600 is 1234.56.
        exec(c,
             "Insert Into Pedido (Cod, CdCliente, CdVendedor, Data, VrTotal, Concluido, Pago, "
             "LocalEntrega, Contato) Values "
             "(1, 7, 3, #3/1/2024 10:00#, 100000, True, False, 'Loja', 'José'), "
             "(2, 7, 3, #3/5/2024#, 135000, True, True, Null, 'Jose'), "
             "(3, 7, 3, #3/5/2024 18:30#, 129870, False, False, 'Rua das Flores', 'ÁBACO'), "
             "(4, 7, 3, #4/4/2024 23:59:59#, 12345600, True, False, 'rua B', Null)");
        // This row needs its own statement because its column list leaves out Concluido and Pago,
        // which is what makes the flags never set. Its LocalEntrega is empty text where order 2
        // has Null, so the cases can tell the two apart.
        exec(c,
             "Insert Into Pedido (Cod, CdCliente, CdVendedor, Data, VrTotal, LocalEntrega, "
             "Contato) Values (5, 7, 3, #4/5/2024#, 0, '', 'abacate')");
        orders.open();
    }

    // Returns the Cod of the rows that pass the filter, in the order shown. Checks of the current
    // row made after it count on this reading leaving that row where it was.
    Keys keys() { return columnInts(orders, QStringLiteral("Cod")); }

    // Declared before the table, which holds a pointer to its connection: members are destroyed in
    // reverse, so the table goes first.
    TestDatabase db;
    Table orders{&db.connection(), QStringLiteral("Pedido")};
};

TEST_F(OrderFilter, SelectsTheRowsOfEachCondition) {
    // Date literals are month first, so #04/05/2024# is 5 April: it leaves order 5 out and keeps
    // order 4, one second before midnight. A literal without a time means midnight exactly, so
    // "Data = #3/5/2024#" finds order 2 but not order 3 at 18:30. Text ignores case but not
    // accents: 'JOSÉ' finds José and not Jose. "and" binds tighter than "or": without parentheses
    // order 1 passes alone, and with them neither order does, as both are unpaid.
    const struct {
        // In LIKE, both % and * stand for a run of characters and _ for a single one, so 'R_a B'
        // finds "rua B". "= Null" selects the same row as IS NULL, while "= ''" finds just the
        // empty text of order 5.
        const char* filter;
        Keys expected;
    } cases[] = {
        {"Concluido = True and Pago = False", {1, 4}},
        {"Concluido = False", {3, 5}},  // order 5 never set it
        {"Pago = False", {1, 3, 4, 5}},
        {"Cod >1", {2, 3, 4, 5}},
        {"cod > 1 AND pago = false", {3, 4, 5}},
        {"[Cod] = 2", {2}},
        {"Cod <> 3", {1, 2, 4, 5}},
        {"Cod IN (1, 3, 5)", {1, 3, 5}},
        {"Cod NOT IN (1,3,5)", {2, 4}},
        {"Cod BETWEEN 2 AND 4", {2, 3, 4}},
        {"LocalEntrega LIKE 'rua%'", {3, 4}},
        {"LocalEntrega LIKE '*flores'", {3}},
        {"LocalEntrega LIKE 'R_a B'", {4}},
        {"LocalEntrega IS NULL", {2}},
        {"LocalEntrega IS NOT NULL", {1, 3, 4, 5}},
        {"LocalEntrega = Null", {2}},
        {"LocalEntrega = ''", {5}},
        {"Contato = 'JOSÉ'", {1}},
        {"Contato = 'jose'", {2}},
        {"Contato IN ('abacate', 'JOSE')", {2, 5}},
        {"Contato < 'b'", {3, 5}},
        {"Data >= #3/5/2024#", {2, 3, 4, 5}},
        {"Data >= #03/05/2024# and Data < #04/05/2024#", {2, 3, 4}},
        {"Data = #3/5/2024#", {2}},
        {"Data BETWEEN #3/1/2024# AND #3/31/2024#", {1, 2, 3}},
        {"Data > #3/5/2024 18:00#", {3, 4, 5}},
        {"VrTotal > 13.5", {4}},
        {"VrTotal >= 13.50", {2, 4}},
        {"VrTotal = 12.987", {3}},
        {"VrTotal < 10", {5}},
        {"VrTotal BETWEEN 10 AND 13.5", {1, 2, 3}},
        {"VrTotal > -1", {1, 2, 3, 4, 5}},
        {"(Cod = 1 or Cod = 3) and Pago = True", {}},
        {"Cod = 1 or Cod = 3 and Pago = True", {1}},
        {"not Concluido = True", {3, 5}},
        {"NOT (Cod > 2 or Pago = True)", {1}},
        {"Pago = True or Pago = False", {1, 2, 3, 4, 5}},
        {"Cod < 99999999999999999999", {1, 2, 3, 4, 5}},  // beyond any integer column
        {"Cod > -99999999999999999999 and Cod <> 99999999999999999999", {1, 2, 3, 4, 5}},
        {"Cod IN (99999999999999999999, 2)", {2}},
    };
    // The filters go one after another onto the same open table, so each must fully replace the
    // one before it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.filter);
        orders.setFilter(u8(c.filter));
        EXPECT_EQ(keys(), c.expected);
        // The text comes back exactly as given, spacing and case included, not rebuilt from the
        // parsed condition.
        EXPECT_EQ(orders.filter(), u8(c.filter));
    }
    // A null string removes the filter. The last case left order 2 alone, so getting five rows
    // back shows that filtering hides rows of the snapshot without dropping them.
    orders.setFilter(QString());
    EXPECT_EQ(keys(), (Keys{1, 2, 3, 4, 5}));
}

// A negated condition leaves rows with an empty value out, as the same
// condition in a query (and "<>" in a filter) does.
TEST_F(OrderFilter, NegatedConditionsTreatEmptyValuesAsTheEngineDoes) {
    // Order 4 has no Contato and order 2 no LocalEntrega. Comparing with null gives unknown, and
    // NOT keeps it unknown, so "NOT Contato = 'José'" drops order 4. The last condition differs:
    // for order 4, "Cod = 1" is false, which settles the "and" as false whatever Contato holds,
    // and NOT then lets the row pass.
    for (const char* condition :
         {"Contato <> 'José'", "NOT Contato = 'José'", "LocalEntrega NOT LIKE 'rua%'",
          "NOT (LocalEntrega LIKE 'rua%')", "Contato NOT IN ('José', 'Jose')",
          "NOT (Contato = 'José' and Cod = 1)"}) {
        SCOPED_TRACE(condition);
        orders.setFilter(u8(condition));
        // The expected keys come from running the same condition in the database, not from a list
        // written by hand. The query orders by Cod so that both lists can be compared item by
        // item.
        Query engine(&db.connection(),
                     {u8("Select Cod From Pedido Where ") + u8(condition), u8("Order by Cod")});
        engine.open();
        EXPECT_EQ(keys(), columnInts(engine, QStringLiteral("Cod")));
    }
}

// The fixture's own table is already open, so a second one on the same rows is needed to set the
// filter first.
TEST_F(OrderFilter, AFilterSetBeforeOpeningAppliesWhenOpened) {
    Table other(&db.connection(), QStringLiteral("Pedido"));
    other.setFilter(QStringLiteral("Concluido = True and Pago = False"));
    other.open();
    EXPECT_EQ(columnInts(other, QStringLiteral("Cod")), (Keys{1, 4}));
}

TEST_F(OrderFilter, AnUnparseableFilterIsAnErrorAndChangesNothing) {
    const QString kept = QStringLiteral("Concluido = True and Pago = False");
    orders.setFilter(kept);
    // Moves to the second row shown, so that a failed filter which sent the table back to its
    // first row would be noticed.
    orders.next();
    ASSERT_EQ(orders.field(QStringLiteral("Cod")).asInteger(), 4);

    // These fail for different reasons: broken grammar, a flag with no comparison, an impossible
    // date (month 13), a date not written with slashes, text compared with a number, and a field
    // the table lacks.
    const char* bad[] = {
        "Cod >",
        "Cod = = 1",
        "(Cod = 1",
        "Cod = 1)",
        "Contato = 'abc",
        "Contato LIKE 5",
        "Cod 1",
        "and Cod = 1",
        "Cod = 1 and",
        "Cod = 1 xor Cod = 2",
        "Cod = 1;",
        "Concluido = Sim",
        "Concluido",
        "Cod IS 1",
        "Cod NOT = 1",
        "Cod IN ()",
        "Cod IN (1,",
        "Cod BETWEEN 1",
        "Data = #13/45/2024#",
        "Data = #2024-03-05#",
        "Data = #3/5/2024",
        "Cod = 'abc'",
        "Inexistente = 1",
    };
    // Nothing is reset between the texts, so each pass also shows that the failure before it left
    // the filter, the rows and the current row alone.
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        const QString error = errorText([&] { orders.setFilter(u8(text)); });
        EXPECT_TRUE(error.contains(u8("Filtro inválido"))) << error.toStdString();
        EXPECT_EQ(orders.filter(), kept);
        EXPECT_EQ(keys(), (Keys{1, 4}));
        EXPECT_EQ(orders.field(QStringLiteral("Cod")).asInteger(), 4);
    }
    // For an unknown field the message must also name it.
    EXPECT_TRUE(
        errorText([&] { orders.setFilter(u8("Inexistente = 1")); }).contains(u8("Inexistente")));
}

// A closed table can refuse only what is wrong in the text itself. Whether a field exists is
// settled on opening, so "Inexistente = 1" is accepted first and fails later.
TEST_F(OrderFilter, AFilterOnAClosedTableIsCheckedOnParseAndOnOpen) {
    Table other(&db.connection(), QStringLiteral("Pedido"));
    EXPECT_NE(errorText([&] { other.setFilter(u8("Cod >")); }), QString());
    // The refused text is not kept, so the filter is still empty.
    EXPECT_EQ(other.filter(), QString());

    other.setFilter(u8("Inexistente = 1"));
    EXPECT_TRUE(errorText([&] { other.open(); }).contains(u8("Inexistente")));
    // The failed opening must not leave the table half open.
    EXPECT_FALSE(other.isActive());
}

TEST(TaskFilter, ARowWithTheFlagNeverSetPassesAndLeavesWhenSavedAsDone) {
    TestDatabase db;
    // Only the second task passes "Realizado = False", hence the count of 1 after opening.
    exec(
        db.connection(),
        "Insert Into Tarefas (Data, Descricao, Realizado) Values (#3/10/2024#, 'Pagar luz', True), "
        "(#3/15/2024 9:00#, 'Ligar para o contador', False)");
    Table tasks(&db.connection(), QStringLiteral("Tarefas"));
    tasks.setSort(QStringLiteral("Data"));
    tasks.setFilter(QStringLiteral("Realizado = False"));
    tasks.open();
    ASSERT_EQ(tasks.recordCount(), 1);

    tasks.append();
    // Text set on a date field is day first, unlike the month-first literals of filters and SQL.
    tasks.field(QStringLiteral("Data")).setAsString(u8("16/03/2024 10:00"));
    tasks.field(QStringLiteral("Descricao")).setAsString(u8("Conferir estoque"));
    tasks.post();
    EXPECT_EQ(tasks.recordCount(), 2);
    EXPECT_FALSE(tasks.field(QStringLiteral("Realizado")).asBoolean());

    // The posted row is still the current one, so this edits the new task and not the one loaded
    // at first.
    tasks.edit();
    tasks.field(QStringLiteral("Realizado")).setAsBoolean(true);
    tasks.post();
    EXPECT_EQ(tasks.recordCount(), 1);
    EXPECT_EQ(columnTexts(tasks, QStringLiteral("Descricao")),
              QStringList{u8("Ligar para o contador")});
    // All three tasks are still stored: posting a row that no longer passes the filter only takes
    // it out of view.
    EXPECT_EQ(rowCount(db.connection(), QStringLiteral("Tarefas")), 3);
}

// Customers whose names mix case and accents.
class CustomerSort : public ::testing::Test {
  protected:
    // The table stays closed here so that each test can set its sort before opening. Two customers
    // have no CdBairro, three have 1 and three have 2, which gives the second sort field ties to
    // settle.
    void SetUp() override {
        exec(db.connection(),
             "Insert Into Clientes (Nome, CdBairro) Values ('Bahia', 1), ('abacaxi', 1), "
             "('Ábaco', Null), ('abacate', 2), ('zebra', 2), ('Zé', 1), ('cedro', Null), "
             "('Çedilha', 2)");
    }
    QStringList names(const Dataset& ds) { return columnTexts(ds, QStringLiteral("Nome")); }

    TestDatabase db;
    Table customers{&db.connection(), QStringLiteral("Clientes")};
};

// Case-insensitive, accented letters next to their base letter: the accent
// only decides between words that are otherwise the same.
const QStringList kByName{u8("abacate"), u8("abacaxi"), u8("Ábaco"), u8("Bahia"),
                          u8("Çedilha"), u8("cedro"),   u8("Zé"),    u8("zebra")};

TEST_F(CustomerSort, OneFieldAscendingAndDescending) {
    customers.setSort(QStringLiteral("Nome"));
    customers.open();
    EXPECT_EQ(names(customers), kByName);

    // A plain reversal is the right expectation only because no two names compare as equal.
    QStringList reversed(kByName.rbegin(), kByName.rend());
    customers.setSort(QStringLiteral("Nome DESC"));
    EXPECT_EQ(names(customers), reversed);
}

TEST_F(CustomerSort, TwoFieldsWithEmptyValuesFirst) {
    customers.setSort(QStringLiteral("CdBairro, Nome"));
    customers.open();
    EXPECT_EQ(names(customers), (QStringList{u8("Ábaco"), u8("cedro"), u8("abacaxi"), u8("Bahia"),
                                             u8("Zé"), u8("abacate"), u8("Çedilha"), u8("zebra")}));

    // DESC belongs to the one field it follows: the groups now run 2, 1, empty, while the names
    // inside each still ascend.
    customers.setSort(QStringLiteral("CdBairro DESC, Nome"));
    EXPECT_EQ(names(customers),
              (QStringList{u8("abacate"), u8("Çedilha"), u8("zebra"), u8("abacaxi"), u8("Bahia"),
                           u8("Zé"), u8("Ábaco"), u8("cedro")}));
}

// Rows sorted in memory and rows ordered by a query must agree, or the same list would change
// order depending on how it was read.
TEST_F(CustomerSort, TheEngineOrdersTextTheSameWay) {
    Query q(&db.connection(), {u8("Select Nome"), u8("From Clientes"), u8("Order by Nome")});
    q.open();
    EXPECT_EQ(names(q), kByName);
}

TEST_F(CustomerSort, ChangingTheSortKeepsTheCurrentRowAndAnUnknownFieldChangesNothing) {
    customers.setSort(QStringLiteral("Nome"));
    customers.open();
    // Locating ignores case too: "CEDRO" finds the row stored as "cedro".
    ASSERT_TRUE(customers.locate(QStringLiteral("Nome"), Value::text(u8("CEDRO"))));
    customers.setSort(QStringLiteral("Nome DESC"));
    EXPECT_EQ(customers.field(QStringLiteral("Nome")).asString(), u8("cedro"));

    // The unknown field must be refused before anything changes, so the old sort and the current
    // row both survive.
    EXPECT_NE(errorText([&] { customers.setSort(QStringLiteral("Sobrenome")); }), QString());
    EXPECT_EQ(customers.sort(), QStringLiteral("Nome DESC"));
    EXPECT_EQ(customers.field(QStringLiteral("Nome")).asString(), u8("cedro"));
}

TEST_F(CustomerSort, APostedRowTakesItsPlaceInTheSortOrder) {
    customers.setSort(QStringLiteral("Nome"));
    customers.open();
    customers.last();
    customers.insert();  // starts before the last row
    customers.field(QStringLiteral("Nome")).setAsString(u8("Bela Vista"));
    customers.post();
    EXPECT_EQ(customers.field(QStringLiteral("Nome")).asString(), u8("Bela Vista"));
    // Record numbers start at 1: abacate, abacaxi, Ábaco and Bahia take 1 to 4.
    EXPECT_EQ(customers.recNo(), 5);  // after "Bahia"

    customers.first();
    customers.edit();
    customers.field(QStringLiteral("Nome")).setAsString(u8("Xadrez"));
    customers.post();
    // The renamed row was the first, so the six others that sort before "Xadrez" each move up one
    // and it lands on 7. The mid() below counts from 0, hence its 6.
    EXPECT_EQ(customers.recNo(), 7);  // before "Zé" and "zebra"
    EXPECT_EQ(names(customers).mid(6, 3), (QStringList{u8("Xadrez"), u8("Zé"), u8("zebra")}));
}

}  // namespace
