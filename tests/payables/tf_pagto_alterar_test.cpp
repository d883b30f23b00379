#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "db_date_edit.h"
#include "payables_fixture.h"
#include "radio_group.h"
#include "table.h"
#include "tf_pagto_alterar.h"

using namespace morven;
using morven::test::child;
using morven::test::retype;

namespace {

class PagtoAlterarTest : public morven::test::PayablesTest {
  protected:
    void SetUp() override {
        addBill(QStringLiteral("B"), eletro, 1, QDate(2024, 3, 1), 10);
        addBill(QStringLiteral("C"), eletro, 1, QDate(2024, 2, 1), 20);
        addBill(QStringLiteral("A"), papel, 1, QDate(2024, 4, 1), 30);
        db->execute(
            QStringLiteral("Update Pagtos Set PgtoOk = 1, Juros = 2, "
                           "DataPgto = '2024-04-01 00:00:00' Where Doc = 'A'"));
        screen = show(new TFPagtoAlterar(tab, nullptr));
    }
    void TearDown() override { delete screen.data(); }

    QStringList docs() {
        QStringList list;
        Dataset* t = screen->TbPagtos;
        for (t->first(); !t->eof(); t->next()) list << t->field(QStringLiteral("Doc")).asString();
        return list;
    }
    void organize(const QString& text) {
        retype(child<QLineEdit>(screen, "Edit1"), text);
        child<QPushButton>(screen, "Button1")->click();
    }

    QPointer<TFPagtoAlterar> screen;
};

TEST_F(PagtoAlterarTest, OrganizeByTypedFieldNamesOnly) {
    EXPECT_EQ(screen->windowTitle(), QString::fromUtf8("Pagamentos Alterações"));
    EXPECT_EQ(docs(), (QStringList{"C", "B"}));
    organize(QStringLiteral("doc"));
    EXPECT_EQ(docs(), (QStringList{"B", "C"}));
    // Text that is not a column of the table is refused and the order stays.
    for (const char* typed : {"Doc; Reg) ; DROP TABLE Pagtos; --", "Nome", "Valor DESC"}) {
        dialogs.clear();
        organize(QString::fromLatin1(typed));
        ASSERT_EQ(dialogs.asked().size(), 1u) << typed;
        EXPECT_EQ(dialogs.asked()[0].kind, QStringLiteral("error"));
        EXPECT_EQ(docs(), (QStringList{"B", "C"})) << typed;
    }
    EXPECT_EQ(count("Select count(*) From Pagtos"), 3);
    organize(QStringLiteral("CdCedente; DataVcto"));
    EXPECT_EQ(docs(), (QStringList{"C", "B"}));
}

TEST_F(PagtoAlterarTest, PaidInstallmentsAreCorrectedLikeOpenOnes) {
    child<RadioGroup>(screen, "RadioGroup1")->item(1)->click();
    ASSERT_EQ(docs(), (QStringList{"A"}));
    retype(child<DBDateEdit>(screen, "DBDateEdit2"), QStringLiteral("05042024"));
    child<QPushButton>(screen, "Button2")->click();
    EXPECT_EQ(count("Select count(*) From Pagtos Where Doc = 'A' And PgtoOk = 1 And Juros = 2 "
                    "And DataPgto = '2024-04-01 00:00:00' And DataVcto = '2024-04-05 00:00:00'"),
              1);
    EXPECT_EQ(child<QLabel>(screen, "Panel1")->text(), QStringLiteral("1"));
}

TEST_F(PagtoAlterarTest, ChangedDueDateMovesAfterReload) {
    screen->TbPagtos->first();  // C, due in February
    retype(child<DBDateEdit>(screen, "DBDateEdit2"), QStringLiteral("01052024"));
    child<QPushButton>(screen, "Button2")->click();
    EXPECT_EQ(docs(), (QStringList{"B", "C"}));
    EXPECT_EQ(count("Select count(*) From Pagtos Where Doc = 'C' And "
                    "DataVcto = '2024-05-01 00:00:00'"),
              1);
}

}  // namespace
