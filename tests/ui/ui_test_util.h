#pragma once

#include "test_text.h"

// Helpers shared by the tests of the data-aware controls.

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QString>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <ostream>

#include "connection.h"
#include "data_source.h"
#include "query.h"
#include "scripted_dialogs.h"
#include "table.h"
#include "test_database.h"

namespace morven::test {

inline Value storedValue(Connection& c, const QString& sql, const Value& key) {
    return c.scalar(sql, {{QStringLiteral("k"), key}});
}

// A shown, active window for the controls under test, and the scripted
// dialogs that answer and record every message box.
class ControlTest : public ::testing::Test {
  protected:
    ControlTest() : window(new QWidget), layout(new QVBoxLayout(window)) {}
    ~ControlTest() override { delete window; }

    // Adds a control to the window (call before show()).
    template <class W>
    W* add(W* widget) {
        layout->addWidget(widget);
        return widget;
    }

    void show() {
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        // Nothing has the focus at the start: boxes show their display text.
        if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
    }

    void focus(QWidget* widget) {
        widget->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        ASSERT_TRUE(widget->hasFocus());
    }

    void exec(const char* sql, const Params& params = {}) {
        db.connection().execute(QString::fromUtf8(sql), params);
    }

    TestDatabase db;
    ScriptedDialogs dialogs;
    QWidget* window;
    QVBoxLayout* layout;
};

}  // namespace morven::test
