#pragma once

#include "test_text.h"
#include "widget_input.h"

// Helpers of the stock screen tests.

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QString>
#include <QTest>
#include <ostream>

namespace morven::test {}  // namespace morven::test
