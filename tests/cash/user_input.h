#pragma once

// What the user does with a drop-down and a date box, for the cash screens'
// tests: picks an entry from the open list, types a date and leaves the box.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QDate>
#include <QTest>

#include "test_text.h"

namespace morven::test {

inline void activate(QWidget* window) {
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
}

// The focus in the box, its list opened, the entry with the text chosen and
// Enter pressed.
inline void pick(QComboBox* box, const QString& text) {
    QWidget* window = box->window();
    activate(window);
    if (!box->hasFocus()) box->setFocus(Qt::TabFocusReason);
    const int index = box->findText(text);
    ASSERT_GE(index, 0) << text.toStdString();
    box->showPopup();
    QAbstractItemView* view = box->view();
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->isVisible(); }));
    view->setCurrentIndex(view->model()->index(index, box->modelColumn()));
    QTest::keyClick(view, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !view->isVisible(); }));
    // The offscreen platform leaves the window inactive after a popup.
    activate(window);
}

// Typed as the digits of the day, month and year (an invalid date empties
// the box), then left with Tab.
inline void typeDate(QWidget* box, const QDate& date) {
    activate(box->window());
    retype(box, date.toString(QStringLiteral("ddMMyyyy")));
    QTest::keyClick(box, Qt::Key_Tab);
}

}  // namespace morven::test
