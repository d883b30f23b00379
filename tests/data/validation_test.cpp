// Checks made when a row is posted: required columns, text lengths and the
// ranges of the integer types. A refused row stays in edit and nothing is
// written.

#include <gtest/gtest.h>

#include "data_test_util.h"
#include "query.h"
#include "table.h"
#include "test_database.h"

using namespace morven;
using namespace morven::test;

namespace {

TEST(PostValidation, ARequiredColumnLeftEmptyIsRefusedNamingIt) {
    TestDatabase db;
    const struct {
        const char* table;
        const char* given;  // a required column that is filled in
        const char* text;
        const char* missing;  // the required column left empty
    } cases[] = {
        {"Cedente", "Contato", "Rita", "Nome"},
        {"Tarefas", "Descricao", "Ligar", "Data"},
        {"Vendedor", "Nome", "Roberto", "NomePedido"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        Table table(&db.connection(), u8(c.table));
        table.open();
        table.append();
        table.field(u8(c.given)).setAsString(u8(c.text));
        const QString error = errorText([&] { table.post(); });
        EXPECT_TRUE(error.contains(u8(c.missing))) << error.toStdString();
        EXPECT_TRUE(error.contains(u8("preenchido"))) << error.toStdString();
        EXPECT_EQ(table.state(), Dataset::State::Insert);
        EXPECT_EQ(rowCount(db.connection(), u8(c.table)), 0);
        table.cancel();
    }

    // An empty text counts as empty.
    Table creditors(&db.connection(), QStringLiteral("Cedente"));
    creditors.open();
    creditors.append();
    creditors.field(QStringLiteral("Nome")).setAsString(QString());
    EXPECT_TRUE(errorText([&] { creditors.post(); }).contains(u8("Nome")));
    creditors.field(QStringLiteral("Nome")).setAsString(u8("Papelaria"));
    creditors.post();
    EXPECT_EQ(rowCount(db.connection(), QStringLiteral("Cedente")), 1);
}

TEST(PostValidation, ValuesOutsideTheColumnTypeAreRefusedOnSave) {
    TestDatabase db;
    const QString fifty(50, QChar(u'ç'));
    const struct {
        const char* table;
        const char* field;
        Value value;
        bool accepted;
    } cases[] = {
        {"FormaPagto", "CdTipo", Value::integer(255), true},
        {"FormaPagto", "CdTipo", Value::integer(256), false},
        {"FormaPagto", "CdTipo", Value::integer(0), true},
        {"FormaPagto", "CdTipo", Value::integer(-1), false},
        {"Clientes", "CdBairro", Value::integer(32767), true},
        {"Clientes", "CdBairro", Value::integer(32768), false},
        {"Clientes", "CdBairro", Value::integer(-32768), true},
        {"Clientes", "CdBairro", Value::integer(-32769), false},
        {"Produtos", "Cod", Value::integer(2147483647), true},
        {"Produtos", "Cod", Value::integer(2147483648LL), false},
        {"Clientes", "Nome", Value::text(fifty), true},
        {"Clientes", "Nome", Value::text(fifty + QLatin1Char('x')), false},
        {"Clientes", "CEP", Value::text(QString(16, QLatin1Char('1'))), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.table) + "." + c.field + " = " + c.value.toText().toStdString());
        Table table(&db.connection(), u8(c.table));
        table.open();
        const std::int64_t before = rowCount(db.connection(), u8(c.table));
        table.append();
        if (QLatin1String(c.field) != QLatin1String("Nome"))
            table.field(QStringLiteral("Nome")).setAsString(u8("Registro"));
        table.field(u8(c.field)).setValue(c.value);
        const QString error = errorText([&] { table.post(); });
        if (c.accepted) {
            EXPECT_EQ(error, QString());
            EXPECT_EQ(table.state(), Dataset::State::Browse);
            EXPECT_EQ(rowCount(db.connection(), u8(c.table)), before + 1);
            EXPECT_TRUE(table.field(u8(c.field)).value().sameAs(c.value));
        } else {
            EXPECT_TRUE(error.contains(u8(c.field))) << error.toStdString();
            EXPECT_EQ(table.state(), Dataset::State::Insert);
            EXPECT_EQ(rowCount(db.connection(), u8(c.table)), before);
            table.cancel();
        }
    }
}

TEST(PostValidation, ARefusedEditStaysInEditUntilCorrected) {
    TestDatabase db;
    exec(db.connection(), "Insert Into Clientes (Cod, Nome, CdBairro) Values (7, 'Maria', 12)");
    Table customers(&db.connection(), QStringLiteral("Clientes"));
    customers.open();
    customers.edit();
    customers.field(QStringLiteral("CdBairro")).setAsInteger(40000);
    const QString error = errorText([&] { customers.post(); });
    EXPECT_TRUE(error.contains(u8("CdBairro"))) << error.toStdString();
    EXPECT_EQ(customers.state(), Dataset::State::Edit);
    EXPECT_EQ(customers.field(QStringLiteral("CdBairro")).asInteger(), 40000);
    EXPECT_EQ(scalarInt(db.connection(), QStringLiteral("Select CdBairro From Clientes")), 12);

    // Moving away is refused the same way and keeps the row in edit.
    EXPECT_NE(errorText([&] { customers.next(); }), QString());
    EXPECT_EQ(customers.state(), Dataset::State::Edit);

    customers.field(QStringLiteral("CdBairro")).setAsInteger(300);
    customers.post();
    EXPECT_EQ(scalarInt(db.connection(), QStringLiteral("Select CdBairro From Clientes")), 300);
}

TEST(PostValidation, TypedTextMustFitTheFieldType) {
    TestDatabase db;
    Table customers(&db.connection(), QStringLiteral("Clientes"));
    customers.open();
    customers.append();
    const struct {
        const char* field;
        const char* text;
        bool accepted;
    } cases[] = {
        {"CdBairro", "12", true},
        {"CdBairro", "abc", false},
        {"CdBairro", "1,5", false},
        {"DataCadastro", "05/03/2024", true},
        {"DataCadastro", "31/02/2024", false},
        {"Ativo", "Sim", true},
        {"Ativo", "Não", true},
        {"Ativo", "não", true},
        {"Ativo", "talvez", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " <- " + c.text);
        const QString error =
            errorText([&] { customers.field(u8(c.field)).setAsString(u8(c.text)); });
        if (c.accepted) {
            EXPECT_EQ(error, QString());
        } else {
            EXPECT_TRUE(error.contains(u8(c.field))) << error.toStdString();
        }
    }
    customers.cancel();
}

// A stored cell is read as its field's type or not at all: the dataset does
// not open, and the message names the field and shows the cell.
TEST(CellReading, ACellThatIsNotOfItsFieldsTypeIsAnErrorNamingTheField) {
    const struct {
        const char* column;
        const char* value;  // SQL
        const char* shown;
    } cases[] = {
        {"VrVenda", "'doze reais'", "doze reais"},
        {"DataUltCp", "'2024-02-30 10:00:00'", "2024-02-30 10:00:00"},
        {"Cod", "1.5", "1.5"},
        {"QtdEstoque", "'muito'", "muito"},
    };
    TestDatabase db;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        exec(db.connection(), "Delete From Produtos");
        db->execute(QStringLiteral("Insert Into Produtos (Nome, %1) Values ('Caneta', %2)")
                        .arg(QLatin1String(c.column), QLatin1String(c.value)));
        Table products(&db.connection(), QStringLiteral("Produtos"));
        const QString error = errorText([&] { products.open(); });
        EXPECT_TRUE(error.contains(QStringLiteral("'%1'").arg(QLatin1String(c.column))))
            << error.toStdString();
        EXPECT_TRUE(error.contains(u8(c.shown))) << error.toStdString();
        EXPECT_FALSE(products.isActive());
    }

    // A whole number of a type too narrow for it is no integer of that type.
    Query big(&db.connection(), {u8("Select 3000000000 As Total")});
    big.setFieldType(QStringLiteral("Total"), FieldType::Integer);
    EXPECT_TRUE(errorText([&] { big.open(); }).contains(QStringLiteral("'Total'")));
}

}  // namespace
