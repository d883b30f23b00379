// Control characters reaching the data-aware text controls by typing,
// pasting or in-place editing are dropped; a memo keeps tab and line breaks.

#include <QClipboard>
#include <QGuiApplication>

#include "db_edit.h"
#include "db_grid.h"
#include "db_memo.h"
#include "typed_text.h"
#include "ui_test_util.h"

using namespace morven;
using namespace morven::test;

namespace {

// Bell, escape, a form feed, a nul, tab and both kinds of line break.
const QString kPasted = QStringLiteral("Rua\x07 das\x1b Flores\f,\t10\r\nfundos") + QChar(0);

class TypedText : public ControlTest {
  protected:
    void SetUp() override {
        exec("Insert Into Contatos (Nome, Obs) Values ('Ana', Null)");
        table.open();
    }
    QString field(const char* name) { return table.field(QString::fromLatin1(name)).asString(); }
    static void paste(QWidget* box, const QString& text) {
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    }
    static void typeControl(QWidget* box, char c) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(QLatin1Char(c)));
        QApplication::sendEvent(box, &press);
    }

    Table table{&db.connection(), QStringLiteral("Contatos")};
    DataSource source{&table};
};

TEST_F(TypedText, OneLineBoxDropsEveryControlCharacterAndKeepsTheCursor) {
    auto* edit = add(new DBEdit);
    edit->setDataSource(&source);
    edit->setDataField(QStringLiteral("Nome"));
    show();
    focus(edit);
    edit->setCursorPosition(1);  // "A|na"
    paste(edit, kPasted);
    const QString expected = QStringLiteral("ARua das Flores,10fundosna");
    EXPECT_EQ(edit->text(), expected);
    EXPECT_EQ(edit->cursorPosition(), 24);
    typeControl(edit, '\x01');
    typeText(edit, QStringLiteral("!"));
    EXPECT_EQ(field("Nome"), QStringLiteral("ARua das Flores,10fundos!na"));
    table.post();
    EXPECT_EQ(db->scalar(QStringLiteral("Select Nome From Contatos")).toText(),
              QStringLiteral("ARua das Flores,10fundos!na"));
}

// A box typed in capitals (a document number, the contact book's search
// text) keeps to the one-line rule as well.
TEST_F(TypedText, CapitalsBoxDropsThemAndRaisesTheLetters) {
    auto* box = add(new QLineEdit);
    box->setValidator(new UpperCaseValidator(box));
    show();
    focus(box);
    paste(box, kPasted);
    typeControl(box, '\x01');
    typeText(box, u8(" ção"));
    EXPECT_EQ(box->text(), u8("RUA DAS FLORES,10FUNDOS ÇÃO"));
}

TEST_F(TypedText, MemoKeepsTabAndLineBreaksOnly) {
    auto* memo = add(new DBMemo);
    memo->setDataSource(&source);
    memo->setDataField(QStringLiteral("Obs"));
    show();
    focus(memo);
    paste(memo, kPasted);
    typeControl(memo, '\x02');
    typeControl(memo, '\t');
    EXPECT_EQ(field("Obs"), QStringLiteral("Rua das Flores,\t10\nfundos\t"));
    EXPECT_EQ(memo->textCursor().position(), memo->toPlainText().size());
    memo->undo();  // the typed tab
    memo->undo();  // the paste, removal included
    EXPECT_EQ(memo->toPlainText(), QString());
}

TEST_F(TypedText, GridCellEditingDropsThemByTheKindOfField) {
    auto* grid = add(new DBGrid);
    grid->setDataSource(&source);
    const int name = grid->addColumn(QStringLiteral("Nome"), QStringLiteral("Nome"));
    const int notes = grid->addColumn(QStringLiteral("Obs"), QStringLiteral("Obs"));
    show();
    GridModel* model = grid->gridModel();
    EXPECT_TRUE(model->setData(model->index(0, name), kPasted));
    EXPECT_TRUE(model->setData(model->index(0, notes), kPasted));
    EXPECT_EQ(field("Nome"), QStringLiteral("Rua das Flores,10fundos"));
    EXPECT_EQ(field("Obs"), QStringLiteral("Rua das Flores,\t10\r\nfundos"));
}

}  // namespace
