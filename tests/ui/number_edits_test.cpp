// The currency box and the spin box: both ways, bounds, pt-BR typing.

#include <QPushButton>
#include <QSignalSpy>

#include "currency_edit.h"
#include "spin_edit.h"
#include "ui_test_util.h"

using namespace morven;
using namespace morven::test;

namespace {

class NumberBoxes : public ControlTest {
  protected:
    void SetUp() override {
        // Money is stored in 1/10000 units.
        exec("Insert Into FormaPagto (CdTipo, Nome, Despesa) Values (1, 'Cartão', 25000)");
        exec("Insert Into FormaPagto (CdTipo, Nome, Despesa) Values (1, 'Cheque', Null)");
        table.open();
    }

    Money expense() { return table.field(QStringLiteral("Despesa")).asMoney(); }

    Table table{&db.connection(), QStringLiteral("FormaPagto")};
    DataSource source{&table};
};

TEST_F(NumberBoxes, UnboundBoxReadsPtBrTypingAndShowsItsFormat) {
    auto* box = add(new CurrencyEdit);
    add(new QPushButton(QStringLiteral("Outro")));
    EXPECT_EQ(box->text(), u8("0,00"));
    show();
    QSignalSpy changed(box, &CurrencyEdit::valueChanged);

    for (const char* typed : {"1.234,56", "1234,56"}) {
        SCOPED_TRACE(typed);
        focus(box);
        retype(box, QString::fromLatin1(typed));
        EXPECT_EQ(box->money(), Money::fromUnits(12345600));
        QTest::keyClick(box, Qt::Key_Tab);
        EXPECT_EQ(box->text(), u8("1.234,56"));
    }
    EXPECT_GE(changed.count(), 1);

    focus(box);
    EXPECT_EQ(box->text(), u8("1234,56"));
    retype(box, QStringLiteral("7,125"));  // a third decimal is not taken
    EXPECT_EQ(box->text(), u8("7,12"));
    retype(box, QString());
    QTest::keyClick(box, Qt::Key_Tab);
    EXPECT_EQ(box->value(), 0);
    EXPECT_EQ(box->text(), u8("0,00"));

    box->setDisplayFormat(QStringLiteral(",0.00;-,0.00"));
    box->setValue(-1500.5);
    EXPECT_EQ(box->text(), u8("-1.500,50"));
    EXPECT_TRUE(dialogs.asked().empty());
}

TEST_F(NumberBoxes, AValueOutOfBoundsIsRefusedWhenTheBoxIsLeft) {
    struct Case {
        const char* typed;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"150", "O valor 150,00 é maior que o máximo permitido (100,00)."},
        {"-1", "O valor -1,00 é menor que o mínimo permitido (0,00)."},
    };
    auto* box = add(new CurrencyEdit);
    box->setDataSource(&source);
    box->setDataField(QStringLiteral("Despesa"));
    box->setMinValue(0);
    box->setMaxValue(100);
    add(new QPushButton(QStringLiteral("Outro")));
    show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        table.cancel();
        dialogs.clear();
        focus(box);
        retype(box, QString::fromLatin1(c.typed));
        QTest::keyClick(box, Qt::Key_Tab);
        ASSERT_EQ(dialogs.asked().size(), 1u);
        EXPECT_EQ(dialogs.lastText(), u8(c.message));
        EXPECT_TRUE(box->hasFocus());
        EXPECT_EQ(expense(), Money::fromUnits(25000));
    }
    retype(box, QStringLiteral("99,5"));
    QTest::keyClick(box, Qt::Key_Tab);
    EXPECT_FALSE(box->hasFocus());
    EXPECT_EQ(expense(), Money::fromUnits(995000));
}

TEST_F(NumberBoxes, BoundBoxShowsWritesAndEmptiesTheField) {
    auto* box = add(new CurrencyEdit);
    box->setDataSource(&source);
    box->setDataField(QStringLiteral("Despesa"));
    show();
    EXPECT_EQ(box->text(), u8("2,50"));
    QSignalSpy changed(box, &CurrencyEdit::valueChanged);

    focus(box);
    retype(box, QStringLiteral("1.234,56"));
    EXPECT_EQ(table.state(), Dataset::State::Edit);
    EXPECT_EQ(expense(), Money::fromUnits(12345600));
    EXPECT_GE(changed.count(), 1);
    retype(box, QString());
    EXPECT_TRUE(table.field(QStringLiteral("Despesa")).isNull());
    table.cancel();
    EXPECT_EQ(box->value(), 2.5L);

    table.next();  // a null expense shows empty
    EXPECT_EQ(box->text(), QString());
    EXPECT_TRUE(box->isEmpty());

    box->setAutoEdit(false);
    EXPECT_TRUE(box->isReadOnly());
}

TEST_F(NumberBoxes, SpinBoxKeepsItsRangeAndWritesUserStepsOnly) {
    auto* spin = add(new SpinEdit);
    spin->setRange(1, 72);
    spin->setDataSource(&source);
    spin->setDataField(QStringLiteral("CdTipo"));
    show();
    EXPECT_EQ(spin->value(), 1);

    spin->setValue(3);  // by code on a browsing row: shown only
    EXPECT_EQ(table.state(), Dataset::State::Browse);
    spin->setValue(1);
    focus(spin);
    QTest::keyClick(spin, Qt::Key_Up);
    EXPECT_EQ(table.state(), Dataset::State::Edit);
    EXPECT_EQ(table.field(QStringLiteral("CdTipo")).asInteger(), 2);

    QTest::keyClick(spin, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(spin, QStringLiteral("80"));
    EXPECT_LE(spin->value(), 72);
    EXPECT_LE(table.field(QStringLiteral("CdTipo")).asInteger(), 72);

    table.cancel();
    EXPECT_EQ(spin->value(), 1);
}

}  // namespace
