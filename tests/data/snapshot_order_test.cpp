// The ORDER BY of a query worked out on its snapshot: the same rows in the
// same order as the engine gives them.

#include <gtest/gtest.h>

#include "data_test_util.h"
#include "order_clause.h"
#include "query.h"
#include "test_database.h"

using namespace morven;
using namespace morven::test;

namespace {

TEST(OrderClauseSplit, OnlyPlainColumnsAtTheEndAreSplitOff) {
    const struct {
        const char* sql;
        const char* statement;  // nullptr: left to the engine
        const char* sortFields;
    } cases[] = {
        {"Select *\nFrom Produtos\nWhere Reg > 0\nOrder by Nome",
         "Select *\nFrom Produtos\nWhere "
         "Reg > 0\n",
         "Nome"},
        {"Select * From Caixa Where Ok = False ORDER  BY Data desc, Cod;",
         "Select * From Caixa Where Ok = False ", "Data DESC, Cod"},
        {"Select * From Pedido Where Contato = 'order by Nome' Order by Cod Asc",
         "Select * From Pedido Where Contato = 'order by Nome' ", "Cod"},
        {"Select * From (Select * From Produtos Order by Nome) Where Reg > 0", nullptr, nullptr},
        {"Select * From Produtos Order by Nome Limit 10", nullptr, nullptr},
        {"Select * From Produtos Order by Nome Collate Nocase", nullptr, nullptr},
        {"Select * From Produtos Order by 2", nullptr, nullptr},
        {"Select * From Produtos p Order by p.Nome", nullptr, nullptr},
        {"Select * From Produtos Order by Upper(Nome)", nullptr, nullptr},
        {"Select Nome From Produtos Union Select Nome From Cedente Order by Nome", nullptr,
         nullptr},
        {"Select * From Produtos -- comentário\nOrder by Nome", nullptr, nullptr},
        {"Select * From Produtos Where Nome = 'sem fim", nullptr, nullptr},
        {"Select * From Produtos", nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        const auto clause = splitOrderClause(QString::fromUtf8(c.sql));
        ASSERT_EQ(clause.has_value(), c.statement != nullptr);
        if (!clause) continue;
        EXPECT_EQ(clause->statement, QString::fromUtf8(c.statement));
        EXPECT_EQ(clause->sortFields, QString::fromUtf8(c.sortFields));
    }
}

// Customers with names in every case and accent, ties, empty names and
// codes. The queries read more columns than the name index holds, so that the
// engine would read the table through that index.
class SnapshotOrder : public ::testing::Test {
  protected:
    void SetUp() override {
        exec(db.connection(),
             "Insert Into Clientes (Nome, CdBairro, DataCadastro, Email) Values "
             "('Bahia', 2, #3/1/2024#, 'b'), ('ábaco', 1, Null, Null), ('abacate', Null, "
             "#1/1/2020#, 'x'), ('Abacaxi', 3, #3/1/2024 10:00#, 'a'), ('José', 1, #2/2/2022#, "
             "Null), ('Jose', 2, Null, 'c'), ('JOSÉ DA SILVA', 1, #2/2/2022#, 'c'), ('jose', 1, "
             "#5/5/2023#, 'c'), ('Zé', Null, Null, Null), ('Çedilha', 2, #1/1/2021#, 'z'), "
             "('cedro', 2, #1/1/2021#, 'z'), ('Bahia', 1, Null, 'a')");
        exec(db.connection(), "Insert Into Clientes (Nome, CdBairro) Values (Null, 4), ('', 4)");
    }

    // The rows as the engine orders them, read without a dataset.
    QStringList engineOrder(const QString& sql) {
        QStringList out;
        auto st = db->prepare(sql);
        while (st->step()) out << QString::number(st->cellInt(0));
        return out;
    }

    TestDatabase db;
};

TEST_F(SnapshotOrder, AQueryOrderedByTextShowsTheEnginesOrder) {
    const char* orders[] = {
        "Nome",        "Nome DESC",       "Nome, CdBairro",          "Nome DESC, CdBairro DESC",
        "Email, Nome", "Email DESC, Cod", "Nome, DataCadastro DESC",
    };
    for (const char* order : orders) {
        SCOPED_TRACE(order);
        const QString select = QStringLiteral(
                                   "Select Cod, Nome, CdBairro, DataCadastro, Email "
                                   "From Clientes Where Cod > 0 Order by ") +
                               QString::fromLatin1(order);
        // Rows the order cannot tell apart may come in any order: the key
        // breaks the ties on both sides.
        Query q(&db.connection(), {select + QStringLiteral(", Cod")});
        q.open();
        QStringList shown;
        for (std::int64_t cod : columnInts(q, QStringLiteral("Cod"))) shown << QString::number(cod);
        EXPECT_EQ(shown, engineOrder(select + QStringLiteral(", Cod")));
    }
}

TEST_F(SnapshotOrder, AnOrderTheSnapshotCannotTakeStaysWithTheEngine) {
    // By a column not in the result, by an alias of another column, by a
    // number: the engine's order, and nothing is lost.
    const char* selects[] = {
        "Select Cod From Clientes Order by Nome, Cod",
        "Select Cod, CdBairro as Nome From Clientes Order by Nome, Cod",
        "Select Cod, Nome From Clientes Order by 2, 1",
    };
    for (const char* select : selects) {
        SCOPED_TRACE(select);
        Query q(&db.connection(), {QString::fromLatin1(select)});
        q.open();
        QStringList shown;
        for (std::int64_t cod : columnInts(q, QStringLiteral("Cod"))) shown << QString::number(cod);
        EXPECT_EQ(shown, engineOrder(QString::fromLatin1(select)));
    }
}

TEST_F(SnapshotOrder, ARowPostedAfterwardsStaysWhereItWasAndReopeningOrdersIt) {
    Query q(&db.connection(), {QStringLiteral("Select *"), QStringLiteral("From Clientes"),
                               QStringLiteral("Order by Nome")});
    q.open();
    q.last();
    q.edit();
    q.field(QStringLiteral("Nome")).setAsString(QStringLiteral("Aaron"));
    q.post();
    EXPECT_EQ(q.recNo(), q.recordCount());  // the query's order is not a dataset sort
    q.close();
    q.open();
    EXPECT_EQ(q.field(QStringLiteral("Nome")).asString(), QString());  // the null name first
    q.next();
    q.next();
    EXPECT_EQ(q.field(QStringLiteral("Nome")).asString(), QStringLiteral("Aaron"));
}

}  // namespace
