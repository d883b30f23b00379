#pragma once

// Helpers of the contacts screens' tests: a user's ways of choosing an entry
// of a drop-down and a tab of a page control.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

namespace morven::test {

// Chooses the entry with the text with the keys, as a user does without the
// mouse: Home, then Down until the entry.
inline void chooseByKeys(QComboBox* box, const QString& text) {
    const int index = box->findText(text);
    ASSERT_GE(index, 0) << text.toStdString();
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Home);
    for (int i = 0; i < index; ++i) QTest::keyClick(box, Qt::Key_Down);
}

// Shows a page of a page control by a click on its tab.
inline void clickTab(QTabWidget* pages, int index) {
    QTabBar* bar = pages->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
}

}  // namespace morven::test
