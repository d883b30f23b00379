// The lookup box: names of keys outside a filtered list, picking writes the
// key, emptied by code, the list follows its dataset.

#include <QAbstractItemModelTester>
#include <QListView>
#include <QSignalSpy>

#include "db_lookup_combo_box.h"
#include "lookup_list_model.h"
#include "ui_test_util.h"

using namespace morven;
using namespace morven::test;

namespace {

constexpr int kSaoPaulo = 25, kBahia = 5, kMinasGerais = 13;

// Cities "Campinas" (São Paulo), "Salvador" (Bahia) and "Vila Sem Estado",
// and the states with codes below 20 (São Paulo left out), sorted by name.
class CityState : public ControlTest {
  protected:
    void SetUp() override {
        exec("Insert Into Cidade (Nome, CdEstado) Values ('Campinas', 25)");
        exec("Insert Into Cidade (Nome, CdEstado) Values ('Salvador', 5)");
        exec("Insert Into Cidade (Nome, CdEstado) Values ('Vila Sem Estado', Null)");
        cities.setSort(QStringLiteral("Nome"));
        cities.open();
        states.setSort(QStringLiteral("Nome"));
        states.setFilter(QStringLiteral("Cod < 20"));
        states.open();
        combo = add(new DBLookupComboBox);
        combo->setListSource(&stateSource);
        combo->setKeyField(QStringLiteral("Cod"));
        combo->setListField(QStringLiteral("Nome"));
        combo->setDropDownRows(25);
        tester = std::make_unique<QAbstractItemModelTester>(
            combo->listModel(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    }

    void bind() {
        combo->setDataSource(&citySource);
        combo->setDataField(QStringLiteral("CdEstado"));
    }
    Value stateKey() { return cities.field(QStringLiteral("CdEstado")).value(); }

    Table cities{&db.connection(), QStringLiteral("Cidade")};
    Table states{&db.connection(), QStringLiteral("Estado")};
    DataSource citySource{&cities}, stateSource{&states};
    DBLookupComboBox* combo = nullptr;
    std::unique_ptr<QAbstractItemModelTester> tester;
};

TEST_F(CityState, ShowsTheNameOfTheBoundKeyAlsoWhenTheListLeavesItOut) {
    bind();
    show();
    EXPECT_EQ(combo->maxVisibleItems(), 25);
    EXPECT_EQ(combo->listModel()->listCount(), 19);

    // Campinas: São Paulo is not in the list, yet its name is shown and not offered.
    EXPECT_EQ(combo->text(), u8("São Paulo"));
    EXPECT_EQ(combo->keyValue().toInteger(), kSaoPaulo);
    ASSERT_EQ(combo->count(), 20);
    EXPECT_TRUE(static_cast<QListView*>(combo->view())->isRowHidden(19));
    EXPECT_FALSE(combo->listModel()->flags(combo->listModel()->index(19)) & Qt::ItemIsEnabled);

    cities.next();  // Salvador
    EXPECT_EQ(combo->text(), u8("Bahia"));
    EXPECT_EQ(combo->count(), 19);
    cities.next();  // no state
    EXPECT_EQ(combo->currentIndex(), -1);
    EXPECT_EQ(combo->text(), QString());
    EXPECT_TRUE(combo->keyValue().isNull());
}

TEST_F(CityState, TypingPicksTheFirstEntryStartingWithTheTextAndWritesItsKey) {
    bind();
    show();
    cities.next();  // Salvador, Bahia
    QSignalSpy picked(combo, &DBLookupComboBox::picked);
    focus(combo);
    QTest::keyClicks(combo, QStringLiteral("Mi"));

    EXPECT_EQ(combo->text(), u8("Minas Gerais"));
    EXPECT_EQ(cities.state(), Dataset::State::Edit);
    EXPECT_EQ(stateKey().toInteger(), kMinasGerais);
    EXPECT_GE(picked.count(), 1);
    // The list dataset stands on the chosen row for the picked() handler.
    EXPECT_EQ(states.field(QStringLiteral("Nome")).asString(), u8("Minas Gerais"));
    cities.post();
    EXPECT_EQ(db.connection()
                  .scalar(QStringLiteral("Select CdEstado From Cidade Where Nome = 'Salvador'"))
                  .toInteger(),
              kMinasGerais);
}

TEST_F(CityState, WithoutAutoEditABrowsingRowTakesNoPick) {
    bind();
    combo->setAutoEdit(false);
    show();
    focus(combo);
    QTest::keyClicks(combo, QStringLiteral("Mi"));
    QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_TRUE(combo->isReadOnly());
    EXPECT_EQ(cities.state(), Dataset::State::Browse);
    EXPECT_EQ(stateKey().toInteger(), kSaoPaulo);
    EXPECT_EQ(combo->text(), u8("São Paulo"));
}

TEST_F(CityState, TheListFollowsTheRowsOfItsDataset) {
    bind();
    show();
    states.setFilter(QString());
    EXPECT_EQ(combo->listModel()->listCount(), 27);
    EXPECT_EQ(combo->count(), 27);  // São Paulo is offered now, no extra entry
    EXPECT_EQ(combo->text(), u8("São Paulo"));

    states.append();
    states.field(QStringLiteral("Nome")).setAsString(u8("Guanabara"));
    states.post();
    EXPECT_EQ(combo->listModel()->listCount(), 28);
    EXPECT_GE(combo->findText(u8("Guanabara")), 0);

    states.close();
    EXPECT_EQ(combo->count(), 0);
    EXPECT_EQ(combo->text(), QString());
}

TEST_F(CityState, UnboundItHoldsAKeyThatCodeSetsAndEmpties) {
    show();
    QSignalSpy changed(combo, &DBLookupComboBox::keyValueChanged);
    QSignalSpy picked(combo, &DBLookupComboBox::picked);
    combo->setKeyValue(Value::integer(kSaoPaulo));
    EXPECT_EQ(combo->text(), u8("São Paulo"));
    combo->clear();
    EXPECT_TRUE(combo->keyValue().isNull());
    EXPECT_EQ(combo->text(), QString());
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(picked.count(), 0);
    EXPECT_EQ(combo->listModel()->listCount(), 19);  // emptying keeps the list

    focus(combo);
    QTest::keyClicks(combo, QStringLiteral("Ba"));
    EXPECT_EQ(combo->keyValue().toInteger(), kBahia);
    EXPECT_EQ(picked.count(), 1);
}

TEST_F(CityState, EmptiedByCodeWritesNullOnlyWhileTheRowIsEdited) {
    bind();
    show();
    combo->clear();
    EXPECT_EQ(combo->text(), QString());
    EXPECT_EQ(cities.state(), Dataset::State::Browse);
    EXPECT_EQ(stateKey().toInteger(), kSaoPaulo);

    cities.refresh();  // the record shows again
    EXPECT_EQ(combo->text(), u8("São Paulo"));
    cities.edit();
    combo->clear();
    EXPECT_TRUE(stateKey().isNull());
    EXPECT_EQ(combo->text(), QString());
    combo->setKeyValue(Value::integer(kBahia));
    EXPECT_EQ(stateKey().toInteger(), kBahia);
    EXPECT_EQ(combo->text(), u8("Bahia"));
}

}  // namespace
