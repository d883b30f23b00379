#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

#include "password_hash.h"
#include "scripted_dialogs.h"
#include "tab.h"
#include "test_database.h"
#include "widget_find.h"

namespace morven::test {

// A fresh shop with the shared data module, scripted dialogs and the test
// cost of password hashing.
class AccessFixture : public ::testing::Test {
  protected:
    // Adds an account whose Senha holds exactly the given text.
    qint64 addAccount(const QString& user, const QString& stored, bool admin,
                      const QString& name = QStringLiteral("Fulano"), bool active = true) {
        db->execute(QStringLiteral("Insert Into LoginAcesso (Nome, Usuario, Senha, Admin, Ativo) "
                                   "Values (:n, :u, :s, :a, :at)"),
                    {{QStringLiteral("n"), Value::text(name)},
                     {QStringLiteral("u"), Value::text(user)},
                     {QStringLiteral("s"), Value::text(stored)},
                     {QStringLiteral("a"), Value::boolean(admin)},
                     {QStringLiteral("at"), Value::boolean(active)}});
        return db->scalar(QStringLiteral("Select max(Cod) From LoginAcesso")).toInteger();
    }
    QString stored(qint64 cod) {
        return db->scalar(QStringLiteral("Select Senha From LoginAcesso Where Cod = %1").arg(cod))
            .toText();
    }
    bool flag(qint64 cod, const char* column) {
        return db
            ->scalar(QStringLiteral("Select %1 From LoginAcesso Where Cod = %2")
                         .arg(QString::fromLatin1(column))
                         .arg(cod))
            .toBoolean();
    }
    qint64 accounts() {
        return db->scalar(QStringLiteral("Select count(*) From LoginAcesso")).toInteger();
    }

    // Types into a box one key event per character, as a user does.
    static void type(QLineEdit* box, const QString& text) {
        box->setFocus();
        box->clear();
        for (QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(box, &press);
        }
    }
    template <class T>
    static T* shown(T* window) {
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        window->show();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        return window;
    }

    TestDatabase db;
    TTab tab{db.settings(), false};
    ScriptedDialogs dialogs;
    PasswordHash hasher{db.settings()};
};

}  // namespace morven::test
