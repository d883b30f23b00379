#pragma once

// What a user does with the controls of a screen, for the tests: choosing
// an entry of a drop-down, clicking lines, titles and tabs, typing dates.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QDate>
#include <QHeaderView>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include "dataset.h"
#include "test_text.h"

namespace morven::test {

inline void activate(QWidget* window) {
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
}

// Chooses the entry of a drop-down at `index` with the keys, as a user does
// without the mouse: Home, then Down until the entry.
inline void chooseByKeys(QComboBox* box, int index) {
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Home);
    for (int i = 0; i < index; ++i) QTest::keyClick(box, Qt::Key_Down);
}

// The same, for the entry that shows the text.
inline void chooseByKeys(QComboBox* box, const QString& text) {
    ASSERT_GE(box->findText(text), 0) << text.toStdString();
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Home);
    for (int i = 0; i < box->count() && box->currentText() != text; ++i)
        QTest::keyClick(box, Qt::Key_Down);
    ASSERT_EQ(box->currentText(), text);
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

// Clicks a line of a grid with the mouse, scrolled into view first.
inline void clickRow(QAbstractItemView* grid, int row) {
    const QModelIndex cell = grid->model()->index(row, 0);
    ASSERT_TRUE(cell.isValid()) << row;
    grid->scrollTo(cell);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
}

// Clicks the line of a grid over the rows where the field holds the value.
inline void clickRowWhere(QAbstractItemView* grid, Dataset& rows, const char* field,
                          const Value& value) {
    const int column = rows.fieldIndex(QString::fromLatin1(field));
    for (int row = 0; row < rows.recordCount(); ++row) {
        if (compareValues(rows.valueAt(row, column), value) != 0) continue;
        clickRow(grid, row);
        return;
    }
    ADD_FAILURE() << "no line with " << field;
}

inline void clickLastRow(QAbstractItemView* grid) {
    clickRow(grid, grid->model()->rowCount() - 1);
}

// Double-clicks a line of a grid with the mouse.
inline void doubleClickRow(QAbstractItemView* grid, int row) {
    QRect cell = grid->visualRect(grid->model()->index(row, 1));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
}

// Clicks the title of a grid's column.
inline void clickTitle(QTableView* grid, int column) {
    QHeaderView* titles = grid->horizontalHeader();
    const int x = titles->sectionViewportPosition(column) + titles->sectionSize(column) / 2;
    QTest::mouseClick(titles->viewport(), Qt::LeftButton, {}, QPoint(x, titles->height() / 2));
}

// Shows a page of a page control by a click on its tab.
inline void clickTab(QTabWidget* tabs, int index) {
    QTabBar* bar = tabs->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
    ASSERT_EQ(tabs->currentIndex(), index);
}

// Types a date over what a date box holds (the digits of day, month and
// year); an invalid date empties it.
inline void typeDate(QWidget* box, const QDate& date) {
    retype(box, date.isValid() ? date.toString(QStringLiteral("ddMMyyyy")) : QString());
}

// Types the date and leaves the box with Tab.
inline void enterDate(QWidget* box, const QDate& date) {
    activate(box->window());
    typeDate(box, date);
    QTest::keyClick(box, Qt::Key_Tab);
}

}  // namespace morven::test
