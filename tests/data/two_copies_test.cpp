// Two running copies of the program on one database file: a row is written
// only while it still holds what its copy read, and a unique code is stored
// once.

#include <gtest/gtest.h>

#include <memory>

#include "data_test_util.h"
#include "database.h"
#include "dialect.h"
#include "schema.h"
#include "table.h"
#include "test_database.h"

using namespace morven;
using namespace morven::test;

namespace {

const QString kChangedElsewhere =
    u8("Este registro foi alterado por outro usuário. Os dados foram recarregados.");

// The conflict a post or remove throws; fails the test when there is none.
template <class Fn>
DataError conflictOf(Fn&& fn) {
    try {
        fn();
    } catch (const DataError& e) {
        return e;
    }
    ADD_FAILURE() << "nothing was refused";
    return DataError(QString());
}

// One customer, open in this copy and in another one.
class TwoCopies : public ::testing::Test {
  protected:
    void SetUp() override {
        exec(db.connection(),
             "Insert Into Clientes (Cod, Nome, Endereco, Fone) Values (1, 'Ana', 'Rua A, 10', "
             "'1111')");
        other = db.openAnother();
        theirs = std::make_unique<Table>(other.get(), QStringLiteral("Clientes"));
        mine.open();
        theirs->open();
    }

    static void set(Table& t, const char* field, const char* text) {
        t.edit();
        t.field(QString::fromLatin1(field)).setAsString(u8(text));
    }
    QString stored(const char* column) {
        return scalarText(
            db.connection(),
            QStringLiteral("Select %1 From Clientes Where Cod = 1").arg(QLatin1String(column)));
    }

    TestDatabase db;
    std::unique_ptr<Connection> other;
    Table mine{&db.connection(), QStringLiteral("Clientes")};
    std::unique_ptr<Table> theirs;
};

TEST_F(TwoCopies, TheSecondSaveOfARowIsRefusedAndShowsTheFirstOnesValues) {
    set(mine, "Endereco", "Rua B, 20");
    set(*theirs, "Endereco", "Rua C, 30");
    theirs->post();

    const DataError e = conflictOf([&] { mine.post(); });
    EXPECT_EQ(e.fullText(), kChangedElsewhere);
    EXPECT_EQ(e.kind(), DataError::Kind::Conflict);
    EXPECT_EQ(mine.state(), Dataset::State::Browse);
    EXPECT_EQ(mine.recordCount(), 1);
    EXPECT_EQ(mine.field(QStringLiteral("Endereco")).asString(), u8("Rua C, 30"));
    EXPECT_EQ(stored("Endereco"), u8("Rua C, 30"));

    // Saved again over what is now shown, it is stored.
    set(mine, "Endereco", "Rua B, 20");
    mine.post();
    EXPECT_EQ(stored("Endereco"), u8("Rua B, 20"));
}

TEST_F(TwoCopies, ASaveOfARowTheOtherCopyDeletedIsRefusedAndTheRowLeavesTheView) {
    theirs->remove();
    set(mine, "Fone", "2222");
    EXPECT_EQ(conflictOf([&] { mine.post(); }).fullText(), kChangedElsewhere);
    EXPECT_EQ(mine.state(), Dataset::State::Browse);
    EXPECT_EQ(mine.recordCount(), 0);
    EXPECT_TRUE(mine.eof());
    EXPECT_EQ(rowCount(db.connection(), QStringLiteral("Clientes")), 0);
}

TEST_F(TwoCopies, ASaveOfAnotherFieldKeepsTheOtherCopysChange) {
    set(*theirs, "Fone", "2222");
    theirs->post();
    set(mine, "Endereco", "Rua B, 20");
    mine.post();
    EXPECT_EQ(stored("Endereco"), u8("Rua B, 20"));
    EXPECT_EQ(stored("Fone"), u8("2222"));
}

TEST_F(TwoCopies, ADeleteOfARowTheOtherCopyChangedIsRefusedUntilItIsSeen) {
    set(*theirs, "Nome", "Ana Maria");
    theirs->post();
    EXPECT_EQ(conflictOf([&] { mine.remove(); }).fullText(), kChangedElsewhere);
    EXPECT_EQ(mine.field(QStringLiteral("Nome")).asString(), u8("Ana Maria"));
    EXPECT_EQ(rowCount(db.connection(), QStringLiteral("Clientes")), 1);

    mine.remove();
    EXPECT_EQ(rowCount(db.connection(), QStringLiteral("Clientes")), 0);
}

TEST_F(TwoCopies, ARefusedRowRunsThePostErrorHandlerWhichMayUseItsOwnWords) {
    set(*theirs, "Fone", "2222");
    theirs->post();
    mine.onPostError = [](Dataset&, const DataError& e) {
        if (e.kind() == DataError::Kind::Conflict) throw DataError(u8("Cliente alterado."));
    };
    set(mine, "Fone", "3333");
    EXPECT_EQ(errorText([&] { mine.post(); }), u8("Cliente alterado."));
    EXPECT_EQ(mine.field(QStringLiteral("Fone")).asString(), u8("2222"));
}

// A field is compared with the stored cell as it was read: a change another
// copy made is seen, and a value that reads back the same never is.
TEST(CheckedWrites, ValuesAreComparedAsTheyWereRead) {
    const struct {
        const char* column;
        const char* initial;  // SQL of the stored value
        const char* theirs;   // SQL of the other copy's value; null: untouched
        Value mine;
        bool refused;
    } cases[] = {
        {"Nome", "'caneta azul'", "'Caneta Azul'", Value::text(u8("Caneta")), true},
        {"Nome", "'Lápis nº 2'", nullptr, Value::text(u8("Lápis nº 3")), false},
        {"Unid", "null", "'UN'", Value::text(u8("CX")), true},
        {"Unid", "'UN'", "null", Value::text(u8("CX")), true},
        {"Unid", "null", nullptr, Value::text(u8("CX")), false},
        {"VrVenda", "129870", "129871", Value::money(Money::fromUnits(10000)), true},
        {"VrVenda", "null", "0", Value::money(Money::fromUnits(10000)), true},
        {"VrVenda", "129870", nullptr, Value::money(Money::fromUnits(10000)), false},
        // Written by arithmetic: a fraction of a unit, read as the nearest one.
        {"VrVenda", "25002.5", nullptr, Value::money(Money::fromUnits(10000)), false},
        {"QtdEstoque", "1.0 / 3", nullptr, Value::real(2), false},
        {"QtdEstoque", "2.5", "2.5000001", Value::real(2), true},
        {"DataUltCp", "'2024-03-05 14:30:00'", nullptr, Value::text(u8("06/03/2024")), false},
        {"DataUltCp", "'2024-03-05 14:30:00'", "'2024-03-05 14:30:01'",
         Value::text(u8("06/03/2024")), true},
        // Any cell other than 0 reads as yes.
        {"Ativo", "-1", nullptr, Value::boolean(false), false},
        {"Ativo", "0", "1", Value::boolean(true), true},
    };
    TestDatabase db;
    auto other = db.openAnother();
    exec(db.connection(), "Insert Into Produtos (Reg, Nome) Values (1, 'Produto')");
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.column) + " " + c.initial + " → " +
                     (c.theirs ? c.theirs : "(untouched)"));
        const QString column = QString::fromLatin1(c.column);
        auto update = [&](Connection& conn, const char* value) {
            conn.execute(QStringLiteral("Update Produtos Set %1 = %2 Where Reg = 1")
                             .arg(column, QString::fromUtf8(value)));
        };
        update(db.connection(), c.initial);
        Table mine(&db.connection(), QStringLiteral("Produtos"));
        mine.open();
        if (c.theirs) update(*other, c.theirs);
        const Value theirs =
            other->scalar(QStringLiteral("Select %1 From Produtos Where Reg = 1").arg(column));

        mine.edit();
        mine.field(column).setValue(c.mine);
        const QString error = errorText([&] { mine.post(); });
        if (c.refused) {
            EXPECT_EQ(error, kChangedElsewhere);
            EXPECT_TRUE(
                other->scalar(QStringLiteral("Select %1 From Produtos Where Reg = 1").arg(column))
                    .sameAs(theirs));
        } else {
            EXPECT_EQ(error, QString());
        }
        EXPECT_EQ(mine.state(), Dataset::State::Browse);
    }
}

TEST(UniqueCodes, TwoCopiesCannotStoreOneProductCode) {
    TestDatabase db;
    auto other = db.openAnother();
    Table theirs(other.get(), QStringLiteral("Produtos"));
    Table mine(&db.connection(), QStringLiteral("Produtos"));
    theirs.open();
    mine.open();
    auto add = [](Table& t, const Value& cod, const char* name) {
        t.append();
        t.field(QStringLiteral("Cod")).setValue(cod);
        t.field(QStringLiteral("Nome")).setAsString(u8(name));
        t.post();
    };
    add(theirs, Value::integer(70), "Martelo");
    try {
        add(mine, Value::integer(70), "Marreta");
        ADD_FAILURE() << "a second product with code 70 was stored";
    } catch (const DataError& e) {
        EXPECT_TRUE(e.isDuplicateOf(QStringLiteral("Produtos"), QStringLiteral("Cod")))
            << e.fullText().toStdString();
        EXPECT_TRUE(e.message().contains(QStringLiteral("'Cod'"))) << e.fullText().toStdString();
    }
    EXPECT_EQ(mine.state(), Dataset::State::Insert);
    mine.field(QStringLiteral("Cod")).setAsInteger(71);
    mine.post();

    // Products without a code are not duplicates of each other.
    add(mine, Value(), "Brinde");
    add(theirs, Value(), "Amostra");
    EXPECT_EQ(rowCount(db.connection(), QStringLiteral("Produtos")), 4);
}

TEST(UniqueCodes, AnOlderDatabaseOpensWithDuplicatesAndGetsTheIndexOnceTheyAreGone) {
    TestDatabase db;
    {
        // As the previous version of the program left it.
        Connection& c = db.connection();
        c.executeNative(c.dialect().dropIndexSql(QStringLiteral("uxProdutos_Cod")));
        c.setSchemaVersion(1);
        exec(c,
             "Insert Into Produtos (Reg, Cod, Nome) Values (1, 7, 'Martelo'), (2, 7, 'Marreta')");
        c.close();
    }
    auto reopen = [&] { return Database::open(db.settings(), false); };
    auto sameCode = [](Connection& c, int reg) {
        return errorText([&] {
            c.execute(
                QStringLiteral("Insert Into Produtos (Reg, Cod, Nome) Values (%1, 7, 'Outro')")
                    .arg(reg));
        });
    };

    auto old = reopen();
    EXPECT_EQ(old->schemaVersion(), 1);
    EXPECT_EQ(rowCount(*old, QStringLiteral("Produtos")), 2);
    EXPECT_EQ(sameCode(*old, 3), QString());  // not guarded yet
    exec(*old, "Update Produtos Set Cod = Reg Where Reg > 1");
    old->close();

    auto upgraded = reopen();
    EXPECT_EQ(upgraded->schemaVersion(), Schema::kVersion);
    EXPECT_NE(sameCode(*upgraded, 4), QString());
    // Login names compare exactly, as the login does.
    exec(*upgraded, "Insert Into LoginAcesso (Usuario) Values ('vendas'), ('Vendas')");
    EXPECT_NE(
        errorText([&] { exec(*upgraded, "Insert Into LoginAcesso (Usuario) Values ('vendas')"); }),
        QString());
}

}  // namespace
