// The main window with every screen of the program: the icons of the tool
// buttons and navigators of all of them, and the question asked when the
// window closes over typed changes.

#include <gtest/gtest.h>

#include <QImage>
#include <QPointer>
#include <QToolBar>
#include <QToolButton>
#include <map>

#include "area_screens.h"
#include "child_screen.h"
#include "icon_cache.h"
#include "menu_harness.h"
#include "scripted_dialogs.h"
#include "tab.h"
#include "test_database.h"
#include "test_text.h"
#include "widget_find.h"

using namespace morven;

namespace {

QImage picture(const QIcon& icon) {
    return icon.pixmap(24, 24).toImage();
}

// The buttons whose icon is a command's: Qt's own inner buttons (the tab
// bar's arrows, a calendar's months, a box's clear button) are not.
bool isCommandButton(const QToolButton* b) {
    return b->metaObject() == &QToolButton::staticMetaObject &&
           !b->objectName().startsWith(QLatin1String("qt_")) && !b->icon().isNull();
}

class MainWindow : public ::testing::Test {
  protected:
    test::TestDatabase db;
    TTab tab{db.settings(), false};
    test::ScriptedDialogs dialogs;
    test::MenuHarness harness{tab, {registerAreaScreens}};
};

// Walks the tool bar of the main window and every tool button and navigator
// of every screen: each shows the icon of its kind of command, a hint always
// names the same kind, and no two kinds share a picture.
TEST_F(MainWindow, EveryCommandShowsTheIconOfItsKindAndNoTwoKindsShareOne) {
    std::map<QString, std::pair<ActionIcon, QString>> kindOfHint;  // and where it was seen
    auto look = [&](const QString& where, QWidget* holder) {
        for (QToolButton* b : holder->findChildren<QToolButton*>()) {
            if (!isCommandButton(b)) continue;
            const std::string at = (where + QLatin1Char(' ') + b->objectName()).toStdString();
            std::optional<ActionIcon> kind = actionIconOf(b);
            ASSERT_TRUE(kind.has_value()) << at << " has an icon of no kind";
            EXPECT_EQ(b->icon().cacheKey(), actionIcon(*kind).cacheKey()) << at;
            const QString hint = b->toolTip();
            if (hint.isEmpty()) continue;  // a button that shows only its icon
            auto [seen, fresh] = kindOfHint.try_emplace(hint, *kind, where);
            EXPECT_EQ(actionIconFile(seen->second.first), actionIconFile(*kind))
                << at << ": \"" << hint.toStdString() << "\" also on "
                << seen->second.second.toStdString();
        }
    };
    look(QStringLiteral("FMenu"), harness.menu().findChild<QToolBar*>(QStringLiteral("ToolBar1")));
    for (const QString& name : harness.registry().classNames()) {
        ChildScreen* screen = harness.registry().open(name);
        ASSERT_TRUE(screen) << name.toStdString();
        look(name, screen);
        screen->closeScreen();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The commands that looked alike or swapped their pictures.
    const std::pair<const char*, ActionIcon> known[] = {
        {"Novo", ActionIcon::New},
        {"Novo Crédito", ActionIcon::NewCredit},
        {"Novo Débito", ActionIcon::NewDebit},
        {"Salvar", ActionIcon::Save},
        {"Exportar", ActionIcon::Export},
        {"Cancelar", ActionIcon::Cancel},
        {"Deletar", ActionIcon::Delete},
        {"Deletar Registros", ActionIcon::Delete},
        {"Remover Item", ActionIcon::Delete},
        {"Excluir", ActionIcon::Delete},
        {"Imprimir", ActionIcon::Print},
        {"Visualizar", ActionIcon::Preview},
        {"Concluir Pedido", ActionIcon::Conclude},
        {"Caixa Recebimentos", ActionIcon::Till},
        {"Confirma Recebimento", ActionIcon::ConfirmReceipt},
        {"Sair", ActionIcon::Exit},
    };
    for (auto [hint, kind] : known) {
        auto seen = kindOfHint.find(QString::fromUtf8(hint));
        ASSERT_NE(seen, kindOfHint.end()) << hint;
        EXPECT_EQ(actionIconFile(seen->second.first), actionIconFile(kind)) << hint;
    }

    // Every kind has a picture of its own.
    std::map<int, QImage> pictures;
    for (int k = int(ActionIcon::None) + 1; k < int(ActionIcon::Count); ++k) {
        const QImage shown = picture(actionIcon(ActionIcon(k)));
        ASSERT_FALSE(shown.isNull()) << actionIconFile(ActionIcon(k)).toStdString();
        for (const auto& [other, image] : pictures)
            EXPECT_NE(shown, image) << actionIconFile(ActionIcon(k)).toStdString() << " and "
                                    << actionIconFile(ActionIcon(other)).toStdString();
        pictures.emplace(k, shown);
    }
}

// Closing the main window over a screen with typed changes asks first: Não
// keeps the window and the typed text, Sim drops them and closes.
TEST_F(MainWindow, ClosingOverTypedChangesAsksFirst) {
    ASSERT_TRUE(harness.exposed());
    harness.menu().toolButton(QStringLiteral("ToolButton1"))->click();
    QPointer<ChildScreen> customers = harness.registry().instance(QStringLiteral("TFClientes"));
    ASSERT_TRUE(customers);
    test::child<QToolButton>(customers, "ButNovo")->click();
    QWidget* name = test::child(customers, "DBEdit2");
    test::typeText(name, QStringLiteral("Carlos Eduardo"));

    dialogs.answer(false);
    EXPECT_FALSE(harness.menu().close());
    EXPECT_EQ(dialogs.lastText(), QString::fromUtf8("Descartar as alterações não gravadas?"));
    EXPECT_TRUE(harness.menu().isVisible());
    ASSERT_TRUE(customers);
    EXPECT_TRUE(customers->hasTypedChanges());

    dialogs.answer(true);
    EXPECT_TRUE(harness.menu().close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(harness.menu().isVisible());
    EXPECT_TRUE(customers.isNull());
    EXPECT_EQ(dialogs.asked().size(), 2u);
}

}  // namespace
