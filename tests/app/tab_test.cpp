#include <gtest/gtest.h>

#include <QSignalSpy>

#include "dates.h"
#include "tab.h"
#include "test_database.h"
#include "transaction.h"

using namespace morven;

namespace {

class TabTest : public ::testing::Test {
  protected:
    test::TestDatabase db;
    TTab tab{db.settings(), false};

    static Field f(Dataset* d, const char* name) { return d->field(QString::fromLatin1(name)); }

    void addProduct(const char* name, double qty, double min) {
        Table* p = tab.TbProdutos;
        p->append();
        f(p, "Nome").setAsString(QString::fromLatin1(name));
        f(p, "QtdEstoque").setAsFloat(qty);
        f(p, "QtdEstoqMin").setAsFloat(min);
        p->post();
    }
};

TEST_F(TabTest, StartupOpensOnlyTheCompanyRecord) {
    EXPECT_TRUE(tab.TbMorven->isActive());
    EXPECT_EQ(tab.TbMorven->recordCount(), 1);
    for (Dataset* d : tab.sharedDatasets()) {
        if (d == tab.TbMorven) continue;
        EXPECT_FALSE(d->isActive()) << d->objectName().toStdString();
    }
}

TEST_F(TabTest, ProductBelowMinimumStockIsFlaggedOnEveryWrite) {
    tab.TbProdutos->open();
    addProduct("Parafuso", 5, 5);  // equal: not below
    EXPECT_FALSE(f(tab.TbProdutos, "EstoqMin").asBoolean());
    addProduct("Porca", 4, 5);  // one unit below
    EXPECT_TRUE(f(tab.TbProdutos, "EstoqMin").asBoolean());

    // A row posted because the cursor moved away follows the rule too.
    tab.TbProdutos->first();
    tab.TbProdutos->edit();
    f(tab.TbProdutos, "QtdEstoque").setAsFloat(1);
    tab.TbProdutos->next();
    EXPECT_EQ(db->scalar(QStringLiteral("Select EstoqMin From Produtos Where Nome = 'Parafuso'"))
                  .toInteger(),
              1);
}

TEST_F(TabTest, NewCreditorStartsActiveAndNotSupplierAfterAskingForFocus) {
    QSignalSpy focus(&tab, &TTab::creditorInsertStarting);
    tab.TbCedente->open();
    tab.TbCedente->append();
    EXPECT_EQ(focus.count(), 1);
    EXPECT_TRUE(f(tab.TbCedente, "Ativo").asBoolean());
    EXPECT_FALSE(f(tab.TbCedente, "Fornecedor").asBoolean());
}

TEST_F(TabTest, TaskSavedAsDoneLeavesTheSharedTaskTable) {
    tab.TbTarefas->open();
    tab.TbTarefas->append();
    EXPECT_FALSE(f(tab.TbTarefas, "Realizado").isNull());
    EXPECT_FALSE(f(tab.TbTarefas, "Realizado").asBoolean());
    f(tab.TbTarefas, "Data").setAsDateTime(Dates::make(QDate(2024, 3, 5), QTime(10, 0)));
    f(tab.TbTarefas, "Descricao").setAsString(QStringLiteral("Ligar para o fornecedor"));
    tab.TbTarefas->post();
    EXPECT_EQ(tab.TbTarefas->recordCount(), 1);

    tab.TbTarefas->edit();
    f(tab.TbTarefas, "Realizado").setAsBoolean(true);
    tab.TbTarefas->post();
    EXPECT_EQ(tab.TbTarefas->recordCount(), 0);
    EXPECT_EQ(db->scalar(QStringLiteral("Select count(*) From Tarefas")).toInteger(), 1);
}

TEST_F(TabTest, OpeningAnOpenTableKeepsItsCurrentRow) {
    for (const char* n : {"Centro", "Jardim", "Vila Nova"})
        db->execute(QStringLiteral("Insert Into Bairro (Nome) Values (:n)"),
                    {{QStringLiteral("n"), Value::text(QString::fromLatin1(n))}});
    tab.TbBairro->open();
    ASSERT_TRUE(
        tab.TbBairro->locate(QStringLiteral("Nome"), Value::text(QStringLiteral("Jardim"))));
    tab.TbBairro->open();  // another screen opening it
    EXPECT_EQ(f(tab.TbBairro, "Nome").asString(), QStringLiteral("Jardim"));
}

TEST_F(TabTest, AccountLevelsFollowTheirParentAndShowTypeNamesOfAllRows) {
    db->execute(
        QStringLiteral("Insert Into Conta1 (Nome, CdTipo, Ativo) Values ('Receitas', 2, 1)"));
    db->execute(
        QStringLiteral("Insert Into Conta1 (Nome, CdTipo, Ativo) Values ('Despesas', 3, 1)"));
    db->execute(
        QStringLiteral("Insert Into Conta2 (Nome, CDConta1, CdTipo) Values ('Vendas', 1, 2)"));
    db->execute(
        QStringLiteral("Insert Into Conta2 (Nome, CDConta1, CdTipo) Values ('Aluguel', 2, 3)"));
    db->execute(QStringLiteral("Insert Into Conta2 (Nome, CDConta1, CdTipo) Values ('Luz', 2, 3)"));
    db->execute(
        QStringLiteral("Insert Into Conta3 (Nome, CdConta2, CdTipo) Values ('Balcão', 1, 2)"));

    tab.TbConta3->open();  // opens its parents and the type table
    ASSERT_TRUE(tab.TbConta1->isActive());
    ASSERT_TRUE(tab.TbConta2->isActive());
    // Level 1 is sorted by name: "Despesas" first.
    EXPECT_EQ(f(tab.TbConta1, "Nome").asString(), QStringLiteral("Despesas"));
    EXPECT_EQ(tab.TbConta2->recordCount(), 2);
    EXPECT_EQ(f(tab.TbConta2, "Nome").asString(), QStringLiteral("Aluguel"));
    EXPECT_EQ(f(tab.TbConta2, "Ti_po").asString(), QStringLiteral("Débito"));
    EXPECT_EQ(tab.TbConta3->recordCount(), 0);

    ASSERT_TRUE(
        tab.TbConta1->locate(QStringLiteral("Nome"), Value::text(QStringLiteral("Receitas"))));
    EXPECT_EQ(tab.TbConta2->recordCount(), 1);
    EXPECT_EQ(f(tab.TbConta3, "Nome").asString(), QStringLiteral("Balcão"));
    EXPECT_EQ(f(tab.TbConta3, "Ti_po").asString(), QStringLiteral("Crédito"));

    // A new level-2 account belongs to the current level-1 account.
    tab.TbConta2->append();
    EXPECT_EQ(f(tab.TbConta2, "CDConta1").asInteger(), 1);
    tab.TbConta2->cancel();

    // The type names come from every row even when the type table is filtered.
    tab.TbContaTipo->setFilter(QStringLiteral("Cod = 1"));
    EXPECT_EQ(f(tab.TbConta2, "Ti_po").asString(), QStringLiteral("Crédito"));
}

TEST_F(TabTest, CityShowsStateNameAndAbbreviation) {
    db->execute(QStringLiteral("Insert Into Cidade (Nome, CdEstado) Values ('Campinas', 25)"));
    tab.TbCidade->open();
    EXPECT_EQ(f(tab.TbCidade, "Nome_Estado").asString(), QStringLiteral("São Paulo"));
    EXPECT_EQ(f(tab.TbCidade, "UF_Sigla").asString(), QStringLiteral("SP"));
}

TEST_F(TabTest, CloseAllAndReconnectReopensOnlyTheCompanyRecord) {
    tab.TbClientes->open();
    tab.closeAll();
    EXPECT_FALSE(tab.isConnected());
    EXPECT_FALSE(tab.TbMorven->isActive());
    tab.reconnect();
    EXPECT_TRUE(tab.TbMorven->isActive());
    EXPECT_FALSE(tab.TbClientes->isActive());
    tab.TbClientes->open();  // the next screen opens it again on the new connection
    EXPECT_TRUE(tab.TbClientes->isActive());
}

TEST_F(TabTest, ChangesReachScreensOnlyAfterCommitAndTheSharedTablesShowThem) {
    tab.TbBairro->open();
    QSignalSpy spy(&tab.notices(), &ChangeNotices::changed);
    const auto addDistrict = [this] {
        tab.connection().execute(QStringLiteral("Insert Into Bairro (Nome) Values ('Centro')"));
    };
    {
        Transaction tx(tab.connection());
        addDistrict();
        EXPECT_EQ(spy.count(), 0);
        tx.commit();
    }
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy[0][0].value<ChangeSet>().tables(), QStringList{QStringLiteral("Bairro")});
    EXPECT_EQ(tab.TbBairro->recordCount(), 1);
    {
        Transaction tx(tab.connection());
        addDistrict();
    }  // rolled back
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(tab.TbBairro->recordCount(), 1);
}

}  // namespace
