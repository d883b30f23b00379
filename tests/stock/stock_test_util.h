#pragma once

#include "test_text.h"

// Helpers of the stock screen tests.

#include <QAbstractItemView>
#include <QApplication>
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

}  // namespace morven::test
