// What a connection tells of the rows written through it, and what it
// learns of the rows other copies of the program commit on the same shop.

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QThread>
#include <memory>
#include <vector>

#include "change_journal.h"
#include "data_test_util.h"
#include "other_copy.h"
#include "table.h"
#include "test_database.h"
#include "test_server.h"
#include "transaction.h"

using namespace morven;
using namespace morven::test;

namespace {

TEST(WrittenTable, TheTableAndTheKeyParameterOfAWrite) {
    struct Case {
        const char* sql;
        const char* table;  // empty: not a write of a catalog table
        const char* key;
        bool insert;
    } cases[] = {
        {"Insert Into Bairro (Nome) Values (:n)", "Bairro", "", true},
        {"  UPDATE Pedido SET Concluido = 1 WHERE Cod = :key AND Pago = 0", "Pedido", "key", false},
        {"update \"Caixa\" set Ok = 1 where cod = :k", "Caixa", "k", false},
        {"Update Pedido Set Contato = 'where Cod = :x' Where Cod = :Cod", "Pedido", "Cod", false},
        {"Delete From PedidoItens Where CdPedido = :Cod", "PedidoItens", "", false},
        {"Delete From Pedido Where Cod = :A Or Cod = :B", "Pedido", "", false},
        {"Update Produtos Set QtdEstoque = QtdEstoque - :q Where Reg = :r", "Produtos", "r", false},
        {"Update Produtos Set AtuEstok = False", "Produtos", "", false},
        {"Select * From Pedido Where Cod = :Cod", "", "", false},
        {"Insert Into Mudancas (Origem, Tabela, Chave) Values (1, 'x', 0)", "", "", false},
        {"Update TabelaQueNaoExiste Set A = 1", "", "", false},
        {"PRAGMA user_version = 4", "", "", false},
        {"", "", "", false},
    };
    for (const Case& c : cases) {
        const WrittenTable w = writtenTable(QString::fromUtf8(c.sql));
        EXPECT_EQ(w.table, QString::fromLatin1(c.table)) << c.sql;
        EXPECT_EQ(w.keyParameter, QString::fromLatin1(c.key)) << c.sql;
        if (*c.table) {
            EXPECT_EQ(w.insert, c.insert) << c.sql;
        }
    }
}

TEST(ChangeNotice, ItsTextReadsBackAndAnythingElseIsRefused) {
    const Change c{QStringLiteral("PedidoItens"), 1234567, nullptr};
    const std::optional<Change> back = parseChangeNotice(changeNoticeText(c));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->table, c.table);
    EXPECT_EQ(back->key, c.key);
    EXPECT_EQ(parseChangeNotice("pedido:0")->table, QStringLiteral("Pedido"));
    for (const char* bad : {"", ":", "Pedido", "Pedido:", "Pedido:-1", "Pedido:1:2", "Pedido: 1",
                            "Mudancas:1", "Outra:1", "Pedido:1234567890123456789", ":12"})
        EXPECT_FALSE(parseChangeNotice(QByteArray(bad))) << bad;
}

// A connection with a listener that keeps what it is told.
class ChangeNotices : public ::testing::Test {
  protected:
    void SetUp() override {
        db->setChangeListener([this](const ChangeSet& set) { told.push_back(set); });
        exec(db.connection(), "Insert Into Bairro (Nome) Values ('Centro')");
        told.clear();
    }
    void TearDown() override { db->setChangeListener({}); }

    // The other copy's changes, looked for until they arrive (the server's
    // notifications travel through a socket) or a few seconds passed.
    bool waitForOutside(Connection& c) {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 5000) {
            if (c.checkOutside()) return true;
            QThread::msleep(10);
        }
        return false;
    }

    TestDatabase db;
    std::vector<ChangeSet> told;
};

TEST_F(ChangeNotices, OneSetAfterTheCommitWithTheTablesKeysAndTheDatasetThatWrote) {
    Table districts(&db.connection(), QStringLiteral("Bairro"));
    districts.open();
    std::int64_t added = 0;
    {
        Transaction tx(db.connection());
        districts.append();
        districts.field(QStringLiteral("Nome")).setAsString(QStringLiteral("Jardim"));
        districts.post();
        added = districts.field(QStringLiteral("Cod")).asInteger();
        exec(db.connection(), "Update Cidade Set Nome = 'X' Where Cod = :c",
             {{QStringLiteral("c"), Value::integer(7)}});               // no row: nothing changed
        exec(db.connection(), "Update Produtos Set AtuEstok = False");  // no rows either
        for (int i = 0; i < 9; ++i)
            exec(db.connection(), "Insert Into Tarefas (Descricao) Values ('t')");
        EXPECT_TRUE(told.empty());
        tx.commit();
    }
    ASSERT_EQ(told.size(), 1u);
    const ChangeSet set = told[0];
    EXPECT_FALSE(set.outside);
    EXPECT_FALSE(set.everything);
    EXPECT_EQ(set.tables(), (QStringList{QStringLiteral("Bairro"), QStringLiteral("Tarefas")}));
    ASSERT_EQ(set.changes.size(), 2u);
    EXPECT_EQ(set.changes[0].key, added);
    EXPECT_EQ(set.changes[0].writer, &districts);
    EXPECT_EQ(set.changes[1].key, 0);  // nine rows: the table as a whole
    EXPECT_EQ(set.changes[1].writer, nullptr);
    // A list read now already shows the set.
    Table again(&db.connection(), QStringLiteral("Bairro"));
    again.open();
    EXPECT_GE(again.loadedEpoch(), set.epoch);
    EXPECT_LT(districts.loadedEpoch(), set.epoch);

    // Rolled back: nothing is told. Outside a transaction: the write runs in
    // one of its own, with its key.
    {
        Transaction tx(db.connection());
        exec(db.connection(), "Delete From Bairro");
    }
    EXPECT_EQ(told.size(), 1u);
    exec(db.connection(), "Update Bairro Set Nome = 'Vila' Where Cod = :k",
         {{QStringLiteral("k"), Value::integer(added)}});
    ASSERT_EQ(told.size(), 2u);
    ASSERT_EQ(told[1].changes.size(), 1u);
    EXPECT_EQ(told[1].changes[0].table, QStringLiteral("Bairro"));
    EXPECT_EQ(told[1].changes[0].key, added);
    EXPECT_GT(told[1].epoch, set.epoch);
}

TEST_F(ChangeNotices, HeldChangesGoOutTogetherAtTheLastRelease) {
    {
        ChangeHold outer(&db.connection());
        exec(db.connection(), "Insert Into Bairro (Nome) Values ('A')");
        {
            ChangeHold inner(&db.connection());
            exec(db.connection(), "Insert Into Cidade (Nome) Values ('B')");
        }
        EXPECT_TRUE(told.empty());
    }
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].tables(), (QStringList{QStringLiteral("Bairro"), QStringLiteral("Cidade")}));
}

TEST_F(ChangeNotices, AnotherCopysCommitsAreLearntOnceAndOnlyThem) {
    std::unique_ptr<Connection> other = db.openAnother();
    db->watchOutside();
    EXPECT_FALSE(db->checkOutside());  // nothing yet

    // This copy's own writes are not learnt again from outside.
    exec(db.connection(), "Insert Into Bairro (Nome) Values ('Daqui')");
    told.clear();
    const std::int64_t key = other->insert(QStringLiteral("Bairro"),
                                           {{QStringLiteral("Nome"), Value::text(u8("Jardim"))}});
    exec(*other, "Update Produtos Set AtuEstok = False");  // no product: nothing to tell
    exec(*other, "Insert Into Tarefas (Descricao) Values ('Ligar')");
    ASSERT_TRUE(waitForOutside(db.connection()));
    std::vector<Change> learnt;
    for (const ChangeSet& s : told) {
        EXPECT_TRUE(s.outside);
        EXPECT_FALSE(s.everything);
        mergeChanges(learnt, s.changes);
    }
    // The notifications of two commits may come in one look or two.
    if (learnt.size() < 2) {
        waitForOutside(db.connection());
        for (std::size_t i = 1; i < told.size(); ++i) mergeChanges(learnt, told[i].changes);
    }
    ASSERT_EQ(learnt.size(), 2u);
    EXPECT_EQ(learnt[0].table, QStringLiteral("Bairro"));
    EXPECT_EQ(learnt[0].key, key);
    EXPECT_EQ(learnt[1].table, QStringLiteral("Tarefas"));
    told.clear();
    EXPECT_FALSE(db->checkOutside());
    EXPECT_TRUE(told.empty());
}

TEST_F(ChangeNotices, ACommitOfAnotherProcessIsLearnt) {
    db->watchOutside();
    const OtherCopyResult r = runOtherCopy(
        db.dir(),
        {QStringLiteral("sql"), QStringLiteral("Insert Into Bairro (Nome) Values ('Outro')")});
    ASSERT_EQ(r.exitCode, 0) << r.output.toStdString();
    ASSERT_TRUE(waitForOutside(db.connection()));
    EXPECT_EQ(told.back().tables(), QStringList{QStringLiteral("Bairro")});
}

TEST_F(ChangeNotices, WhatCannotBeToldOneByOneIsEverything) {
    std::unique_ptr<Connection> other = db.openAnother();
    db->watchOutside();
    if (TestServer::selected()) {
        // The server dropped this copy's connection: notifications sent
        // meanwhile are lost, so the next look after it reconnects says so.
        other->executeNative(
            QStringLiteral("SELECT pg_terminate_backend(pid) FROM pg_stat_activity "
                           "WHERE pid <> pg_backend_pid() AND datname = current_database()"));
        exec(*other, "Insert Into Bairro (Nome) Values ('Perdido')");
        db->checkOutside();  // finds the connection lost
    } else {
        // Rows of the change log pruned before this copy read them.
        const std::int64_t seen =
            scalarInt(*other, QStringLiteral("Select max(Cod) From Mudancas"));
        for (const char* name : {"A", "B", "C"})
            exec(*other, "Insert Into Bairro (Nome) Values (:n)",
                 {{QStringLiteral("n"), Value::text(QString::fromLatin1(name))}});
        other->executeNative(QStringLiteral("DELETE FROM Mudancas WHERE Cod = :c"),
                             {{QStringLiteral("c"), Value::integer(seen + 1)}});
    }
    told.clear();
    ASSERT_TRUE(waitForOutside(db.connection()));
    EXPECT_TRUE(told.back().everything);
}

TEST_F(ChangeNotices, OnTheFileACommitWithoutTheLogIsEverything) {
    if (TestServer::selected()) GTEST_SKIP() << "the file's change log";
    std::unique_ptr<Connection> other = db.openAnother();
    db->watchOutside();
    // A copy of the program from before the change log: its commits write none.
    other->executeNative(QStringLiteral("UPDATE Bairro SET Nome = 'Sem aviso'"));
    other->executeNative(
        QStringLiteral("DELETE FROM Mudancas WHERE Cod = (SELECT max(Cod) FROM Mudancas)"));
    told.clear();
    ASSERT_TRUE(db->checkOutside());
    EXPECT_TRUE(told.back().everything);
}

}  // namespace
