// The memo, the label and the check box bound to fields.

#include <QPushButton>

#include "data_error.h"
#include "db_check_box.h"
#include "db_memo.h"
#include "db_text.h"
#include "ui_test_util.h"

using namespace morven;
using namespace morven::test;

namespace {

class ContactControls : public ControlTest {
  protected:
    void SetUp() override {
        exec("Insert Into Contatos (Nome, Obs) Values ('Ana', 'primeira linha')");
        exec("Insert Into Contatos (Nome, Obs) Values ('Bruno', Null)");
        table.open();
    }

    Table table{&db.connection(), QStringLiteral("Contatos")};
    DataSource source{&table};
};

TEST_F(ContactControls, MemoShowsWritesLinesAtOnceAndKeepsNullUntilTyped) {
    auto* memo = add(new DBMemo);
    memo->setDataSource(&source);
    memo->setDataField(QStringLiteral("Obs"));
    show();
    EXPECT_EQ(memo->toPlainText(), u8("primeira linha"));

    focus(memo);
    memo->moveCursor(QTextCursor::End);
    QTest::keyClick(memo, Qt::Key_Return);
    typeText(memo, u8("segunda linha ção"));
    EXPECT_EQ(table.state(), Dataset::State::Edit);
    EXPECT_EQ(table.field(QStringLiteral("Obs")).asString(),
              u8("primeira linha\nsegunda linha ção"));
    table.post();

    table.next();
    EXPECT_EQ(memo->toPlainText(), QString());
    table.edit();
    table.post();
    EXPECT_TRUE(table.field(QStringLiteral("Obs")).isNull());
    typeText(memo, QStringLiteral("x"));
    QTest::keyClick(memo, Qt::Key_Backspace);
    EXPECT_FALSE(table.field(QStringLiteral("Obs")).isNull());
    EXPECT_EQ(table.field(QStringLiteral("Obs")).asString(), QString());

    memo->setAutoEdit(false);
    table.cancel();
    EXPECT_TRUE(memo->isReadOnly());
}

TEST_F(ContactControls, LabelShowsTheDisplayTextAndFollowsALookupThroughItsKey) {
    Table districts(&db.connection(), QStringLiteral("Bairro"));
    exec("Insert Into Bairro (Nome) Values ('Centro')");
    exec("Insert Into Bairro (Nome) Values ('Jardim')");
    districts.open();
    table.close();
    table.addLookupField(QStringLiteral("NomeBairro"), QStringLiteral("CdBairro"), &districts,
                         QStringLiteral("Cod"), QStringLiteral("Nome"), 50);
    table.open();

    auto* name = add(new DBText);
    name->setDataSource(&source);
    name->setDataField(QStringLiteral("NomeBairro"));
    show();
    EXPECT_EQ(name->text(), QString());
    table.edit();
    table.field(QStringLiteral("CdBairro")).setAsInteger(2);
    EXPECT_EQ(name->text(), u8("Jardim"));
    table.field(QStringLiteral("CdBairro")).setAsInteger(1);
    EXPECT_EQ(name->text(), u8("Centro"));
    table.cancel();
    EXPECT_EQ(name->text(), QString());
}

class TaskCheckBox : public ControlTest {
  protected:
    void SetUp() override {
        exec("Insert Into Tarefas (Data, Descricao) Values ('2024-03-15 10:00:00', 'Ligar')");
        table.open();
        check = add(new DBCheckBox(QStringLiteral("Realizado")));
        check->setDataSource(&source);
        check->setDataField(QStringLiteral("Realizado"));
        show();
    }

    Table table{&db.connection(), QStringLiteral("Tarefas")};
    DataSource source{&table};
    DBCheckBox* check = nullptr;
};

TEST_F(TaskCheckBox, NullReadsUncheckedAndClicksAutoEditAndWriteBothWays) {
    table.append();  // a new row's flag is null until set
    ASSERT_TRUE(table.field(QStringLiteral("Realizado")).isNull());
    EXPECT_FALSE(check->isChecked());

    QTest::mouseClick(check, Qt::LeftButton);
    EXPECT_TRUE(check->isChecked());
    Value v = table.field(QStringLiteral("Realizado")).value();
    EXPECT_EQ(v.kind(), Value::Kind::Boolean);
    EXPECT_TRUE(v.toBoolean());
    table.cancel();

    EXPECT_FALSE(check->isChecked());
    QTest::mouseClick(check, Qt::LeftButton);
    EXPECT_TRUE(check->isChecked());
    EXPECT_EQ(table.state(), Dataset::State::Edit);
    EXPECT_TRUE(table.field(QStringLiteral("Realizado")).asBoolean());
    QTest::mouseClick(check, Qt::LeftButton);
    EXPECT_FALSE(check->isChecked());
    v = table.field(QStringLiteral("Realizado")).value();
    EXPECT_FALSE(v.isNull());
    EXPECT_FALSE(v.toBoolean());

    table.field(QStringLiteral("Realizado")).setAsBoolean(true);
    EXPECT_TRUE(check->isChecked());
}

TEST_F(TaskCheckBox, AClickTheRowRefusesChangesNothing) {
    check->setAutoEdit(false);
    QTest::mouseClick(check, Qt::LeftButton);
    EXPECT_FALSE(check->isChecked());
    EXPECT_EQ(table.state(), Dataset::State::Browse);

    check->setAutoEdit(true);
    table.beforeEdit = [](Dataset&) { throw DataError(QStringLiteral("Tarefa bloqueada.")); };
    QTest::mouseClick(check, Qt::LeftButton);
    EXPECT_FALSE(check->isChecked());
    EXPECT_EQ(dialogs.lastText(), u8("Tarefa bloqueada."));
    EXPECT_EQ(table.state(), Dataset::State::Browse);
}

}  // namespace
