#pragma once

#include "test_text.h"

// Helpers of the stock screen tests.

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QString>
#include <QTest>
#include <ostream>

namespace morven::test {

// Double-clicks a line of a grid with the mouse.
inline void doubleClickRow(QAbstractItemView* grid, int row) {
    QRect cell = grid->visualRect(grid->model()->index(row, 1));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
}

// Chooses the entry of a drop-down at `index` with the keys, as a user does
// without the mouse: Home, then Down until the entry.
inline void chooseByKeys(QComboBox* box, int index) {
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Home);
    for (int i = 0; i < index; ++i) QTest::keyClick(box, Qt::Key_Down);
}

}  // namespace morven::test
