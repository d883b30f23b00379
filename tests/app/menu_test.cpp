#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include "background_area.h"
#include "child_screen.h"
#include "dates.h"
#include "plus_label.h"
#include "screen_keys.h"
#include "screen_registry.h"
#include "scripted_dialogs.h"
#include "server_settings.h"
#include "session.h"
#include "settings.h"
#include "status_messages.h"
#include "tab.h"
#include "test_database.h"
#include "tf_menu.h"
#include "widget_find.h"

using namespace morven;

namespace {

// A small screen standing in for the business screens.
class DummyScreen : public ChildScreen {
  public:
    explicit DummyScreen(const QString& name) {
        setWindowTitle(name);
        auto* l = new QVBoxLayout(this);
        for (const char* n : {"Edit1", "Edit2"}) {
            auto* e = new QLineEdit(this);
            e->setObjectName(QString::fromLatin1(n));
            l->addWidget(e);
        }
        resize(300, 120);
    }
    int closes = 0;

  protected:
    void FormClose() override { ++closes; }
};

class MenuTest : public ::testing::Test {
  protected:
    MenuTest() {
        for (const char* c : {"TFClientes", "TFPedido", "TFBairro"}) {
            QString name = QString::fromLatin1(c);
            menu.registry().registerScreen(name, [name] { return new DummyScreen(name); });
        }
        menu.updateActions();
        menu.resize(1000, 700);
        menu.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&menu));
    }

    QString imgFundo() {
        return db->scalar(QStringLiteral("Select ImgFundo From Morven")).toText();
    }

    test::TestDatabase db;
    TTab tab{db.settings(), false};
    ShellSettings settings{
        QStringLiteral("Trelvan"), QStringLiteral("www.exemplo.com.br"), {}, {}, {}, {}, {}};
    TFMenu menu{tab, settings};
    test::ScriptedDialogs dialogs;
};

TEST_F(MenuTest, MenusToolBarAndStatusBarAreAsDefined) {
    EXPECT_EQ(menu.windowTitle(), QStringLiteral("Morven - Gestão Comercial"));
    const std::pair<const char*, const char*> items[] = {
        {"Clientes1", "Clientes"},
        {"Vendedor1", "Colaboradores"},
        {"Sair1", "Sair"},
        {"ItensVendidos1", "Vendas"},
        {"Pedidos1", "Pedidos - Clientes"},
        {"PedidosCliExtorno1", "Pedidos - Extorno"},
        {"CaixaRecebimentos1", "Caixa Recebimentos"},
        {"FormasdePagamento1", "Formas de Pagamento"},
        {"Alteraes1", "Alterações"},
        {"ConsultaporCedente1", "Consulta por Cedente"},
        {"PastadoBackup1", "Pasta do Backup"},
        {"Usurios1", "Usuários"},
        {"RegistrodeAtividades1", "Registro de Atividades"},
        {"Padro1", "Padrão"},
        {"arefas1", "Tarefas"},
        {"N4", "Minimizar Todas"},
        {"MaximizarTodas1", "Maximizar Todas"},
        {"Informaes1", "Informações"},
        {"Creditos1", "Créditos"},
        {"PaineldoDia1", "Painel do Dia"}};
    for (auto [name, caption] : items) {
        QAction* a = menu.action(QString::fromLatin1(name));
        ASSERT_TRUE(a) << name;
        EXPECT_EQ(a->text(), QString::fromUtf8(caption)) << name;
    }
    EXPECT_FALSE(menu.action(QStringLiteral("PedidosCliExtorno1"))->isVisible());
    // The entries without an action do nothing and are shown disabled.
    for (const char* idle : {"Sair1", "arefas1", "PedidosCliExtorno1"})
        EXPECT_FALSE(menu.action(QString::fromLatin1(idle))->isEnabled()) << idle;
    // Entries whose screen does not exist yet are disabled.
    EXPECT_TRUE(menu.action(QStringLiteral("Clientes1"))->isEnabled());
    EXPECT_FALSE(menu.action(QStringLiteral("Caixa1"))->isEnabled());
    EXPECT_FALSE(menu.action(QStringLiteral("RegistrodeAtividades1"))->isEnabled());
    EXPECT_FALSE(menu.toolButton(QStringLiteral("ToolButton2"))->isEnabled());
    EXPECT_FALSE(menu.action(QStringLiteral("PaineldoDia1"))->isEnabled());
    EXPECT_FALSE(menu.toolButton(QStringLiteral("ToolButton15"))->isEnabled());
    EXPECT_FALSE(menu.action(QStringLiteral("Informaes1"))->isEnabled());  // no page configured

    // The tool bar writes a short caption under each icon, the hint says it
    // whole, and the whole row fits a 1366 pixels wide window.
    menu.resize(1366, 768);
    QApplication::processEvents();
    const std::pair<const char*, const char*> buttons[] = {
        {"ToolButton14", "Consignado"}, {"ToolButton5", "Recebimentos"}, {"ToolButton3", "Sair"}};
    for (auto [name, caption] : buttons) {
        QToolButton* b = menu.toolButton(QString::fromLatin1(name));
        ASSERT_TRUE(b) << name;
        EXPECT_EQ(b->toolButtonStyle(), Qt::ToolButtonTextUnderIcon) << name;
        EXPECT_EQ(b->text(), QString::fromUtf8(caption)) << name;
        EXPECT_GE(b->width(), b->fontMetrics().horizontalAdvance(b->text())) << name;
        EXPECT_EQ(b->iconSize(), QSize(24, 24)) << name;
        EXPECT_EQ(b->cursor().shape(), Qt::PointingHandCursor) << name;
    }
    EXPECT_EQ(menu.toolButton(QStringLiteral("ToolButton5"))->toolTip(),
              QStringLiteral("Caixa Recebimentos"));
    auto* more = menu.findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
    EXPECT_TRUE(!more || !more->isVisible());  // no button left out of the row
    EXPECT_TRUE(menu.toolButton(QStringLiteral("ToolButton3"))->isVisible());

    // The status bar: the version with a point, the maker, an empty panel,
    // and the greeting, which says nothing before a login.
    QStatusBar* bar = menu.statusBar();
    EXPECT_EQ(test::child<QLabel>(bar, "Panel0")->text(), QStringLiteral("21.0219"));
    EXPECT_EQ(test::child<QLabel>(bar, "Panel1")->text(), QStringLiteral("Trelvan"));
    EXPECT_EQ(test::child<QLabel>(bar, "Panel2")->text(), QStringLiteral("www.exemplo.com.br"));
    EXPECT_EQ(test::child<QLabel>(bar, "Panel3")->width(), 50);
    auto* greeting = test::child<QLabel>(bar, "PanelSaudacao");
    EXPECT_TRUE(greeting->text().isEmpty());
    EXPECT_FALSE(greeting->isVisible());
}

// Today's date and where the data is (the file, or the server's address and
// database) are on the status bar; a screen's short message shows beside the
// panels and hides none of them.
TEST_F(MenuTest, TheStatusBarShowsTheDayAndTheDataAndKeepsItsPanelsUnderAMessage) {
    QStatusBar* bar = menu.statusBar();
    const QDate before = Dates::today();
    const QString day = test::child<QLabel>(bar, "PanelData")->text();
    EXPECT_TRUE(day == before.toString(QStringLiteral("dd/MM/yyyy")) ||
                day == Dates::today().toString(QStringLiteral("dd/MM/yyyy")))
        << day.toStdString();
    const Settings& s = db.settings();
    const QString place = usesServer(s)
                              ? QStringLiteral("servidor %1:%2/%3")
                                    .arg(s.value(QStringLiteral("Database/Host")).toString(),
                                         s.value(QStringLiteral("Database/Port")).toString(),
                                         s.value(QStringLiteral("Database/Name")).toString())
                              : QDir::toNativeSeparators(s.databasePath());
    EXPECT_TRUE(test::child<QLabel>(bar, "PanelDados")->toolTip().endsWith(place))
        << test::child<QLabel>(bar, "PanelDados")->toolTip().toStdString();

    Session::logIn(QStringLiteral("ana"), QStringLiteral("Ana Souza"), Role::Caixa);
    menu.showGreeting();
    menu.action(QStringLiteral("Clientes1"))->trigger();
    showStatus(menu.registry().instance(QStringLiteral("TFClientes")),
               QStringLiteral("Recebimento do pedido 00036 gravado."));
    EXPECT_EQ(bar->currentMessage(), QStringLiteral("Recebimento do pedido 00036 gravado."));
    QStringList shown;
    for (QLabel* panel : bar->findChildren<QLabel*>())
        if (panel->isVisible()) shown << panel->objectName();
    QStringList expected = {QStringLiteral("Panel0"),        QStringLiteral("Panel1"),
                            QStringLiteral("Panel2"),        QStringLiteral("Panel3"),
                            QStringLiteral("PanelSaudacao"), QStringLiteral("PanelData"),
                            QStringLiteral("PanelDados")};
    if (usesServer(s)) expected << QStringLiteral("PanelConexao");
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(test::child<QLabel>(bar, "PanelSaudacao")->text(),
              QStringLiteral("Olá, Ana Souza — Caixa"));
    Session::logOut();
}

// "Calculadora" starts the calculator of the installation; without one, or
// when it does not start, a plain message says so.
TEST_F(MenuTest, CalculatorSaysWhenThereIsNoneToStart) {
    const struct {
        const char* program;
        bool starts;
        const char* message;
    } cases[] = {
        {"", false,
         "Nenhuma calculadora foi encontrada neste computador.\n\nInstale uma (por exemplo, o "
         "pacote gnome-calculator) ou indique o programa em morven.ini, na seção [Tools], item "
         "Calculator."},
        {"/usr/bin/xcalc", false, "Não foi possível abrir a calculadora (/usr/bin/xcalc)."},
        {"/usr/bin/xcalc", true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.program);
        ShellSettings withCalculator = settings;
        withCalculator.calculator = QString::fromUtf8(c.program);
        TFMenu window(tab, withCalculator);
        QStringList started;
        window.startProgram = [&](const QString& program) {
            started << program;
            return c.starts;
        };
        dialogs.clear();
        window.action(QStringLiteral("Calculadora1"))->trigger();
        EXPECT_EQ(started.size(), withCalculator.calculator.isEmpty() ? 0 : 1);
        EXPECT_EQ(dialogs.texts().join(QLatin1Char('|')), QString::fromUtf8(c.message));
    }
}

// On the server a panel says what the server itself knows of the session
// (the tests' server, on its Unix socket, has no encryption; one on the
// network with SSL has it); the file has no such panel.
TEST_F(MenuTest, TheStatusBarTellsWhetherTheServerConnectionIsEncrypted) {
    auto* panel = menu.statusBar()->findChild<QLabel*>(QStringLiteral("PanelConexao"));
    if (!usesServer(db.settings())) {
        EXPECT_EQ(panel, nullptr);
        return;
    }
    ASSERT_NE(panel, nullptr);
    const bool encrypted =
        tab.connection()
            .scalar(QStringLiteral("SELECT CASE WHEN ssl THEN 1 ELSE 0 END FROM pg_stat_ssl "
                                   "WHERE pid = pg_backend_pid()"))
            .toInteger() == 1;
    EXPECT_EQ(panel->text(), encrypted ? QStringLiteral("conexão criptografada")
                                       : QStringLiteral("conexão sem criptografia"));
    EXPECT_EQ(isEncrypted(tab.connection()), encrypted);
}

TEST_F(MenuTest, OneInstancePerScreenClass) {
    menu.action(QStringLiteral("Clientes1"))->trigger();
    ChildScreen* first = menu.registry().instance(QStringLiteral("TFClientes"));
    ASSERT_TRUE(first);
    menu.action(QStringLiteral("Bairro1"))->trigger();
    menu.toolButton(QStringLiteral("ToolButton1"))->click();
    EXPECT_EQ(menu.registry().instance(QStringLiteral("TFClientes")), first);
    EXPECT_EQ(menu.area()->subWindowList().size(), 2);
    EXPECT_EQ(menu.area()->activeSubWindow(), first->subWindow());

    first->closeScreen();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(menu.registry().instance(QStringLiteral("TFClientes")));
    menu.action(QStringLiteral("Clientes1"))->trigger();
    EXPECT_TRUE(menu.registry().instance(QStringLiteral("TFClientes")));
    EXPECT_EQ(menu.area()->subWindowList().size(), 2);
}

TEST_F(MenuTest, OrderScreenTopEdgeIsThreeAfterEveryOpening) {
    menu.action(QStringLiteral("Pedidos1"))->trigger();
    QMdiSubWindow* sub = menu.registry().instance(QStringLiteral("TFPedido"))->subWindow();
    EXPECT_EQ(sub->y(), 3);
    sub->move(40, 120);
    menu.toolButton(QStringLiteral("ToolButton7"))->click();
    EXPECT_EQ(sub->y(), 3);
}

TEST_F(MenuTest, EscClosesAndEnterMovesToTheNextControl) {
    menu.action(QStringLiteral("Clientes1"))->trigger();
    auto* screen =
        static_cast<DummyScreen*>(menu.registry().instance(QStringLiteral("TFClientes")));
    auto* e1 = screen->findChild<QLineEdit*>(QStringLiteral("Edit1"));
    e1->setFocus();
    QTest::keyClick(e1, Qt::Key_Return);
    EXPECT_TRUE(screen->findChild<QLineEdit*>(QStringLiteral("Edit2"))->hasFocus());

    screen->keys().setEnterMovesFocus(false);
    e1->setFocus();
    QTest::keyClick(e1, Qt::Key_Return);
    EXPECT_TRUE(e1->hasFocus());

    QPointer<DummyScreen> watch(screen);
    QTest::keyClick(e1, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(watch.isNull());
    EXPECT_FALSE(menu.registry().instance(QStringLiteral("TFClientes")));
}

TEST_F(MenuTest, BackupQuestionAnsweredNoClosesNothing) {
    int shown = 0;
    menu.showBackupWindow = [&](QWidget*) { ++shown; };
    menu.updateActions();
    // No child window: straight to the backup window, no question.
    menu.toolButton(QStringLiteral("ToolButton10"))->click();
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(dialogs.asked().empty());

    menu.action(QStringLiteral("Clientes1"))->trigger();
    dialogs.answer(false);
    menu.action(QStringLiteral("Backup1"))->trigger();
    EXPECT_EQ(
        dialogs.lastText(),
        QStringLiteral("Para Executar o Backup Todas Janelas Serão Fechadas, Deseja Continuar?"));
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(menu.area()->subWindowList().size(), 1);

    dialogs.answer(true);
    menu.action(QStringLiteral("Backup1"))->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(shown, 2);
    EXPECT_TRUE(menu.area()->subWindowList().isEmpty());
}

TEST_F(MenuTest, WindowCommandsWithoutChildWindowsDoNothing) {
    menu.action(QStringLiteral("Fechar1"))->trigger();
    menu.action(QStringLiteral("FecharTodas1"))->trigger();
    menu.action(QStringLiteral("N4"))->trigger();
    menu.action(QStringLiteral("MaximizarTodas1"))->trigger();
    EXPECT_TRUE(dialogs.asked().empty());
    menu.action(QStringLiteral("Clientes1"))->trigger();
    menu.action(QStringLiteral("Bairro1"))->trigger();
    menu.action(QStringLiteral("Fechar1"))->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(menu.area()->subWindowList().size(), 1);
    EXPECT_TRUE(menu.registry().instance(QStringLiteral("TFClientes")));
}

TEST_F(MenuTest, BackgroundPictureInsertCancelAndDefault) {
    QTemporaryDir dir;
    menu.putBackgroundInPlace();
    EXPECT_EQ(menu.area()->picture(), menu.builtInPicture());

    dialogs.answerFile(QString());  // cancelled
    menu.action(QStringLiteral("Inserir1"))->trigger();
    EXPECT_EQ(menu.area()->picture(), menu.builtInPicture());
    EXPECT_EQ(dialogs.asked().size(), 1u);

    QString notAPicture = dir.filePath(QStringLiteral("texto.png"));
    QFile f(notAPicture);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("isto não é uma imagem");
    f.close();
    dialogs.answerFile(notAPicture);
    menu.action(QStringLiteral("Inserir1"))->trigger();
    EXPECT_EQ(dialogs.lastText(), QStringLiteral("imagem não localizada!"));
    EXPECT_TRUE(imgFundo().isEmpty());

    QString png = dir.filePath(QStringLiteral("fundo.png"));
    QImage red(40, 30, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(png));
    dialogs.answerFile(png);
    menu.action(QStringLiteral("Inserir1"))->trigger();
    EXPECT_EQ(imgFundo(), png);
    EXPECT_EQ(menu.area()->picture().pixelColor(0, 0), QColor(Qt::red));

    menu.action(QStringLiteral("Padro1"))->trigger();
    EXPECT_TRUE(imgFundo().isEmpty());
    EXPECT_EQ(menu.area()->picture(), menu.builtInPicture());
}

TEST_F(MenuTest, MissingBackgroundFileGivesNoPictureAndNoMessage) {
    db->execute(QStringLiteral("Update Morven Set ImgFundo = '/nao/existe/fundo.png'"));
    tab.TbMorven->refresh();
    menu.putBackgroundInPlace();
    EXPECT_TRUE(menu.area()->picture().isNull());
    EXPECT_TRUE(dialogs.asked().empty());
}

}  // namespace

namespace {

TEST_F(MenuTest, PlusLabelOpensItsRegisterThroughTheRegistry) {
    PlusLabel label(QStringLiteral("Bairro +"), &menu.registry(), QStringLiteral("TFBairro"));
    QTest::mouseClick(&label, Qt::LeftButton);
    ChildScreen* first = menu.registry().instance(QStringLiteral("TFBairro"));
    ASSERT_TRUE(first);
    QTest::mouseClick(&label, Qt::LeftButton);
    EXPECT_EQ(menu.registry().instance(QStringLiteral("TFBairro")), first);
    EXPECT_EQ(menu.area()->subWindowList().size(), 1);
}

}  // namespace

namespace {

TEST_F(MenuTest, EnterPressesAFocusedButtonOfAnyKind) {
    menu.action(QStringLiteral("Clientes1"))->trigger();
    ChildScreen* screen = menu.registry().instance(QStringLiteral("TFClientes"));
    auto* button = new QToolButton(screen);
    button->setFocusPolicy(Qt::StrongFocus);
    button->show();
    int clicks = 0;
    QObject::connect(button, &QToolButton::clicked, [&] { ++clicks; });
    button->setFocus();
    QTest::keyClick(button, Qt::Key_Return);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(button->hasFocus());
}

}  // namespace
