// The typed search of a drop-down: the completer offers the entries that
// contain the typed text, choosing one picks it, typing that chose nothing
// gives way to the entry shown.

#include <QAbstractItemView>
#include <QCompleter>
#include <QLineEdit>
#include <QSignalSpy>

#include "db_lookup_combo_box.h"
#include "lookup_completer.h"
#include "ui_test_util.h"

using namespace morven;
using namespace morven::test;

namespace {

constexpr int kBahia = 5;

// The city Salvador (Bahia) and a drop-down of every state, sorted by name,
// with its typed search.
class TypedSearch : public ControlTest {
  protected:
    void SetUp() override {
        exec("Insert Into Cidade (Nome, CdEstado) Values ('Salvador', 5)");
        cities.open();
        states.setSort(QStringLiteral("Nome"));
        states.open();
        combo = add(new DBLookupComboBox);
        combo->setListSource(&stateSource);
        combo->setKeyField(QStringLiteral("Cod"));
        combo->setListField(QStringLiteral("Nome"));
        combo->setDataSource(&citySource);
        combo->setDataField(QStringLiteral("CdEstado"));
        addTypedSearch(combo);
        add(new QLineEdit);  // where Tab goes
        show();
        focus(combo);
    }

    // The entries the completer offers for the typed text.
    QStringList offered(const QString& typed) {
        combo->lineEdit()->selectAll();
        typeText(combo, typed);
        QStringList names;
        const QAbstractItemModel* entries = combo->completer()->completionModel();
        for (int row = 0; row < entries->rowCount(); ++row)
            names << entries->index(row, 0).data().toString();
        return names;
    }
    Value stateKey() { return cities.field(QStringLiteral("CdEstado")).value(); }

    Table cities{&db.connection(), QStringLiteral("Cidade")};
    Table states{&db.connection(), QStringLiteral("Estado")};
    DataSource citySource{&cities}, stateSource{&states};
    DBLookupComboBox* combo = nullptr;
};

TEST_F(TypedSearch, OffersTheEntriesThatContainTheTypedTextCaseIgnored) {
    const struct {
        const char* typed;
        QStringList offered;
    } cases[] = {
        {"grosso", {u8("Mato Grosso"), u8("Mato Grosso do Sul")}},
        {"SUL", {u8("Mato Grosso do Sul"), u8("Rio Grande do Sul")}},
        {"pará", {u8("Pará")}},  // accents count, as in every name search
        {"paul", {u8("São Paulo")}},
        {"xyz", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(offered(u8(c.typed)), c.offered);
    }
    EXPECT_FALSE(cities.isEditing());  // typing chose nothing
}

TEST_F(TypedSearch, ChoosingAnOfferedEntryPicksItAndOtherTextGivesWay) {
    QSignalSpy picked(combo, &DBLookupComboBox::picked);
    ASSERT_EQ(offered(QStringLiteral("rio grande")).size(), 2);
    QAbstractItemView* popup = combo->completer()->popup();
    ASSERT_TRUE(popup->isVisible());
    QTest::keyClick(popup, Qt::Key_Down);
    QTest::keyClick(popup, Qt::Key_Down);
    QTest::keyClick(popup, Qt::Key_Return);
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(picked.count(), 1);
    EXPECT_TRUE(cities.isEditing());
    EXPECT_EQ(states.field(QStringLiteral("Nome")).asString(), u8("Rio Grande do Sul"));
    EXPECT_EQ(compareValues(stateKey(), states.field(QStringLiteral("Cod")).value()), 0);
    EXPECT_EQ(combo->currentText(), u8("Rio Grande do Sul"));

    // Text that chose nothing: the entry chosen is shown again when the box is left.
    cities.cancel();
    ASSERT_EQ(stateKey().toInteger(), kBahia);
    offered(QStringLiteral("xyz"));
    QTest::keyClick(combo, Qt::Key_Tab);
    EXPECT_EQ(combo->currentText(), QStringLiteral("Bahia"));
    EXPECT_EQ(stateKey().toInteger(), kBahia);
    EXPECT_EQ(picked.count(), 1);
}

}  // namespace
