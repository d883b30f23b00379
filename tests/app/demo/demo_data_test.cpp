#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "data_error.h"
#include "demo_data.h"
#include "prices.h"
#include "query.h"
#include "settings.h"
#include "test_database.h"

using namespace morven;

namespace {

class DemoDataTest : public ::testing::Test {
  protected:
    static qint64 count(test::TestDatabase& d, const QString& sql) {
        return d->scalar(sql).toInteger();
    }
    qint64 count(const QString& sql) { return count(db, sql); }
    static qint64 rows(test::TestDatabase& d, const char* table) {
        return count(d, QStringLiteral("Select count(*) From %1").arg(QLatin1String(table)));
    }

    test::TestDatabase db;
};

TEST_F(DemoDataTest, EveryRegisterHasRowsAndTheFactorMultipliesTheGrowingOnes) {
    fillDemoData(db.connection(), 1);
    test::TestDatabase twice;
    fillDemoData(twice.connection(), 2);

    const char* growing[] = {"Clientes", "Produtos", "Vendedor", "Contatos"};
    for (const char* table : growing) {
        EXPECT_GE(rows(db, table), 5) << table;
        EXPECT_EQ(rows(twice, table), 2 * rows(db, table)) << table;
    }
    const char* fixed[] = {"Bairro",     "Cidade", "ContatosAtiv", "ProdutosTipo", "ProdutosFabric",
                           "FormaPagto", "Conta1", "Conta2",       "Conta3"};
    for (const char* table : fixed) {
        EXPECT_GE(rows(db, table), 3) << table;
        EXPECT_EQ(rows(twice, table), rows(db, table)) << table;
    }
    EXPECT_GT(count(twice, QStringLiteral("Select count(*) From Cedente Where Fornecedor = 1")),
              count(QStringLiteral("Select count(*) From Cedente Where Fornecedor = 1")));
    EXPECT_GT(count(QStringLiteral("Select count(*) From Cedente Where Fornecedor = 0")), 0);

    // The company record and the price indexes; payment methods and accounts
    // of the types the screens tell apart.
    for (const char* column : {"Nome", "Endereco", "Bairro", "Cidade", "Estado", "Fone", "Rodape"})
        EXPECT_FALSE(db->scalar(QStringLiteral("Select %1 From Morven").arg(QLatin1String(column)))
                         .toText()
                         .isEmpty())
            << column;
    EXPECT_NE(db->scalar(QStringLiteral("Select Nome From Morven")).toText(),
              QStringLiteral("Minha Empresa"));
    EXPECT_EQ(rows(db, "Morven"), 1);
    EXPECT_EQ(count(QStringLiteral("Select count(*) From Config Where IndeceVrVenda > 0 And "
                                   "IndeceVrMinimo > 0")),
              1);
    for (int type : {1, 2, 3}) {
        EXPECT_GT(
            count(QStringLiteral("Select count(*) From FormaPagto Where CdTipo = %1").arg(type)), 0)
            << type;
        EXPECT_GT(count(QStringLiteral("Select count(*) From Conta3 Where CdTipo = %1").arg(type)),
                  0)
            << type;
    }
    EXPECT_EQ(rows(db, "LoginAcesso"), 0);  // the first start asks for the administrator
}

TEST_F(DemoDataTest, EveryReferencePointsAtAnExistingRow) {
    fillDemoData(db.connection(), 2);
    struct Reference {
        const char* table;
        const char* column;
        const char* target;
    } references[] = {
        {"Cidade", "CdEstado", "Estado"},
        {"Clientes", "CdBairro", "Bairro"},
        {"Clientes", "CdCidade", "Cidade"},
        {"Contatos", "CdBairro", "Bairro"},
        {"Contatos", "CdCidade", "Cidade"},
        {"Contatos", "CdAtividade", "ContatosAtiv"},
        {"Vendedor", "CdBairro", "Bairro"},
        {"Vendedor", "CdCidade", "Cidade"},
        {"Vendedor", "Conta1", "Conta1"},
        {"Vendedor", "Conta2", "Conta2"},
        {"Vendedor", "Conta3", "Conta3"},
        {"Produtos", "CdTipo", "ProdutosTipo"},
        {"Produtos", "CdFabricante", "ProdutosFabric"},
        {"Produtos", "CdFornecedor", "Cedente"},
        {"FormaPagto", "CdTipo", "ContaTipo"},
        {"Conta1", "CdTipo", "ContaTipo"},
        {"Conta2", "CdTipo", "ContaTipo"},
        {"Conta3", "CdTipo", "ContaTipo"},
        {"Conta2", "CDConta1", "Conta1"},
        {"Conta3", "CdConta2", "Conta2"},
    };
    for (const Reference& r : references) {
        // Staff keep district and city as the text of the code.
        QString sql =
            QStringLiteral(
                "Select count(*) From %1 t Where t.%2 Is Not Null And Not Exists "
                "(Select 1 From %3 x Where x.Cod = Cast(t.%2 As Integer))")
                .arg(QLatin1String(r.table), QLatin1String(r.column), QLatin1String(r.target));
        EXPECT_EQ(count(sql), 0) << r.table << "." << r.column;
    }
    // Products come from suppliers; staff accounts form one branch of the
    // tree, with every column an order or a cash row needs.
    EXPECT_EQ(count(QStringLiteral("Select count(*) From Produtos p Join Cedente c On c.Cod = "
                                   "p.CdFornecedor Where c.Fornecedor = 0")),
              0);
    EXPECT_EQ(count(QStringLiteral(
                  "Select count(*) From Vendedor v Where v.Nome Is Null Or v.NomePedido Is Null Or "
                  "length(v.NomePedido) > 12 Or v.Conta1 Is Null Or v.Conta2 Is Null Or "
                  "Not Exists (Select 1 From Conta2 c Where c.Cod = v.Conta2 And c.CDConta1 = "
                  "v.Conta1) Or "
                  "Not Exists (Select 1 From Conta3 c Where c.Cod = v.Conta3 And c.CdConta2 = "
                  "v.Conta2)")),
              0);
    EXPECT_EQ(count(QStringLiteral("Select count(*) From Produtos Where Reg > 32767")), 0);
}

TEST_F(DemoDataTest, PricesStockValuesAndMinimumStockFollowTheRules) {
    fillDemoData(db.connection(), 1);
    // Money is stored in 1/10000 units.
    Money saleIndex = db->scalar(QStringLiteral("Select IndeceVrVenda From Config")).toMoney();
    Money minimumIndex = db->scalar(QStringLiteral("Select IndeceVrMinimo From Config")).toMoney();
    Query products(&db.connection(), {QStringLiteral("Select * From Produtos")});
    products.open();
    int below = 0;
    for (products.first(); !products.eof(); products.next()) {
        auto f = [&](const char* name) { return products.field(QString::fromLatin1(name)); };
        std::string name = f("Nome").asString().toStdString();
        Money cost = f("VrUltCp").asMoney();
        EXPECT_EQ(f("VrVenda").asMoney(), priceFromCost(cost, saleIndex)) << name;
        EXPECT_EQ(f("VrMinimo").asMoney(), priceFromCost(cost, minimumIndex)) << name;
        EXPECT_EQ(f("VrTotal").asMoney(),
                  stockValue(f("QtdEstoque").asFloat(), f("VrVenda").asMoney()))
            << name;
        bool isBelow = f("QtdEstoque").asFloat() < f("QtdEstoqMin").asFloat();
        EXPECT_EQ(f("EstoqMin").asBoolean(), isBelow) << name;
        below += isBelow;
    }
    EXPECT_GT(below, 0);
    EXPECT_LT(below, products.recordCount() / 2);
}

TEST_F(DemoDataTest, SalesAreConcludedOrdersAndOpenQuotesWithTotalsOfTheirItems) {
    fillDemoShop(db.connection(), 1);
    EXPECT_GT(count(QStringLiteral("Select count(*) From Pedido Where Concluido = 1")), 0);
    EXPECT_GT(count(QStringLiteral("Select count(*) From Pedido Where Concluido = 0")), 0);
    // Every item of a concluded order was written off with its profit and
    // date; no open quote touched the stock.
    EXPECT_EQ(count(QStringLiteral(
                  "Select count(*) From PedidoItens i Join Pedido p On p.Cod = i.CdPedido "
                  "Where p.Concluido = 1 And (i.BaixaEstoque = 0 Or i.VrLuc Is Null Or "
                  "i.Data Is Null)")),
              0);
    EXPECT_EQ(count(QStringLiteral(
                  "Select count(*) From PedidoItens i Join Pedido p On p.Cod = i.CdPedido "
                  "Where p.Concluido = 0 And (i.BaixaEstoque = 1 Or i.Data Is Not Null)")),
              0);
    EXPECT_EQ(count(QStringLiteral(
                  "Select count(*) From Pedido p Where p.VrProdutos <> (Select Sum(VrTotal) "
                  "From PedidoItens Where CdPedido = p.Cod) Or p.VrTotal <> p.VrProdutos - "
                  "Coalesce(p.VrDesconto, 0) + Coalesce(p.VrFrete, 0)")),
              0);
}

TEST_F(DemoDataTest, TheSameFactorAlwaysGivesTheSameShop) {
    fillDemoData(db.connection(), 1);
    test::TestDatabase again;
    fillDemoData(again.connection(), 1);
    // Dates are counted back from today and left out.
    const char* digests[] = {
        "Select group_concat(Nome || Cpf || ifnull(Celular, ''), ';') From Clientes",
        "Select group_concat(Nome || VrVenda || QtdEstoque || CdFornecedor, ';') From Produtos",
        "Select group_concat(NomePedido || Conta3 || CdCidade, ';') From Vendedor",
    };
    for (const char* sql : digests)
        EXPECT_EQ(db->scalar(QString::fromLatin1(sql)).toText(),
                  again->scalar(QString::fromLatin1(sql)).toText());
}

TEST_F(DemoDataTest, RefusesABadFactorAndADatabaseThatHasRegisters) {
    for (int factor : {0, -1, kMaxDemoSizeFactor + 1})
        EXPECT_THROW(fillDemoData(db.connection(), factor), DataError) << factor;
    EXPECT_EQ(rows(db, "Clientes"), 0);

    db->execute(QStringLiteral("Insert Into Bairro (Nome) Values ('Centro')"));
    EXPECT_THROW(fillDemoData(db.connection(), 1), DataError);
    EXPECT_EQ(rows(db, "Clientes") + rows(db, "Produtos") + rows(db, "Cidade"), 0);
    EXPECT_EQ(db->scalar(QStringLiteral("Select Nome From Morven")).toText(),
              QStringLiteral("Minha Empresa"));
    EXPECT_EQ(db->transactionDepth(), 0);
}

// The command line, as a newcomer runs it: a second --demo on the same
// folder is refused and leaves the first database as it was.
TEST(DemoCommandLine, ASecondRunOnTheSameFolderIsRefused) {
    QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/../../src/morven");
    if (!QFile::exists(program)) GTEST_SKIP() << "the program is not built next to the tests";
    QTemporaryDir dir;
    {
        Settings settings(dir.path());
        test::TestDatabase::prepareSettings(settings);
    }
    auto run = [&](QString* errors) {
        QProcess p;
        p.start(program, {QStringLiteral("--data-dir"), dir.path(), QStringLiteral("--demo")});
        EXPECT_TRUE(p.waitForFinished(60000)) << p.errorString().toStdString();
        if (errors) *errors = QString::fromUtf8(p.readAllStandardError());
        return p.exitCode();
    };
    auto fileHash = [&] {
        QFile f(Settings(dir.path()).databasePath());
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
    };
    QString errors;
    ASSERT_EQ(run(&errors), 0) << errors.toStdString();
    QByteArray before = fileHash();
    EXPECT_EQ(run(&errors), 2);
    EXPECT_TRUE(errors.contains(QStringLiteral("já tem um banco de dados")))
        << errors.toStdString();
    EXPECT_EQ(fileHash(), before);
}

}  // namespace
