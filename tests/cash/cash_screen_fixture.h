#pragma once

// The cash screens over the small cash shop, with the scripted dialogs and
// the screen registry of the cash area.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QPointer>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <vector>

#include "cash_screens.h"
#include "cash_shop.h"
#include "child_screen.h"
#include "db_lookup_combo_box.h"
#include "screen_registry.h"
#include "scripted_dialogs.h"
#include "tab.h"
#include "test_database.h"
#include "widget_find.h"
#include "widget_input.h"

namespace morven::test {

class CashScreenTest : public ::testing::Test {
  protected:
    CashScreenTest() { registerCashScreens(registry, tab); }
    ~CashScreenTest() override {
        registry.closeAll();
        for (QPointer<QWidget>& screen : shown_) delete screen.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    template <class T>
    T* show(T* screen) {
        shown_.emplace_back(screen);
        screen->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(screen));
        return screen;
    }
    static void click(QWidget* w, const char* name) { child<QToolButton>(w, name)->click(); }
    static void pick(QComboBox* box, const QString& text) { test::pick(box, text); }
    static void enterDate(QWidget* box, const QDate& date) { test::enterDate(box, date); }

    TestDatabase db;
    CashShop shop{db.connection()};
    TTab tab{db.settings(), false};
    ScriptedDialogs dialogs;
    ScreenRegistry registry;

  private:
    std::vector<QPointer<QWidget>> shown_;
};

}  // namespace morven::test
