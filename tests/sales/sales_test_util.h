#pragma once

// Helpers of the sales screen tests: typing into boxes (test_text.h) and
// choosing with the mouse and the keys as the user does.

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

// Chooses the entry of a drop-down that shows the text with the keys, as a
// user does without the mouse: Home, then Down until the entry.
inline void chooseByKeys(QComboBox* box, const QString& text) {
    ASSERT_GE(box->findText(text), 0) << text.toStdString();
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Home);
    for (int i = 0; i < box->count() && box->currentText() != text; ++i)
        QTest::keyClick(box, Qt::Key_Down);
    ASSERT_EQ(box->currentText(), text);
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

// Clicks the last line of a grid.
inline void clickLastRow(QAbstractItemView* grid) {
    clickRow(grid, grid->model()->rowCount() - 1);
}

// Clicks the title of a grid's column.
inline void clickTitle(QTableView* grid, int column) {
    QHeaderView* titles = grid->horizontalHeader();
    const int x = titles->sectionViewportPosition(column) + titles->sectionSize(column) / 2;
    QTest::mouseClick(titles->viewport(), Qt::LeftButton, {}, QPoint(x, titles->height() / 2));
}

// Shows a tab by a click on its caption.
inline void clickTab(QTabWidget* tabs, int index) {
    QTabBar* bar = tabs->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
    ASSERT_EQ(tabs->currentIndex(), index);
}

// Types a date over what a date box holds; an invalid date empties it.
inline void typeDate(QWidget* box, const QDate& date) {
    retype(box, date.isValid() ? date.toString(QStringLiteral("ddMMyyyy")) : QString());
}

}  // namespace morven::test
