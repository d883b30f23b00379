// The day's panel through the main window: its figures on a small shop
// (today against the other days, late against due today), read again when
// something is stored, each opening its screen through the registry's gate,
// and its opening at login.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTest>

#include "access_rules.h"
#include "area_screens.h"
#include "child_screen.h"
#include "dates.h"
#include "day_panel_screens.h"
#include "menu_harness.h"
#include "money.h"
#include "other_copy.h"
#include "panel_figure.h"
#include "screen_names.h"
#include "scripted_dialogs.h"
#include "session.h"
#include "tab.h"
#include "test_database.h"
#include "test_text.h"
#include "widget_find.h"

using namespace morven;
using morven::test::u8;

namespace {

Value money(const char* text) {
    return Value::money(*Money::parse(QString::fromLatin1(text)));
}

class DayPanelTest : public ::testing::Test {
  protected:
    DayPanelTest() {
        db->execute(u8("Insert Into FormaPagto (Cod, CdTipo, Nome) Values (1, 1, 'Dinheiro')"));
        db->execute(u8("Insert Into FormaPagto (Cod, CdTipo, Nome) Values (2, 1, 'Cartão')"));
    }
    ~DayPanelTest() override {
        Session::logOut();
        harness.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QDateTime today(int hour, int minute = 0) const {
        return Dates::make(day, QTime(hour, minute));
    }
    QDateTime yesterday(int hour, int minute = 0, int second = 0) const {
        return Dates::make(day.addDays(-1), QTime(hour, minute, second));
    }
    void order(const QDateTime& at, int method, const char* total, bool concluded, bool paid) {
        db->insert(QStringLiteral("Pedido"),
                   {{QStringLiteral("CdCliente"), Value::integer(1)},
                    {QStringLiteral("CdVendedor"), Value::integer(1)},
                    {QStringLiteral("Data"), Value::dateTime(at)},
                    {QStringLiteral("CdFormaPagto"), Value::integer(method)},
                    {QStringLiteral("VrTotal"), money(total)},
                    {QStringLiteral("Concluido"), Value::boolean(concluded)},
                    {QStringLiteral("Pago"), Value::boolean(paid)}});
    }
    void cashRow(const QDate& on, const Value& method, const char* credit, const char* debit,
                 bool confirmed = false) {
        db->insert(QStringLiteral("Caixa"),
                   {{QStringLiteral("Data"), Value::dateTime(Dates::make(on))},
                    {QStringLiteral("Historico"), Value::text(QStringLiteral("Movimento"))},
                    {QStringLiteral("Conta1"), Value::integer(1)},
                    {QStringLiteral("Conta2"), Value::integer(1)},
                    {QStringLiteral("CdFormaPagto"), method},
                    {QStringLiteral("CdTipo"), Value::integer(credit ? 2 : 3)},
                    {QStringLiteral("Credito"), credit ? money(credit) : Value()},
                    {QStringLiteral("Debito"), debit ? money(debit) : Value()},
                    {QStringLiteral("Ok"), Value::boolean(confirmed)}});
    }
    void bill(const QDateTime& due, double value, bool paid) {
        db->insert(QStringLiteral("Pagtos"), {{QStringLiteral("DataVcto"), Value::dateTime(due)},
                                              {QStringLiteral("Valor"), Value::real(value)},
                                              {QStringLiteral("PgtoOk"), Value::boolean(paid)}});
    }
    void task(const QDateTime& due, const char* text, bool done) {
        db->insert(QStringLiteral("Tarefas"),
                   {{QStringLiteral("Data"), Value::dateTime(due)},
                    {QStringLiteral("Descricao"), Value::text(u8(text))},
                    {QStringLiteral("Realizado"), Value::boolean(done)}});
    }
    // A day of the shop, each figure with rows of other days beside it.
    void fillShop() {
        order(today(0), 1, "100,00", true, true);
        order(today(10), 1, "50,00", true, false);
        order(today(11), 2, "120,00", true, false);
        order(yesterday(23, 59, 59), 1, "999,00", true, false);  // waits at the till still
        order(today(12), 1, "77,00", false, false);              // open: no sale yet
        // The current period (the first rows hold one).
        db->execute(QStringLiteral("Update CaixaFech Set SaldoInicial = :s Where Ativo = True"),
                    {{QStringLiteral("s"), money("1000,00")}});
        cashRow(day, Value::integer(1), "100,00", nullptr);
        cashRow(day, Value::integer(2), "30,00", nullptr);
        cashRow(day, Value(), "10,00", nullptr);
        cashRow(day, Value::integer(1), nullptr, "20,00");
        cashRow(day.addDays(-1), Value::integer(1), "500,00", nullptr);
        cashRow(day.addDays(-2), Value::integer(1), "999,00", nullptr, true);  // closed
        bill(today(0), 300, false);
        bill(today(0), 50, false);
        bill(yesterday(23, 59, 59), 120, false);
        bill(yesterday(0), 80, true);
        bill(Dates::make(day.addDays(1)), 999, false);
        task(today(9), "Ligar para o fornecedor", false);
        task(today(23, 30), "Conferir o caixa", false);
        task(today(8), "Abrir a loja", true);
        task(yesterday(15), "Pagar a luz", false);
        task(Dates::make(day.addDays(1), QTime(9, 0)), "Inventário", false);
    }

    ChildScreen* openPanel() {
        ChildScreen* s = harness->registry().open(screen::TFPainelDia);
        EXPECT_TRUE(s && QTest::qWaitForWindowExposed(s));
        return s;
    }
    static PanelFigure* card(QWidget* s, const char* name) {
        return test::child<PanelFigure>(s, name);
    }
    static QString value(QWidget* s, const char* name) { return card(s, name)->value(); }
    static QString details(QWidget* s, const char* name) { return card(s, name)->details(); }

    const QDate day = Dates::today();
    test::TestDatabase db;
    TTab tab{db.settings(), false};
    test::ScriptedDialogs dialogs;
    std::unique_ptr<test::MenuHarness> harness = std::make_unique<test::MenuHarness>(
        tab, std::initializer_list<test::MenuHarness::Registration>{registerAreaScreens});
};

TEST_F(DayPanelTest, FiguresOfTodayApartFromTheOtherDaysAndLateApartFromDue) {
    fillShop();
    ChildScreen* s = openPanel();
    ASSERT_TRUE(s);
    const struct {
        const char* card;
        const char* value;
        const char* details;
    } expected[] = {
        {"PainelVendas", "R$ 270,00",
         "3 pedidos concluídos\nDinheiro: R$ 150,00 (2)\nCartão: R$ 120,00 (1)"},
        {"PainelRecebimentos", "R$ 140,00",
         "Dinheiro: R$ 100,00 (1)\nCartão: R$ 30,00 (1)\nSem forma de pagamento: R$ 10,00 (1)"},
        {"PainelSaldo", "R$ 1.620,00", "Saldo final do movimento em aberto"},
        {"PainelAguardando", "3 pedidos", "R$ 1.169,00 a receber"},
        {"PainelContasHoje", "R$ 350,00", "2 parcelas"},
        {"PainelContasAtrasadas", "R$ 120,00", "1 parcela"},
        {"PainelTarefas", "2 tarefas",
         "09:00  Ligar para o fornecedor\n23:30  Conferir o caixa\n1 pendente de outro dia"},
    };
    for (const auto& e : expected) {
        SCOPED_TRACE(e.card);
        EXPECT_EQ(value(s, e.card), u8(e.value));
        EXPECT_EQ(details(s, e.card), u8(e.details));
    }
    EXPECT_EQ(test::child<QLabel>(s, "LabelDia")->text().right(10), Dates::dateText(day));

    // A sale concluded meanwhile, on another workstation, shows without a click.
    order(today(13), 2, "30,00", true, false);
    EXPECT_TRUE(test::lookUntil(tab.notices(),
                                [&] { return value(s, "PainelVendas") == u8("R$ 300,00"); }));
    EXPECT_EQ(value(s, "PainelAguardando"), QStringLiteral("4 pedidos"));
}

TEST_F(DayPanelTest, AnEmptyDayShowsZerosAndNothingLate) {
    ChildScreen* s = openPanel();
    ASSERT_TRUE(s);
    EXPECT_EQ(value(s, "PainelVendas"), u8("R$ 0,00"));
    EXPECT_EQ(details(s, "PainelVendas"), u8("0 pedidos concluídos"));
    EXPECT_EQ(details(s, "PainelRecebimentos"), QString());
    EXPECT_EQ(value(s, "PainelAguardando"), QStringLiteral("0 pedidos"));
    EXPECT_EQ(value(s, "PainelContasAtrasadas"), u8("R$ 0,00"));
    EXPECT_EQ(value(s, "PainelTarefas"), QStringLiteral("0 tarefas"));
    EXPECT_EQ(details(s, "PainelTarefas"), QString());
}

TEST_F(DayPanelTest, EachFigureOpensItsScreenAsTheAccountMay) {
    ScreenRegistry& registry = harness->registry();
    registry.setGate([](const QString& name) { return mayUse(Session::roles(), name); });
    Session::logIn(QStringLiteral("rita"), QStringLiteral("Rita"), Role::Caixa);
    ChildScreen* s = openPanel();
    ASSERT_TRUE(s);
    const struct {
        const char* card;
        const QString& screen;
        bool mayOpen;  // for the till's account
    } figures[] = {{"PainelVendas", screen::TFPedidoConsulta, false},
                   {"PainelRecebimentos", screen::TFCaixaCons, true},
                   {"PainelSaldo", screen::TFCaixa, true},
                   {"PainelAguardando", screen::TFCaixaReceb, true},
                   {"PainelContasHoje", screen::TFPagtoBaixa, false},
                   {"PainelContasAtrasadas", screen::TFPagtoBaixa, false},
                   {"PainelTarefas", screen::TFTarefas, false}};
    for (const auto& f : figures) {
        SCOPED_TRACE(f.card);
        dialogs.clear();
        QTest::mouseClick(card(s, f.card), Qt::LeftButton);
        EXPECT_EQ(registry.instance(f.screen) != nullptr, f.mayOpen);
        EXPECT_EQ(dialogs.texts().join(QLatin1Char('\n')).contains(QStringLiteral("Seu acesso")),
                  !f.mayOpen);
    }
    // Space on a figure with the focus opens it too.
    registry.instance(screen::TFCaixa)->closeScreen();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    card(s, "PainelSaldo")->setFocus();
    QTest::keyClick(card(s, "PainelSaldo"), Qt::Key_Space);
    EXPECT_TRUE(registry.instance(screen::TFCaixa));
}

TEST_F(DayPanelTest, OpensAtLoginOnlyWhenAskedAndAllowed) {
    ScreenRegistry& registry = harness->registry();
    registry.setGate([](const QString& name) { return mayUse(Session::roles(), name); });
    const struct {
        const char* setting;  // nullptr: not set
        Role role;
        bool opened;
    } cases[] = {{nullptr, Role::Escritorio, false},
                 {"false", Role::Caixa, false},
                 {"true", Role::Caixa, true},
                 {"true", Role::Vendedor, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.setting ? c.setting : "-") + " " +
                     roleNames(c.role).toStdString());
        if (c.setting) db.settings().setValue(QStringLiteral("Painel/AbrirAoEntrar"), c.setting);
        Session::logIn(QStringLiteral("ana"), QStringLiteral("Ana"), c.role);
        dialogs.clear();
        openDayPanelAtLogin(registry, db.settings());
        EXPECT_EQ(registry.instance(screen::TFPainelDia) != nullptr, c.opened);
        EXPECT_TRUE(dialogs.texts().isEmpty());
        registry.closeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

}  // namespace
