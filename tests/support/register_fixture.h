#pragma once

// A fresh database with a few register rows, the shared data module and the
// scripted dialogs, for the tests of the small registers of every area.

#include <gtest/gtest.h>

#include <QTest>
#include <QToolButton>

#include "child_screen.h"
#include "db_edit.h"
#include "register_form.h"
#include "scripted_dialogs.h"
#include "simple_register.h"
#include "tab.h"
#include "table.h"
#include "test_database.h"

namespace morven::test {

class RegistersTest : public ::testing::Test {
  protected:
    RegistersTest() {
        for (const char* n : {"Centro", "Jardim América"})
            db->execute(QStringLiteral("Insert Into Bairro (Nome) Values (:n)"),
                        {{QStringLiteral("n"), Value::text(QString::fromUtf8(n))}});
        db->execute(QStringLiteral("Insert Into Cidade (Nome, CdEstado) Values ('Campinas', 25)"));
        db->execute(QStringLiteral("Insert Into ContatosAtiv (Nome) Values ('Eletricista')"));
        db->execute(QStringLiteral("Insert Into ProdutosFabric (Nome) Values ('Tramontina')"));
    }

    template <class T>
    T* show(T* screen) {
        screen->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(screen));
        return screen;
    }

    static QToolButton* button(QWidget* w, const char* name) {
        return w->findChild<QToolButton*>(QString::fromLatin1(name));
    }
    static DBEdit* edit(QWidget* w, const char* name) {
        return w->findChild<DBEdit*>(QString::fromLatin1(name));
    }

    qint64 count(const char* sql) { return db->scalar(QString::fromUtf8(sql)).toInteger(); }

    // Types a name in the name box of a freshly inserted row and saves.
    void addName(SimpleRegister* r, const QString& name) {
        button(r, "ToolButton6")->click();
        r->form()->nameBox()->setFocus();
        for (QChar c : name)
            QTest::keyClick(r->form()->nameBox(), c.toLatin1() ? c.toLatin1() : 'a');
        button(r, "ToolButton8")->click();
    }

    // Esc in a box of a register whose table holds a new row: the screen
    // closes and the row is not stored.
    void expectEscDropsNewRow(ChildScreen* made, Table* table) {
        QPointer<ChildScreen> screen = show(made);
        table->append();
        table->field(QStringLiteral("Nome")).setAsString(QStringLiteral("Rascunho"));
        auto* box = screen->findChild<DBEdit*>();
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Escape);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const QString name = table->tableName();
        EXPECT_TRUE(screen.isNull()) << name.toStdString();
        EXPECT_FALSE(table->isEditing()) << name.toStdString();
        QString sql = QStringLiteral("Select count(*) From %1 Where Nome = 'Rascunho'").arg(name);
        EXPECT_EQ(db->scalar(sql).toInteger(), 0) << name.toStdString();
    }

    TestDatabase db;
    TTab tab{db.settings(), false};
    ScriptedDialogs dialogs;
};

}  // namespace morven::test
