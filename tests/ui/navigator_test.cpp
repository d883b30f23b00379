// The navigator's buttons by state, its actions, the delete confirmation,
// its hints, and the state rule of the screens' own buttons.

#include <QAction>
#include <QPushButton>
#include <QToolButton>

#include "db_date_edit.h"
#include "db_navigator.h"
#include "state_binder.h"
#include "ui_test_util.h"

using namespace morven;
using namespace morven::test;

namespace {

using B = DBNavigator::Button;

const std::vector<std::pair<B, const char*>> kButtons = {
    {B::First, "nbFirst"},   {B::Prior, "nbPrior"},     {B::Next, "nbNext"}, {B::Last, "nbLast"},
    {B::Insert, "nbInsert"}, {B::Delete, "nbDelete"},   {B::Edit, "nbEdit"}, {B::Post, "nbPost"},
    {B::Cancel, "nbCancel"}, {B::Refresh, "nbRefresh"},
};

class DistrictNavigator : public ControlTest {
  protected:
    void SetUp() override {
        for (const char* name : {"Centro", "Jardim", "Vila Nova"})
            exec("Insert Into Bairro (Nome) Values (:n)",
                 {{QStringLiteral("n"), Value::text(u8(name))}});
        table.setSort(QStringLiteral("Nome"));
        table.open();
        nav = add(new DBNavigator);
        nav->setDataSource(&source);
    }

    // The enabled buttons, by object name.
    QStringList enabled() {
        QStringList out;
        for (const auto& [b, name] : kButtons) {
            auto* button = nav->findChild<QToolButton*>(QString::fromLatin1(name));
            if (button && button->isEnabled()) out << QString::fromLatin1(name);
        }
        return out;
    }
    void click(const char* name) {
        auto* button = nav->findChild<QToolButton*>(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr) << name;
        QTest::mouseClick(button, Qt::LeftButton);
    }

    Table table{&db.connection(), QStringLiteral("Bairro")};
    DataSource source{&table};
    DBNavigator* nav = nullptr;
};

TEST_F(DistrictNavigator, ButtonsFollowTheStateAndThePosition) {
    show();
    const QStringList editing{"nbPost", "nbCancel"};
    struct Case {
        const char* what;
        std::function<void()> apply;
        QStringList expected;
    };
    const std::vector<Case> cases = {
        {"first row",
         [&] { table.first(); },
         {"nbNext", "nbLast", "nbInsert", "nbDelete", "nbEdit", "nbRefresh"}},
        {"middle row",
         [&] { table.next(); },
         {"nbFirst", "nbPrior", "nbNext", "nbLast", "nbInsert", "nbDelete", "nbEdit", "nbRefresh"}},
        {"last row",
         [&] { table.last(); },
         {"nbFirst", "nbPrior", "nbInsert", "nbDelete", "nbEdit", "nbRefresh"}},
        {"editing", [&] { table.edit(); }, editing},
        {"inserting",
         [&] {
             table.cancel();
             table.append();
         },
         editing},
        {"empty",
         [&] {
             table.cancel();
             table.setFilter(QStringLiteral("Cod > 100"));
         },
         {"nbInsert", "nbRefresh"}},
        {"read-only",
         [&] {
             table.setFilter(QString());
             table.setReadOnly(true);
             table.refresh();
         },
         {"nbNext", "nbLast", "nbRefresh"}},
        {"closed", [&] { table.close(); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.apply();
        EXPECT_EQ(enabled(), c.expected);
    }
}

TEST_F(DistrictNavigator, ClicksMoveInsertEditPostAndCancel) {
    show();
    click("nbNext");
    EXPECT_EQ(table.recNo(), 2);
    click("nbLast");
    EXPECT_EQ(table.field(QStringLiteral("Nome")).asString(), u8("Vila Nova"));
    click("nbFirst");
    EXPECT_EQ(table.recNo(), 1);

    click("nbInsert");
    EXPECT_EQ(table.state(), Dataset::State::Insert);
    table.field(QStringLiteral("Nome")).setAsString(u8("Boa Vista"));
    click("nbPost");
    EXPECT_EQ(table.state(), Dataset::State::Browse);
    EXPECT_EQ(table.recordCount(), 4);

    click("nbEdit");
    EXPECT_EQ(table.state(), Dataset::State::Edit);
    click("nbCancel");
    EXPECT_EQ(table.state(), Dataset::State::Browse);
    EXPECT_TRUE(dialogs.asked().empty());
}

TEST_F(DistrictNavigator, DeleteAsksFirstAndNoKeepsTheRow) {
    show();
    table.next();
    dialogs.answer(false);
    click("nbDelete");
    ASSERT_EQ(dialogs.asked().size(), 1u);
    EXPECT_EQ(dialogs.asked()[0].kind, QStringLiteral("confirm"));
    EXPECT_EQ(dialogs.lastText(), u8("Excluir o registro?"));
    EXPECT_EQ(table.recordCount(), 3);
    EXPECT_EQ(db.connection().scalar(QStringLiteral("Select Count(*) From Bairro")).toInteger(), 3);

    dialogs.answer(true);
    click("nbDelete");
    EXPECT_EQ(table.recordCount(), 2);
    EXPECT_EQ(db.connection()
                  .scalar(QStringLiteral("Select Count(*) From Bairro Where Nome = 'Jardim'"))
                  .toInteger(),
              0);
}

TEST_F(DistrictNavigator, ChosenButtonsDefaultHintsAndOverrides) {
    nav->setVisibleButtons(DBNavigator::kMoveButtons);
    show();
    QStringList visible;
    for (const auto& [b, name] : kButtons)
        if (nav->button(b)->isVisible()) visible << QString::fromLatin1(name);
    EXPECT_EQ(visible, QStringList({"nbFirst", "nbPrior", "nbNext", "nbLast"}));

    QStringList hints;
    for (const auto& [b, name] : kButtons) hints << nav->hint(b);
    EXPECT_EQ(hints, QStringList({u8("Primeiro"), u8("Anterior"), u8("Próximo"), u8("Último"),
                                  u8("Novo"), u8("Excluir"), u8("Editar"), u8("Salvar"),
                                  u8("Cancelar"), u8("Atualizar")}));
    EXPECT_EQ(nav->button(B::Next)->toolTip(), u8("Próximo"));

    // A list names the shown buttons; a shorter one the last of them.
    nav->setVisibleButtons(DBNavigator::kMoveButtons | B::Insert | B::Edit | B::Post | B::Cancel);
    nav->setHints({u8("Novo"), u8("Edite"), u8("Salvar"), u8("Cancelar")});
    EXPECT_EQ(nav->hint(B::Last), u8("Último"));
    EXPECT_EQ(nav->hint(B::Insert), u8("Novo"));
    EXPECT_EQ(nav->hint(B::Edit), u8("Edite"));
    EXPECT_EQ(nav->hint(B::Cancel), u8("Cancelar"));
    nav->setVisibleButtons(B::Post | B::Cancel);
    nav->setHints({u8("Gravar"), u8("Desistir")});
    EXPECT_EQ(nav->hint(B::Post), u8("Gravar"));
    EXPECT_EQ(nav->hint(B::Cancel), u8("Desistir"));
    nav->setHint(B::Refresh, u8("Recarregar"));
    EXPECT_EQ(nav->button(B::Refresh)->toolTip(), u8("Recarregar"));
}

TEST_F(DistrictNavigator, BeforeActionRunsFirstAndCanStopTheAction) {
    auto* first = add(new QPushButton(QStringLiteral("Primeiro controle")));
    show();
    std::vector<B> seen;
    QObject::connect(nav, &DBNavigator::beforeAction, nav, [&](B b, bool& proceed) {
        seen.push_back(b);
        if (b == B::Insert) first->setFocus();
        if (b == B::Delete) proceed = false;
    });
    click("nbInsert");
    EXPECT_EQ(table.state(), Dataset::State::Insert);
    EXPECT_TRUE(first->hasFocus());
    click("nbCancel");
    click("nbDelete");  // stopped before the question
    EXPECT_TRUE(dialogs.asked().empty());
    EXPECT_EQ(table.recordCount(), 3);
    EXPECT_EQ(seen, (std::vector<B>{B::Insert, B::Cancel, B::Delete}));
}

TEST(NavigatorRefusals, EngineTextShownAndTheRowStaysInEdit) {
    TestDatabase db;
    ScriptedDialogs dialogs;
    Table cities(&db.connection(), QStringLiteral("Cidade"));
    cities.open();
    DataSource source(&cities);
    DBNavigator nav;
    nav.setDataSource(&source);
    nav.click(B::Insert);
    nav.click(B::Post);  // Nome is required
    EXPECT_EQ(dialogs.lastText(), u8("O campo 'Nome' precisa ser preenchido."));
    EXPECT_EQ(cities.state(), Dataset::State::Insert);
}

TEST_F(DistrictNavigator, APendingInvalidDateInTheFocusedBoxStopsThePost) {
    Table tasks(&db.connection(), QStringLiteral("Tarefas"));
    exec("Insert Into Tarefas (Data, Descricao) Values ('2024-03-15 00:00:00', 'Ligar')");
    tasks.open();
    DataSource taskSource(&tasks);
    nav->setDataSource(&taskSource);
    auto* date = add(new DBDateEdit);
    date->setDataSource(&taskSource);
    date->setDataField(QStringLiteral("Data"));
    show();
    focus(date);
    retype(date, QStringLiteral("31022024"));
    click("nbPost");  // the button takes no focus: the box is checked all the same
    EXPECT_EQ(dialogs.lastText(), u8("Data inválida: 31/02/2024"));
    EXPECT_EQ(tasks.state(), Dataset::State::Edit);
    EXPECT_TRUE(date->hasFocus());
}

TEST_F(DistrictNavigator, StateBinderEnablesTheScreensButtonsByState) {
    auto* novo = add(new QPushButton(QStringLiteral("Novo")));
    auto* salvar = add(new QPushButton(QStringLiteral("Salvar")));
    auto* gone = new QPushButton(QStringLiteral("Some"));
    QAction cancelar(QStringLiteral("Cancelar"));
    StateBinder binder(&source, {novo, nav, gone}, {salvar, &cancelar});
    delete gone;  // a widget destroyed before the binder
    show();
    auto state = [&] {
        return std::vector<bool>{novo->isEnabled(), nav->isEnabled(), salvar->isEnabled(),
                                 cancelar.isEnabled()};
    };
    EXPECT_EQ(state(), (std::vector<bool>{true, true, false, false}));
    table.edit();
    EXPECT_EQ(state(), (std::vector<bool>{false, false, true, true}));
    table.post();
    EXPECT_EQ(state(), (std::vector<bool>{true, true, false, false}));
    table.append();
    EXPECT_EQ(state(), (std::vector<bool>{false, false, true, true}));
    table.cancel();

    // Closed and opened again by one handler (a new filter or order): the box
    // being typed into keeps the focus.
    novo->setFocus();
    table.close();
    table.open();
    EXPECT_TRUE(novo->hasFocus());
    QCoreApplication::processEvents();
    EXPECT_EQ(state(), (std::vector<bool>{true, true, false, false}));
    EXPECT_TRUE(novo->hasFocus());

    // Left closed, its controls are disabled once the handler is done.
    table.close();
    QCoreApplication::processEvents();
    EXPECT_EQ(state(), (std::vector<bool>{false, false, false, false}));
}

}  // namespace
