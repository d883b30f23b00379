// States, events, navigation and writing of a table dataset.

#include <gtest/gtest.h>

#include <functional>

#include "data_source.h"
#include "data_test_util.h"
#include "dates.h"
#include "query.h"
#include "table.h"
#include "test_database.h"

using namespace morven;
using namespace morven::test;

namespace {

using Log = std::vector<std::string>;

// Districts "Centro", "Jardim", "Vila Nova", shown by name.
class DistrictTable : public ::testing::Test {
  protected:
    // The rows go in out of name order, so the order seen in the tests comes from the sort. After
    // SetUp the view is Centro, Jardim, Vila Nova with the cursor on Centro, and the tests count
    // their steps from there.
    void SetUp() override {
        for (const char* name : {"Vila Nova", "Centro", "Jardim"})
            exec(db.connection(), "Insert Into Bairro (Nome) Values (:Nome)",
                 {{QStringLiteral("Nome"), Value::text(u8(name))}});
        table.setSort(QStringLiteral("Nome"));
        table.open();
    }

    // Reads the row under the cursor, including a value set in an edit that is not posted yet.
    // storedName() asks the database instead, so comparing the two tells pending text from written
    // text.
    QString name() { return table.field(QStringLiteral("Nome")).asString(); }
    std::int64_t key() { return table.field(QStringLiteral("Cod")).asInteger(); }
    // Goes around the table and its row buffer. A key with no row gives an empty text, which is
    // how the removal test sees that a row is gone.
    QString storedName(std::int64_t cod) {
        return scalarText(db.connection(), QStringLiteral("Select Nome From Bairro Where Cod = :c"),
                          {{QStringLiteral("c"), Value::integer(cod)}});
    }
    // Works only while the table is in Edit or Insert; in Browse the field refuses the value with
    // a DataError.
    void setName(const QString& n) { table.field(QStringLiteral("Nome")).setValue(Value::text(n)); }

    // Declared before the table, which is built with a pointer to this database's connection.
    // Members are destroyed in reverse order, so the connection outlives the table.
    TestDatabase db;
    Table table{&db.connection(), QStringLiteral("Bairro")};
    // The handlers set by recordEvents() write here by reference, so clearing the log starts a new
    // sequence without setting them again.
    Log log;
};

// An inactive table answers simple questions, such as a record count of 0, but refuses to move.
TEST(DatasetOpen, InactiveUntilOpenedThenBrowsingTheFirstRow) {
    TestDatabase db;
    Table table(&db.connection(), QStringLiteral("ContaTipo"));
    EXPECT_EQ(table.state(), Dataset::State::Inactive);
    EXPECT_FALSE(table.isActive());
    EXPECT_EQ(table.recordCount(), 0);

    table.open();
    EXPECT_EQ(table.state(), Dataset::State::Browse);
    // The test inserts nothing: these three rows are already in a new test database.
    EXPECT_EQ(table.recordCount(), 3);
    EXPECT_EQ(table.recNo(), 1);
    EXPECT_EQ(table.field(QStringLiteral("Nome")).asString(), u8("Neutro"));

    table.close();
    EXPECT_EQ(table.state(), Dataset::State::Inactive);
    // errorText() gives a placeholder text for an exception with an empty message, so "not empty"
    // means exactly that a DataError was thrown.
    EXPECT_NE(errorText([&] { table.next(); }), QString());
}

// The log is compared after the first post only; the second append adds to it unchecked and is
// there for the key.
TEST_F(DistrictTable, AppendAndPostRunTheEventsInOrderAndReadBackTheNewKey) {
    recordEvents(table, log);
    table.append();
    EXPECT_EQ(table.state(), Dataset::State::Insert);
    // The key is unknown until the post has written the row and read it back into the current
    // record.
    EXPECT_TRUE(table.field(QStringLiteral("Cod")).isNull());
    setName(u8("Bela Vista"));
    table.post();

    EXPECT_EQ(log, (Log{"beforeInsert", "beforeScroll", "onNewRecord", "afterInsert", "afterScroll",
                        "beforePost", "afterPost"}));
    EXPECT_EQ(table.state(), Dataset::State::Browse);
    EXPECT_EQ(table.recordCount(), 4);
    // Works because the cursor stays on the new row after the post.
    const std::int64_t first = key();
    EXPECT_EQ(first, scalarInt(db.connection(), QStringLiteral("Select Max(Cod) From Bairro")));
    EXPECT_EQ(storedName(first), u8("Bela Vista"));

    table.append();
    setName(u8("Boa Viagem"));
    table.post();
    EXPECT_GT(key(), first);
    EXPECT_EQ(storedName(key()), u8("Boa Viagem"));
}

// Neither path logs a scroll event, since editing, cancelling and posting leave the cursor on the
// same row. SetUp has already opened the table, so the events of opening are not in the log
// either.
TEST_F(DistrictTable, EditThenCancelOrPostRunsTheEventsInOrder) {
    recordEvents(table, log);
    const std::int64_t cod = key();
    table.edit();
    EXPECT_EQ(table.state(), Dataset::State::Edit);
    setName(u8("Alterado"));
    // The new text shows in the row at once, before any post. The cancel below must then bring
    // back the old text in the buffer as well as leave the stored one alone.
    EXPECT_EQ(name(), u8("Alterado"));
    table.cancel();
    EXPECT_EQ(log, (Log{"beforeEdit", "afterEdit", "beforeCancel", "afterCancel"}));
    EXPECT_EQ(name(), u8("Centro"));
    EXPECT_EQ(storedName(cod), u8("Centro"));

    log.clear();
    table.edit();
    setName(u8("Centro Histórico"));
    table.post();
    EXPECT_EQ(log, (Log{"beforeEdit", "afterEdit", "beforePost", "afterPost"}));
    EXPECT_EQ(table.state(), Dataset::State::Browse);
    EXPECT_EQ(storedName(cod), u8("Centro Histórico"));
}

// The cursor is moved to Jardim before the handlers are set, so the only scroll in the log is the
// one the removal causes. That scroll begins before afterDelete runs, so an afterDelete handler
// runs between the two scroll events.
TEST_F(DistrictTable, RemoveRunsTheEventsInOrderAndMovesToTheNextRow) {
    table.next();
    const std::int64_t jardim = key();
    recordEvents(table, log);
    table.remove();
    EXPECT_EQ(log, (Log{"beforeDelete", "beforeScroll", "afterDelete", "afterScroll"}));
    // Vila Nova moves up from position 3 to 2, the place Jardim had.
    EXPECT_EQ(name(), u8("Vila Nova"));
    EXPECT_EQ(table.recordCount(), 2);
    EXPECT_EQ(rowCount(db.connection(), QStringLiteral("Bairro")), 2);
    EXPECT_EQ(storedName(jardim), QString());

    table.remove();  // the last row: the cursor goes to the new last row
    EXPECT_EQ(name(), u8("Centro"));
    EXPECT_EQ(table.recordCount(), 1);
}

// Each way of leaving the row, and refresh too, has to save the pending edit. The rounds share one
// table, so every round starts by finding the same row again.
TEST_F(DistrictTable, MovingOffAnEditedRowPostsItFirst) {
    table.next();
    const std::int64_t jardim = key();
    const struct {
        const char* name;
        std::function<void(Dataset&)> move;
    } moves[] = {
        {"next", [](Dataset& d) { d.next(); }},
        {"prior", [](Dataset& d) { d.prior(); }},
        {"first", [](Dataset& d) { d.first(); }},
        {"last", [](Dataset& d) { d.last(); }},
        {"moveBy", [](Dataset& d) { d.moveBy(-1); }},
        {"locate", [](Dataset& d) { d.locate(QStringLiteral("Nome"), Value::text("vila nova")); }},
        {"refresh", [](Dataset& d) { d.refresh(); }},
    };
    for (const auto& m : moves) {
        SCOPED_TRACE(m.name);
        // Found by key because the name is different after each round.
        ASSERT_TRUE(table.locate(QStringLiteral("Cod"), Value::integer(jardim)));
        table.edit();
        // A text of its own for each move, so the stored value cannot match by being left over
        // from the round before. All of them still sort between Centro and Vila Nova.
        const QString changed = u8("Jardim ") + QString::fromLatin1(m.name);
        setName(changed);
        // From the second round on the handlers are already set, and the locate and edit above
        // have logged events. Clearing here leaves only what the move itself causes.
        log.clear();
        recordEvents(table, log);
        m.move(table);
        EXPECT_EQ(table.state(), Dataset::State::Browse);
        EXPECT_EQ(storedName(jardim), changed);
        // Only the first two events are compared, because what follows depends on the kind of
        // move. The assertion also protects the two index reads below.
        ASSERT_GE(log.size(), 2u);
        EXPECT_EQ(log[0], "beforePost");
        EXPECT_EQ(log[1], "afterPost");
    }
}

// Covers a row inserted in the middle of the view and one appended at its end.
TEST_F(DistrictTable, CancelOfAnInsertDropsTheRow) {
    table.next();  // Jardim
    table.insert();
    // The new row takes the place of the current one, position 2, and pushes Jardim to 3. The
    // cancel gives Jardim its position back.
    EXPECT_EQ(table.recNo(), 2);
    setName(u8("Aldeia"));
    table.cancel();
    EXPECT_EQ(table.state(), Dataset::State::Browse);
    EXPECT_EQ(table.recordCount(), 3);
    EXPECT_EQ(name(), u8("Jardim"));
    EXPECT_EQ(columnTexts(table, QStringLiteral("Nome")),
              (QStringList{u8("Centro"), u8("Jardim"), u8("Vila Nova")}));

    table.append();
    setName(u8("Aldeia"));
    table.cancel();
    EXPECT_EQ(table.recordCount(), 3);
    EXPECT_EQ(rowCount(db.connection(), QStringLiteral("Bairro")), 3);
}

// Closing differs from moving off the row: the pending change is dropped, not posted. Code that
// wants to keep it must post before it closes.
TEST_F(DistrictTable, CloseDiscardsAnUnsavedEditOrInsert) {
    const std::int64_t cod = key();
    table.edit();
    setName(u8("Nunca gravado"));
    table.close();
    EXPECT_EQ(table.state(), Dataset::State::Inactive);
    EXPECT_EQ(storedName(cod), u8("Centro"));

    table.open();
    EXPECT_EQ(name(), u8("Centro"));
    table.append();
    setName(u8("Nunca gravado"));
    table.close();
    EXPECT_EQ(rowCount(db.connection(), QStringLiteral("Bairro")), 3);
}

// eof() does not mean "on the last row". Stepping onto row 3 with next() leaves it false, and only
// a further next() that finds no row sets it, with the cursor still on Vila Nova. last() sets it
// at once.
TEST_F(DistrictTable, RecordNumbersAndEndFlags) {
    EXPECT_EQ(table.recordCount(), 3);
    EXPECT_EQ(table.recNo(), 1);
    EXPECT_TRUE(table.bof());
    EXPECT_FALSE(table.eof());

    table.prior();
    EXPECT_TRUE(table.bof());
    EXPECT_EQ(table.recNo(), 1);
    table.next();
    EXPECT_EQ(table.recNo(), 2);
    EXPECT_FALSE(table.bof());
    EXPECT_FALSE(table.eof());
    table.next();
    EXPECT_EQ(table.recNo(), 3);
    EXPECT_FALSE(table.eof());
    table.next();
    EXPECT_TRUE(table.eof());
    EXPECT_EQ(name(), u8("Vila Nova"));

    // The loop every listing uses visits each row once.
    QStringList seen;
    table.first();
    EXPECT_TRUE(table.bof());
    // This depends on eof() staying false on arrival at the last row. The steps are Centro,
    // Jardim, Vila Nova, then one next() that sets the flag and ends the loop; a flag set one step
    // earlier would lose Vila Nova.
    while (!table.eof()) {
        seen << name();
        table.next();
    }
    EXPECT_EQ(seen, (QStringList{u8("Centro"), u8("Jardim"), u8("Vila Nova")}));

    // Record numbers count from 1, so 2 is Jardim.
    table.setRecNo(2);
    EXPECT_EQ(name(), u8("Jardim"));
    table.last();
    EXPECT_TRUE(table.eof());
    EXPECT_EQ(table.recNo(), 3);

    // A search that finds nothing returns false and leaves the cursor where it was.
    EXPECT_FALSE(table.locate(QStringLiteral("Nome"), Value::text(u8("Boa Vista"))));
    EXPECT_EQ(name(), u8("Vila Nova"));
    // With the last argument true a part of the text is enough, here also in another case: "jar"
    // finds "Jardim".
    EXPECT_TRUE(table.locate(QStringLiteral("Nome"), Value::text(u8("jar")), true));
    EXPECT_EQ(name(), u8("Jardim"));
}

// The filter is set on an open table and takes effect without opening it again. No key is
// negative, so it hides all three rows while they stay in the database.
TEST_F(DistrictTable, AnEmptyViewHasBothFlagsAndNoRow) {
    table.setFilter(QStringLiteral("Cod < 0"));
    EXPECT_EQ(table.recordCount(), 0);
    EXPECT_EQ(table.recNo(), 0);
    EXPECT_TRUE(table.bof());
    EXPECT_TRUE(table.eof());
    // With no current row a field reads as null instead of throwing, and the moves below do
    // nothing. Code that shows a record needs no special case for an empty view.
    EXPECT_TRUE(table.field(QStringLiteral("Nome")).isNull());
    table.next();
    table.prior();
    EXPECT_TRUE(table.eof());

    // Editing an empty view starts a new row.
    table.edit();
    // There is no row to edit, so callers of edit() must be ready to find the table in Insert.
    EXPECT_EQ(table.state(), Dataset::State::Insert);
    table.cancel();
}

// A second open() neither reloads the rows nor runs an event; refresh() is the call that reads
// them again.
TEST_F(DistrictTable, OpeningAnOpenTableKeepsItsCurrentRow) {
    table.next();
    recordEvents(table, log);
    table.open();
    EXPECT_EQ(table.recNo(), 2);
    EXPECT_EQ(name(), u8("Jardim"));
    EXPECT_TRUE(log.empty());
}

TEST_F(DistrictTable, RefreshKeepsTheRowWithTheSameKey) {
    table.next();  // Jardim
    // A second connection to the same database. The table keeps showing its old rows until it is
    // refreshed.
    auto other = db.openAnother();
    exec(*other, "Insert Into Bairro (Nome) Values ('Aldeia')");
    exec(*other, "Delete From Bairro Where Nome = 'Vila Nova'");

    table.refresh();
    EXPECT_EQ(table.state(), Dataset::State::Browse);
    EXPECT_EQ(columnTexts(table, QStringLiteral("Nome")),
              (QStringList{u8("Aldeia"), u8("Centro"), u8("Jardim")}));
    EXPECT_EQ(name(), u8("Jardim"));
    // Jardim was at position 2. Aldeia now sorts before it and the deleted Vila Nova came after
    // it, so the same key is at 3: the key is kept, not the position.
    EXPECT_EQ(table.recNo(), 3);

    // When the row itself is gone the cursor stays on a row of the view.
    exec(*other, "Delete From Bairro Where Nome = 'Jardim'");
    table.refresh();
    EXPECT_EQ(table.recordCount(), 2);
    // Which of the two remaining rows becomes current is left open; a null name would mean that
    // the cursor is on no row.
    EXPECT_FALSE(table.field(QStringLiteral("Nome")).isNull());
}

// Three refusals are checked: a field that does not exist, named in the message; a write in
// Browse; and a write to the key, which is refused even in Edit.
TEST_F(DistrictTable, FieldsByNameIgnoreCaseAndRefuseWritesOutsideEdit) {
    EXPECT_EQ(table.field(QStringLiteral("NOME")).asString(), u8("Centro"));
    EXPECT_EQ(table.fieldIndex(QStringLiteral("nome")), table.fieldIndex(QStringLiteral("Nome")));
    EXPECT_TRUE(errorText([&] { table.field(QStringLiteral("Sigla")); }).contains(u8("Sigla")));
    EXPECT_NE(errorText([&] { setName(u8("Fora de edição")); }), QString());

    table.edit();
    EXPECT_NE(errorText([&] { table.field(QStringLiteral("Cod")).setAsInteger(99); }), QString());
    table.cancel();
}

// Guards the test for "has this value changed": a comparison that ignores case would take "CENTRO"
// for "Centro" and skip the write.
TEST_F(DistrictTable, ACaseOnlyChangeOfATextIsSaved) {
    const std::int64_t cod = key();
    table.edit();
    setName(u8("CENTRO"));
    table.post();
    EXPECT_EQ(storedName(cod), u8("CENTRO"));
}

// Checks the raw column forms by SQL first, then reads the same values through the table. Both
// matter, because an error made the same way in writing and reading would cancel out if only the
// table were asked.
TEST(DatasetStorage, ValuesAreStoredInTheirColumnFormsAndReadBack) {
    TestDatabase db;
    Table products(&db.connection(), QStringLiteral("Produtos"));
    products.open();
    products.append();
    products.field(QStringLiteral("Nome")).setAsString(u8("Caneta azul"));
    // Money is held as an integer count of ten-thousandths: 12,987 becomes 129870 units. No
    // decimals are lost in storage, and only the display text rounds, to 12,99.
    products.field(QStringLiteral("VrVenda")).setAsMoney(*Money::parse(u8("12,987")));
    products.field(QStringLiteral("QtdEstoque")).setAsFloat(2.5);
    products.field(QStringLiteral("DataUltCp"))
        .setAsDateTime(Dates::make(QDate(2024, 3, 5), QTime(14, 30)));
    products.field(QStringLiteral("Ativo")).setAsBoolean(true);
    // Set as text on purpose: the field converts it, and the column holds the number 7.
    products.field(QStringLiteral("CdTipo")).setAsString(u8("7"));
    products.post();
    // The key given by the post; the queries below use it to pick out this row.
    const Value reg = products.field(QStringLiteral("Reg")).value();
    ASSERT_FALSE(reg.isNull());

    Connection& c = db.connection();
    const Params where{{QStringLiteral("r"), reg}};
    auto sql = [&](const char* expr) {
        return QStringLiteral("Select %1 From Produtos Where Reg = :r").arg(QLatin1String(expr));
    };
    EXPECT_EQ(scalarText(c, sql("typeof(VrVenda)"), where), u8("integer"));
    EXPECT_EQ(c.scalar(sql("VrVenda"), where).toMoney().units(), 129870);
    EXPECT_EQ(scalarText(c, sql("DataUltCp"), where), u8("2024-03-05 14:30:00"));
    EXPECT_EQ(scalarText(c, sql("typeof(QtdEstoque)"), where), u8("real"));
    EXPECT_EQ(scalarInt(c, sql("Ativo"), where), 1);
    EXPECT_EQ(scalarInt(c, sql("CdTipo"), where), 7);
    // A yes/no never set is stored and read as false.
    EXPECT_EQ(scalarInt(c, sql("EstoqMin"), where), 0);
    EXPECT_FALSE(products.field(QStringLiteral("EstoqMin")).isNull());
    EXPECT_FALSE(products.field(QStringLiteral("EstoqMin")).asBoolean());
    // Only a yes/no gets a default. A money field that was not set stays null, which is different
    // from zero.
    EXPECT_TRUE(products.field(QStringLiteral("VrMinimo")).isNull());

    // Reopening drops the rows in memory, so the checks below see what was read from the database
    // and not what was set above.
    products.close();
    products.open();
    ASSERT_TRUE(products.locate(QStringLiteral("Reg"), reg));
    EXPECT_EQ(products.field(QStringLiteral("VrVenda")).asMoney().units(), 129870);
    EXPECT_EQ(products.field(QStringLiteral("VrVenda")).displayText(), u8("12,99"));
    EXPECT_DOUBLE_EQ(products.field(QStringLiteral("QtdEstoque")).asFloat(), 2.5);
    EXPECT_EQ(products.field(QStringLiteral("DataUltCp")).asDateTime(),
              Dates::make(QDate(2024, 3, 5), QTime(14, 30)));
    EXPECT_TRUE(products.field(QStringLiteral("Ativo")).asBoolean());
}

// Each of the five columns starts with a value, so a null or a 0 found afterwards can only come
// from the clearing.
TEST(DatasetStorage, ClearedFieldsAreStoredAsNullAndAClearedFlagAsNo) {
    TestDatabase db;
    exec(db.connection(),
         "Insert Into Produtos (Reg, Nome, VrVenda, DataUltCp, QtdEstoque, Unid, Ativo) "
         "Values (1, 'Caneta', 129870, '2024-03-05 14:30:00', 2.5, 'UN', 1)");
    Table products(&db.connection(), QStringLiteral("Produtos"));
    products.open();
    products.edit();
    for (const char* field : {"VrVenda", "DataUltCp", "QtdEstoque", "Unid", "Ativo"})
        products.field(u8(field)).clear();
    products.post();
    // Asking for typeof tells a null from an empty text, which would look the same for Unid if the
    // value itself were read as text.
    for (const char* column : {"VrVenda", "DataUltCp", "QtdEstoque", "Unid"})
        EXPECT_EQ(scalarText(db.connection(),
                             QStringLiteral("Select typeof(%1) From Produtos").arg(u8(column))),
                  u8("null"))
            << column;
    EXPECT_EQ(scalarInt(db.connection(), QStringLiteral("Select Ativo From Produtos")), 0);
    products.refresh();
    EXPECT_TRUE(products.field(QStringLiteral("DataUltCp")).isNull());
    EXPECT_TRUE(products.field(QStringLiteral("VrVenda")).isNull());
}

TEST(DatasetRules, ValuesSetBeforePostAreWrittenAndARefusalKeepsTheRowInEdit) {
    TestDatabase db;
    exec(db.connection(),
         "Insert Into Produtos (Reg, Nome, QtdEstoque, QtdEstoqMin) Values (1, 'Caneta', 5, 2), "
         "(2, 'Lápis', 9, 3)");
    Table products(&db.connection(), QStringLiteral("Produtos"));
    bool refuse = false;
    // The rule runs inside the post, before the row is written, so a field it sets is saved with
    // the same write. Throwing from it stops the post. The flag is captured by reference, so the
    // test can switch the refusal on later.
    products.beforePost = [&refuse](Dataset& d) {
        if (refuse) throw DataError(QStringLiteral("Recusado pela regra."));
        d.field(QStringLiteral("EstoqMin"))
            .setAsBoolean(d.field(QStringLiteral("QtdEstoque")).asFloat() <
                          d.field(QStringLiteral("QtdEstoqMin")).asFloat());
    };
    products.open();
    auto lowStock = [&](int reg) {
        return scalarInt(db.connection(),
                         QStringLiteral("Select EstoqMin From Produtos Where Reg = %1").arg(reg));
    };

    // Written by moving to the next row: the rule still runs.
    products.edit();
    products.field(QStringLiteral("QtdEstoque")).setAsFloat(1);
    products.next();
    // The minimum of the first product is 2 and its stock is now 1, so 1 < 2 sets the flag.
    EXPECT_EQ(lowStock(1), 1);

    products.edit();
    products.field(QStringLiteral("QtdEstoque")).setAsFloat(3);  // equal: not below
    products.post();
    EXPECT_EQ(lowStock(2), 0);

    refuse = true;
    products.edit();
    products.field(QStringLiteral("QtdEstoque")).setAsFloat(0);
    EXPECT_TRUE(errorText([&] { products.post(); }).contains(u8("Recusado")));
    // After a refusal the row is still in Edit with the typed value, so the user can correct it or
    // cancel. The database keeps the 3 of the post before.
    EXPECT_EQ(products.state(), Dataset::State::Edit);
    EXPECT_EQ(
        scalarInt(db.connection(), QStringLiteral("Select QtdEstoque From Produtos Where Reg = 2")),
        3);
    products.cancel();
}

TEST(DatasetRules, NewRowHandlersGiveTheStartingValuesThatAreStored) {
    TestDatabase db;
    Table creditors(&db.connection(), QStringLiteral("Cedente"));
    // By the time afterInsert runs the row accepts values, so the handler can fill it like any
    // caller. The values travel with the normal post and need no write of their own.
    creditors.afterInsert = [](Dataset& d) {
        d.field(QStringLiteral("Ativo")).setAsBoolean(true);
        d.field(QStringLiteral("Fornecedor")).setAsBoolean(false);
    };
    creditors.open();
    creditors.append();
    creditors.field(QStringLiteral("Nome")).setAsString(u8("Papelaria São José"));
    creditors.post();
    const Params key{{QStringLiteral("c"), creditors.field(QStringLiteral("Cod")).value()}};
    EXPECT_EQ(
        scalarInt(db.connection(), QStringLiteral("Select Ativo From Cedente Where Cod = :c"), key),
        1);
    EXPECT_EQ(scalarInt(db.connection(),
                        QStringLiteral("Select Fornecedor From Cedente Where Cod = :c"), key),
              0);
}

TEST(DataLink, ReportsChangesOfRecordFieldAndState) {
    TestDatabase db;
    Table types(&db.connection(), QStringLiteral("ContaTipo"));
    DataSource link(&types);
    QStringList seen;
    // A negative number means the record as a whole; otherwise it is a field's index, turned into
    // its name here so that the expected lists can be read.
    QObject::connect(&link, &DataSource::dataChanged, [&](int f) {
        seen << (f < 0 ? QStringLiteral("record")
                       : QStringLiteral("field:") + types.fieldDef(f).name);
    });
    QObject::connect(&link, &DataSource::stateChanged, [&] { seen << QStringLiteral("state"); });

    types.open();
    EXPECT_TRUE(seen.contains(QStringLiteral("state")));
    EXPECT_TRUE(seen.contains(QStringLiteral("record")));
    EXPECT_EQ(link.state(), Dataset::State::Browse);

    seen.clear();
    types.next();
    // Moving to another row is one report and no state change, since the table stays in Browse.
    EXPECT_EQ(seen, QStringList{QStringLiteral("record")});

    seen.clear();
    types.edit();
    types.field(QStringLiteral("Nome")).setAsString(u8("Entrada"));
    // The exact list also shows that setting a field reports that field alone, not the whole
    // record.
    EXPECT_EQ(seen, (QStringList{QStringLiteral("state"), QStringLiteral("field:Nome")}));
    EXPECT_EQ(link.state(), Dataset::State::Edit);

    // A disabled link stays silent and reports everything when enabled again.
    link.setEnabled(false);
    seen.clear();
    // This changes both the state and the shown text while the link is silent. Enabling it has to
    // report both, or a control bound to it would go on showing the cancelled edit.
    types.cancel();
    EXPECT_TRUE(seen.isEmpty());
    link.setEnabled(true);
    EXPECT_TRUE(seen.contains(QStringLiteral("state")));
    EXPECT_TRUE(seen.contains(QStringLiteral("record")));
}

TEST(QueryDataset, LinesAreReplacedAndUserTextGoesInAsAParameter) {
    TestDatabase db;
    exec(db.connection(),
         "Insert Into Clientes (Nome, Ativo) Values ('Maria Silva', True), ('João Silveira', "
         "False), ('Ana Souza', True)");
    Query q(&db.connection(),
            {u8("Select *"), u8("From Clientes"), u8("Where Cod > 0"), u8("Order by Nome")});
    q.open();
    EXPECT_EQ(columnTexts(q, QStringLiteral("Nome")),
              (QStringList{u8("Ana Souza"), u8("João Silveira"), u8("Maria Silva")}));

    q.setSqlLine(2, u8("Where Nome Like :Texto"));
    // Changing the text closes the query, so its old rows cannot be taken for the result of the
    // new text. The caller has to open it again.
    EXPECT_FALSE(q.isActive());
    q.setParam(QStringLiteral("Texto"), Value::text(u8("%SILV%")));
    q.open();
    EXPECT_EQ(columnTexts(q, QStringLiteral("Nome")),
              (QStringList{u8("João Silveira"), u8("Maria Silva")}));

    // The parameter keeps its value when the text changes again.
    q.setSqlLine(2, u8("Where Nome Like :Texto and Ativo = True"));
    q.open();
    EXPECT_EQ(columnTexts(q, QStringLiteral("Nome")), QStringList{u8("Maria Silva")});

    // Quotes typed by the user are only text.
    q.close();
    // Pasted into the statement, this would close the quote and add a condition that is true for
    // each row. As a parameter it is one pattern that no name matches, hence 0 rows.
    q.setParam(QStringLiteral("Texto"), Value::text(u8("%' or 1=1 or Nome Like '%")));
    q.open();
    EXPECT_EQ(q.recordCount(), 0);
}

// Rows selected from a single table can be traced back to it, so a post updates Bairro itself. A
// count has no row behind it, so append() and edit() throw and leave the state in Browse.
TEST(QueryDataset, AQueryOfOneTableIsEditableAndAnAggregateIsNot) {
    TestDatabase db;
    exec(db.connection(), "Insert Into Bairro (Nome) Values ('Centro')");
    Query rows(&db.connection(), {u8("Select *"), u8("From Bairro"), u8("Where Cod > 0")});
    rows.open();
    rows.edit();
    rows.field(QStringLiteral("Nome")).setAsString(u8("Centro Velho"));
    rows.post();
    EXPECT_EQ(scalarText(db.connection(), QStringLiteral("Select Nome From Bairro")),
              u8("Centro Velho"));

    Query sum(&db.connection(), {u8("Select Count(*)"), u8("From Bairro")});
    sum.open();
    EXPECT_NE(errorText([&] { sum.append(); }), QString());
    EXPECT_NE(errorText([&] { sum.edit(); }), QString());
    EXPECT_EQ(sum.state(), Dataset::State::Browse);
}

TEST(QueryDataset, CommandsReturnTheNumberOfRowsChanged) {
    TestDatabase db;
    exec(db.connection(), "Insert Into Bairro (Nome) Values ('A'), ('B'), ('C')");
    Query cmd(&db.connection());
    cmd.addSql(u8("Update Bairro Set Nome = :Novo Where Cod > :Cod"));
    cmd.setParam(QStringLiteral("Novo"), Value::text(u8("Z")));
    cmd.setParam(QStringLiteral("Cod"), Value::integer(1));
    // The keys of the three rows are 1, 2 and 3, so Cod > 1 changes B and C. The count below
    // searches for 'z' and still finds both, because text comparison in the database ignores case.
    EXPECT_EQ(cmd.execSql(), 2);
    EXPECT_EQ(
        scalarInt(db.connection(), QStringLiteral("Select Count(*) From Bairro Where Nome = 'z'")),
        2);
}

}  // namespace
