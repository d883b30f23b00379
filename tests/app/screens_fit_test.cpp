// Every screen as the shop sees it on a 1366×768 display, the main window
// maximised with its menu, tool bar and status bar: the screen's frame inside
// the window's area, nothing on any of its tabs cut off, and its lists showing
// their first rows whole. With MORVEN_SCREENSHOTS naming a folder, the main
// window is saved there as a picture for each tab of each screen.

#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>
#include <QTabWidget>
#include <QTest>
#include <functional>
#include <memory>

#include "area_screens.h"
#include "child_screen.h"
#include "db_grid.h"
#include "demo_data.h"
#include "menu_harness.h"
#include "scripted_dialogs.h"
#include "tab.h"
#include "test_database.h"

using namespace morven;

namespace {

// A maximised main window on a 1366×768 display, as the window system
// without decorations gives it.
constexpr QSize kMainWindow(1366, 768);
// Longer texts (notes, descriptions) may be cut in a list.
constexpr int kLongText = 50;

QString where(const QString& screen, const QWidget* w) {
    return screen + QStringLiteral(": ") + QString::fromLatin1(w->metaObject()->className()) +
           QLatin1Char(' ') + w->objectName();
}

// Whether the widget scrolls inside a scroll area (a grid's editor, a
// preview's page) rather than being laid out by its screen.
bool insideScrollArea(const QWidget* w, const QWidget* screen) {
    for (const QWidget* p = w->parentWidget(); p && p != screen; p = p->parentWidget())
        if (auto* area = qobject_cast<const QAbstractScrollArea*>(p->parentWidget()))
            if (area->viewport() == p) return true;
    return false;
}

// Makes the page current in every tab control above it.
void showPage(QWidget* page) {
    for (QWidget* w = page; w; w = w->parentWidget())
        if (auto* tabs = qobject_cast<QTabWidget*>(
                w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr))
            if (tabs->indexOf(w) >= 0) tabs->setCurrentWidget(w);
}

// Calls back once for the screen as it opens and once for each page of each
// of its tab controls, shown.
void forEachPage(ChildScreen* screen, const std::function<void(const QString&)>& check) {
    check(QStringLiteral("ao abrir"));
    for (QTabWidget* tabs : screen->findChildren<QTabWidget*>()) {
        for (int i = 0; i < tabs->count(); ++i) {
            showPage(tabs->widget(i));
            QApplication::processEvents();
            check(tabs->objectName() + QLatin1Char('/') + tabs->tabText(i));
        }
    }
}

// Every shown control lies whole inside the control that holds it.
void expectNothingCut(ChildScreen* screen, const QString& name) {
    for (QWidget* w : screen->findChildren<QWidget*>()) {
        if (!w->isVisible() || w->isWindow() || insideScrollArea(w, screen)) continue;
        const QWidget* holder = w->parentWidget();
        EXPECT_TRUE(holder->rect().contains(w->geometry()))
            << where(name, w).toStdString() << " at " << w->geometry().y() << "+" << w->height()
            << " in " << holder->objectName().toStdString() << " of " << holder->height();
    }
}

// The texts of the rows a list shows are whole, but for long ones, and its
// columns take its whole width.
void expectListShowsRowsWhole(DBGrid* grid, const QString& name) {
    const QFontMetrics fm = grid->fontMetrics();
    const int margins =
        2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1) + 1;
    QAbstractItemModel* m = grid->model();
    int widths = 0;
    for (int c = 0; c < m->columnCount(); ++c) {
        if (grid->isColumnHidden(c)) continue;
        widths += grid->columnWidth(c);
        QString widest;
        for (int r = 0;
             r < m->rowCount() && grid->rowViewportPosition(r) < grid->viewport()->height(); ++r) {
            const QString text = m->index(r, c).data().toString();
            if (text.size() <= kLongText &&
                fm.horizontalAdvance(text) > fm.horizontalAdvance(widest))
                widest = text;
        }
        EXPECT_LE(fm.horizontalAdvance(widest) + margins, grid->columnWidth(c))
            << where(name, grid).toStdString() << " "
            << m->headerData(c, Qt::Horizontal).toString().toStdString() << ": "
            << widest.toStdString();
    }
    if (m->columnCount() > 0) {
        EXPECT_GE(widths, grid->viewport()->width()) << where(name, grid).toStdString();
    }
}

class ScreensFit : public ::testing::Test {
  protected:
    ScreensFit() {
        fillDemoShop(db.connection(), 1);
        harness = std::make_unique<test::MenuHarness>(
            tab, std::initializer_list<test::MenuHarness::Registration>{registerAreaScreens});
        harness->menu().resize(kMainWindow);
        QApplication::processEvents();
    }
    ~ScreensFit() override {
        harness.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Opens each registered screen in turn, alone, and closes it.
    void forEachScreen(const std::function<void(const QString&, ChildScreen*)>& check) {
        for (const QString& name : harness->registry().classNames()) {
            ChildScreen* screen = harness->registry().open(name);
            ASSERT_TRUE(screen) << name.toStdString();
            QApplication::processEvents();
            check(name, screen);
            screen->closeScreen();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

    test::TestDatabase db;
    TTab tab{db.settings(), false};
    test::ScriptedDialogs dialogs;
    std::unique_ptr<test::MenuHarness> harness;
};

TEST_F(ScreensFit, EveryScreenAndEachOfItsTabsFitsTheMainWindow) {
    QMdiArea* area = harness->registry().area();
    const QString shots = qEnvironmentVariable("MORVEN_SCREENSHOTS");
    forEachScreen([&](const QString& name, ChildScreen* screen) {
        const QRect frame = screen->subWindow()->geometry();
        EXPECT_TRUE(area->viewport()->rect().contains(frame))
            << name.toStdString() << ": " << frame.width() << "x" << frame.height() << " in "
            << area->viewport()->width() << "x" << area->viewport()->height();
        forEachPage(screen, [&](const QString& page) {
            expectNothingCut(screen, name + QLatin1Char(' ') + page);
            if (shots.isEmpty()) return;
            QDir().mkpath(shots);
            QString file = name + QLatin1Char('-') + page;
            for (QChar& c : file)
                if (c == QLatin1Char(' ') || c == QLatin1Char('/')) c = QLatin1Char('_');
            harness->menu().grab().save(shots + QLatin1Char('/') + file + QStringLiteral(".png"));
        });
    });
}

TEST_F(ScreensFit, EveryListShowsTheRowsItOpensWithWhole) {
    forEachScreen([&](const QString& name, ChildScreen* screen) {
        forEachPage(screen, [&](const QString& page) {
            for (DBGrid* grid : screen->findChildren<DBGrid*>())
                if (grid->isVisible() && grid->isReadOnly() && grid->rowSelect())
                    expectListShowsRowsWhole(grid, name + QLatin1Char(' ') + page);
        });
    });
}

}  // namespace
