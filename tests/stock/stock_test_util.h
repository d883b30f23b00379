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

#include "connection.h"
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

// The activity log's lines, oldest first: "conta|ação|chave|texto".
inline QStringList activityLines(Connection& connection) {
    QStringList lines;
    auto st = connection.prepare(
        QStringLiteral("Select Conta, Acao, Chave, Texto From Atividade Order by Cod"));
    while (st->step()) {
        QStringList cells;
        for (int i = 0; i < 4; ++i) {
            const std::string_view t = st->cellText(i);
            cells << QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size()));
        }
        lines << cells.join(QLatin1Char('|'));
    }
    return lines;
}

}  // namespace morven::test
