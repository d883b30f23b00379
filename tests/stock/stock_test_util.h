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

#include "activity_lines.h"
#include "session.h"

namespace morven::test {

// An account logged in for the length of a test.
struct LoggedIn {
    explicit LoggedIn(const char* account) {
        Session::logIn(QString::fromUtf8(account), QString::fromUtf8(account), Role::Escritorio);
    }
    ~LoggedIn() { Session::logOut(); }
    LoggedIn(const LoggedIn&) = delete;
    LoggedIn& operator=(const LoggedIn&) = delete;
};

}  // namespace morven::test
