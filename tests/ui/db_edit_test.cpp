// The one-line box bound to a field: both ways, auto-edit, read-only rules,
// length limits, null against empty text, refused input.

#include <QLineEdit>
#include <QPushButton>

#include "data_error.h"
#include "db_check_box.h"
#include "db_edit.h"
#include "db_grid.h"
#include "field_link.h"
#include "ui_test_util.h"

using namespace morven;
using namespace morven::test;

namespace {

// Districts "Centro", "Jardim", "Vila Nova" (sorted by name) in a box bound
// to Nome, and a button that takes the focus.
class DistrictEdit : public ControlTest {
  protected:
    void SetUp() override {
        for (const char* name : {"Vila Nova", "Centro", "Jardim"})
            exec("Insert Into Bairro (Nome) Values (:n)",
                 {{QStringLiteral("n"), Value::text(u8(name))}});
        table.setSort(QStringLiteral("Nome"));
        table.open();
        edit = add(new DBEdit);
        edit->setDataSource(&source);
        edit->setDataField(QStringLiteral("Nome"));
        other = add(new QPushButton(QStringLiteral("Outro")));
        show();
    }

    Value stored(const Value& key) {
        return storedValue(db.connection(),
                           QStringLiteral("Select Nome From Bairro Where Cod = :k"), key);
    }
    Value key() { return table.field(QStringLiteral("Cod")).value(); }

    Table table{&db.connection(), QStringLiteral("Bairro")};
    DataSource source{&table};
    DBEdit* edit = nullptr;
    QPushButton* other = nullptr;
};

TEST_F(DistrictEdit, ShowsTheFieldOfTheCurrentRowAndEmptyWhenClosed) {
    EXPECT_EQ(edit->text(), u8("Centro"));
    table.next();
    EXPECT_EQ(edit->text(), u8("Jardim"));
    table.close();
    EXPECT_EQ(edit->text(), QString());
    EXPECT_TRUE(edit->isReadOnly());
    table.open();
    EXPECT_EQ(edit->text(), u8("Centro"));
    EXPECT_FALSE(edit->isReadOnly());
}

TEST_F(DistrictEdit, TypingPutsTheRowIntoEditAndTheFieldHoldsTheTextAtOnce) {
    focus(edit);
    retype(edit, u8("São João"));
    // No focus change: a tool button's handler would post right now.
    EXPECT_EQ(table.state(), Dataset::State::Edit);
    EXPECT_EQ(table.field(QStringLiteral("Nome")).asString(), u8("São João"));
    table.post();
    EXPECT_EQ(stored(key()).toText(), u8("São João"));
    EXPECT_EQ(edit->text(), u8("São João"));
    EXPECT_TRUE(dialogs.asked().empty());
}

TEST_F(DistrictEdit, TypingThatStartsTheEditKeepsTheCursorInPlace) {
    focus(edit);
    edit->setCursorPosition(1);
    typeText(edit, QStringLiteral("xy"));
    EXPECT_EQ(edit->text(), u8("Cxyentro"));
    EXPECT_EQ(table.field(QStringLiteral("Nome")).asString(), u8("Cxyentro"));
}

TEST_F(DistrictEdit, WithoutAutoEditTheBoxTakesInputOnlyWhileTheRowIsEdited) {
    edit->setAutoEdit(false);
    focus(edit);
    EXPECT_TRUE(edit->isReadOnly());
    typeText(edit, QStringLiteral("x"));
    EXPECT_EQ(table.state(), Dataset::State::Browse);
    EXPECT_EQ(edit->text(), u8("Centro"));

    table.edit();
    EXPECT_FALSE(edit->isReadOnly());
    edit->end(false);  // the focus selected the whole text
    typeText(edit, QStringLiteral("x"));
    EXPECT_EQ(table.field(QStringLiteral("Nome")).asString(), u8("Centrox"));
    table.cancel();
    EXPECT_TRUE(edit->isReadOnly());
    EXPECT_EQ(edit->text(), u8("Centro"));
}

TEST_F(DistrictEdit, AutoEditSwitchedOffForEveryControlOfOneSourceOnly) {
    auto* check = add(new DBCheckBox);
    check->setDataSource(&source);
    auto* grid = add(new DBGrid);
    grid->setDataSource(&source);
    Table states(&db.connection(), QStringLiteral("Estado"));
    DataSource stateSource(&states);
    auto* stateEdit = add(new DBEdit);
    stateEdit->setDataSource(&stateSource);

    setAutoEdit(window, &source, false);
    EXPECT_FALSE(edit->autoEdit());
    EXPECT_FALSE(check->autoEdit());
    EXPECT_FALSE(grid->gridModel()->autoEdit());
    EXPECT_TRUE(stateEdit->autoEdit());
}

TEST_F(DistrictEdit, ReadOnlyWhenTheControlTheFieldOrTheDatasetIs) {
    struct Case {
        const char* what;
        std::function<void()> apply;
    };
    const std::vector<Case> cases = {
        {"control", [&] { edit->setReadOnly(true); }},
        {"auto-number field", [&] { edit->setDataField(QStringLiteral("Cod")); }},
        {"field set read-only", [&] { table.setFieldReadOnly(QStringLiteral("Nome"), true); }},
        {"dataset read-only",
         [&] {
             table.setReadOnly(true);
             table.refresh();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.apply();
        focus(other);
        focus(edit);
        QString before = edit->text();
        EXPECT_TRUE(edit->isReadOnly());
        typeText(edit, QStringLiteral("7"));
        EXPECT_EQ(edit->text(), before);
        EXPECT_EQ(table.state(), Dataset::State::Browse);
        // Back to a writable box for the next case.
        edit->setReadOnly(false);
        edit->setDataField(QStringLiteral("Nome"));
        table.setFieldReadOnly(QStringLiteral("Nome"), false);
        table.setReadOnly(false);
        table.refresh();
        EXPECT_FALSE(edit->isReadOnly());
    }
}

TEST_F(DistrictEdit, LengthLimitIsTheColumnSizeOrANarrowerOne) {
    EXPECT_EQ(edit->maxLength(), 50);
    focus(edit);
    retype(edit, QString(60, QLatin1Char('a')));
    EXPECT_EQ(table.field(QStringLiteral("Nome")).asString().size(), 50);

    edit->setMaxLength(30);
    EXPECT_EQ(edit->maxLength(), 30);
    retype(edit, QString(60, QLatin1Char('b')));
    EXPECT_EQ(table.field(QStringLiteral("Nome")).asString(), QString(30, QLatin1Char('b')));

    edit->setMaxLength(80);  // never wider than the column
    EXPECT_EQ(edit->maxLength(), 50);
}

TEST_F(DistrictEdit, NullTextStaysNullUntilTypedAndErasedThenItIsEmptyText) {
    exec("Insert Into Bairro (Nome) Values (Null)");
    table.refresh();
    table.first();  // nulls sort first
    ASSERT_TRUE(table.field(QStringLiteral("Nome")).isNull());
    const Value cod = key();
    EXPECT_EQ(edit->text(), QString());

    // Another field changes; the untouched box writes nothing.
    table.edit();
    table.post();
    EXPECT_TRUE(stored(cod).isNull());

    focus(edit);
    typeText(edit, QStringLiteral("x"));
    QTest::keyClick(edit, Qt::Key_Backspace);
    Value typed = table.field(QStringLiteral("Nome")).value();
    EXPECT_FALSE(typed.isNull());
    EXPECT_EQ(typed.toText(), QString());
    table.post();
    EXPECT_FALSE(stored(cod).isNull());
    EXPECT_EQ(stored(cod).toText(), QString());
}

TEST_F(DistrictEdit, ARefusedEditIsShownAndTheTextComesBack) {
    table.beforeEdit = [](Dataset&) { throw DataError(QStringLiteral("Registro bloqueado.")); };
    focus(edit);
    typeText(edit, QStringLiteral("x"));
    EXPECT_EQ(dialogs.lastText(), u8("Registro bloqueado."));
    EXPECT_EQ(table.state(), Dataset::State::Browse);
    EXPECT_EQ(edit->text(), u8("Centro"));
    EXPECT_TRUE(edit->hasFocus());
}

// A money, a real and a date field of a product.
class ProductEdit : public ControlTest {
  protected:
    void SetUp() override {
        exec(
            "Insert Into Produtos (Cod, Nome, VrVenda, QtdEstoque, DataUltCp) "
            "Values (7, 'Caneta', 12345000, 2.5, '2024-03-15 00:00:00')");
        table.open();
        for (DBEdit** e : {&money, &real, &date}) *e = add(new DBEdit);
        money->setDataField(QStringLiteral("VrVenda"));
        real->setDataField(QStringLiteral("QtdEstoque"));
        date->setDataField(QStringLiteral("DataUltCp"));
        for (DBEdit* e : {money, real, date}) e->setDataSource(&source);
        show();
    }

    Table table{&db.connection(), QStringLiteral("Produtos")};
    DataSource source{&table};
    DBEdit *money = nullptr, *real = nullptr, *date = nullptr;
};

TEST_F(ProductEdit, DisplayFormatWhenLeftPlainPtBrTextWhileEditing) {
    EXPECT_EQ(money->text(), u8("1.234,50"));
    EXPECT_EQ(real->text(), u8("2,5"));
    EXPECT_EQ(date->text(), u8("15/03/2024"));
    EXPECT_TRUE(money->alignment() & Qt::AlignRight);
    focus(money);
    EXPECT_EQ(money->text(), u8("1234,50"));
    focus(real);
    EXPECT_EQ(money->text(), u8("1.234,50"));
}

TEST_F(ProductEdit, TypedNumbersAndDatesAreWrittenAsValues) {
    focus(money);
    retype(money, QStringLiteral("1.234,56"));
    EXPECT_EQ(table.field(QStringLiteral("VrVenda")).asMoney(), Money::fromUnits(12345600));
    retype(money, QStringLiteral("99,9"));
    EXPECT_EQ(table.field(QStringLiteral("VrVenda")).asMoney(), Money::fromUnits(999000));
    focus(real);
    retype(real, QStringLiteral("0,125"));
    EXPECT_DOUBLE_EQ(table.field(QStringLiteral("QtdEstoque")).asFloat(), 0.125);
    focus(date);
    retype(date, QStringLiteral("01/02/2024"));
    EXPECT_EQ(table.field(QStringLiteral("DataUltCp")).asDateTime().date(), QDate(2024, 2, 1));
    retype(date, QString());
    EXPECT_TRUE(table.field(QStringLiteral("DataUltCp")).isNull());
    focus(money);
    EXPECT_TRUE(dialogs.asked().empty());
}

TEST_F(ProductEdit, TextThatIsNotAValueIsRefusedWhenTheBoxIsLeft) {
    // "12,3" on the way to "12,3,4" was written for a moment: the field gets
    // its value back once the text no longer reads.
    struct Case {
        DBEdit* box;
        const char* typed;
        const char* message;
    };
    const std::vector<Case> cases = {
        {money, "12,3,4", "'12,3,4' não é um valor válido para o campo 'VrVenda'."},
        {date, "31/02/2024", "'31/02/2024' não é um valor válido para o campo 'DataUltCp'."},
        {date, "31/12/9999", "Data fora do intervalo permitido (01/01/1900 a 31/12/2199)."},
        {date, "31/12/1899 10:00", "Data fora do intervalo permitido (01/01/1900 a 31/12/2199)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        table.cancel();
        const Value before = table.field(c.box->dataField()).value();
        dialogs.clear();
        focus(c.box);
        retype(c.box, QString::fromUtf8(c.typed));
        QTest::keyClick(c.box, Qt::Key_Tab);
        ASSERT_EQ(dialogs.asked().size(), 1u);
        EXPECT_EQ(dialogs.asked()[0].kind, QStringLiteral("error"));
        EXPECT_EQ(dialogs.lastText(), u8(c.message));
        EXPECT_TRUE(c.box->hasFocus());
        EXPECT_EQ(c.box->text(), QString::fromUtf8(c.typed));
        EXPECT_TRUE(table.field(c.box->dataField()).value().sameAs(before));
    }
}

}  // namespace
