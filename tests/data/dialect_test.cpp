// The shop's SQL dialect: every statement and filter text the screens use
// (tests/data/sql_corpus.txt) runs against a seeded database, and the
// translation rules are checked one by one.

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <memory>
#include <ostream>

#include "data_test_util.h"
#include "dates.h"
#include "query.h"
#include "sqlite_dialect.h"
#include "table.h"
#include "test_database.h"

using namespace morven;
using namespace morven::test;

namespace {

// ---- the statement corpus --------------------------------------------------
//
// One block per statement: "# id", then "query", "command" or
// "filter TableName", then the lines. "@empty" is an empty line,
// "@param Name=value" (integer, decimal with a dot, dd/mm/yyyy date or
// 'text') a parameter, "@columns A,B" result columns that must exist.
// Lines starting with "##" are comments.

struct Block {
    // None marks a block whose kind line has not been read yet; a block that ends that way fails
    // the tests below.
    enum class Kind { None, Query, Command, Filter };
    // Becomes the test's name through testName() and identifies the block in failure messages.
    QString id;
    Kind kind = Kind::None;
    QString table;  // filter blocks
    // Passed line by line to a Query, but joined with spaces for a filter, which is a single text.
    QStringList lines;
    Params params;
    QStringList columns;
    // Kept as data instead of being thrown, since the file is read while tests are being
    // registered. The block then fails in its own test.
    QString problem;  // a line of the block that could not be read
};

// GoogleTest finds this function by the argument's type and prints the id where it would otherwise
// dump the object's bytes.
void PrintTo(const Block& b, std::ostream* os) {
    *os << b.id.toStdString();
}

// Chooses the type from the way the text is written. A text that fits no form sets ok to false and
// gives an empty Value, which the caller turns into a block problem.
Value parseParamValue(const QString& text, bool& ok) {
    ok = true;
    // The length check stops a single quote from counting as both the opening and the closing one.
    // Doubled quotes inside become one, so 'D''Ávila' gives D'Ávila.
    if (text.size() >= 2 && text.startsWith(QLatin1Char('\'')) && text.endsWith(QLatin1Char('\'')))
        return Value::text(
            text.mid(1, text.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'")));
    // The patterns are anchored at both ends and exclude each other: 05/03/2024, 12 and 100.5 each
    // match just one. Being static, they are compiled once.
    static const QRegularExpression date(QStringLiteral(R"(^\d{2}/\d{2}/\d{4}$)"));
    static const QRegularExpression integer(QStringLiteral(R"(^-?\d+$)"));
    static const QRegularExpression decimal(QStringLiteral(R"(^-?\d+\.\d+$)"));
    if (date.match(text).hasMatch()) {
        // Dates here put the day first, unlike the # literals in the statements. The pattern
        // checks the shape alone, so 31/02/2024 gets this far and is rejected by isValid().
        QDate d = QDate::fromString(text, QStringLiteral("dd/MM/yyyy"));
        ok = d.isValid();
        return Value::dateTime(Dates::make(d));
    }
    if (integer.match(text).hasMatch()) return Value::integer(text.toLongLong());
    if (decimal.match(text).hasMatch()) return Value::real(text.toDouble());
    ok = false;
    return {};
}

// Reads the file line by line with two pieces of state: whether a block is open, and whether the
// open block has its kind yet. Order matters: comments and headings are recognised before the text
// is taken as part of a statement.
std::vector<Block> loadCorpus() {
    std::vector<Block> blocks;
    QFile file(QStringLiteral(MORVEN_TEST_DATA_DIR "/sql_corpus.txt"));
    // A file that cannot be opened gives an empty list and therefore no statement tests;
    // SqlCorpusFile.IsReadWhole is what turns that into a failure.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return blocks;
    bool inBlock = false;
    for (QString line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        // Skipped before any other check, so a comment inside a block neither ends it nor becomes
        // part of the statement.
        if (line.startsWith(QLatin1String("##"))) continue;
        // A heading opens a new block even when no blank line closed the previous one.
        if (line.startsWith(QLatin1String("# "))) {
            blocks.push_back({});
            blocks.back().id = line.mid(2).trimmed();
            inBlock = true;
            continue;
        }
        if (!inBlock) continue;
        // A blank line ends the block, and whatever follows is ignored until the next heading. An
        // empty line that belongs to a statement therefore has to be written as @empty.
        if (line.trimmed().isEmpty()) {
            inBlock = false;
            continue;
        }
        // The reference stays valid for the rest of this pass, because blocks are added only in
        // the heading branch, which has already continued.
        Block& b = blocks.back();
        // The first line after the heading must name the kind; until then nothing is accepted as a
        // parameter or statement line.
        if (b.kind == Block::Kind::None) {
            if (line.trimmed() == QLatin1String("query"))
                b.kind = Block::Kind::Query;
            else if (line.trimmed() == QLatin1String("command"))
                b.kind = Block::Kind::Command;
            else if (line.startsWith(QLatin1String("filter "))) {
                b.kind = Block::Kind::Filter;
                b.table = line.mid(7).trimmed();
            } else
                b.problem = QStringLiteral("unknown kind: ") + line;
        } else if (line.startsWith(QLatin1String("@param "))) {
            const QString assignment = line.mid(7).trimmed();
            // Splits at the first equals sign, so a text value may contain others. A result of -1
            // means there is no sign and 0 means there is no name; both are refused.
            const int eq = static_cast<int>(assignment.indexOf(QLatin1Char('=')));
            bool ok = eq > 0;
            Value v = ok ? parseParamValue(assignment.mid(eq + 1).trimmed(), ok) : Value();
            if (ok)
                b.params.push_back({assignment.left(eq).trimmed(), v});
            else
                b.problem = QStringLiteral("bad parameter: ") + line;
        } else if (line.startsWith(QLatin1String("@columns "))) {
            for (const QString& c : line.mid(9).split(QLatin1Char(','), Qt::SkipEmptyParts))
                b.columns << c.trimmed();
        } else if (line.trimmed() == QLatin1String("@empty")) {
            b.lines << QString();
        } else {
            // Kept untrimmed, so the statement runs with the spacing it has in the file.
            b.lines << line;
        }
    }
    return blocks;
}

// Loads the file on the first call and shares the result, so the generated tests and the check of
// the whole file see the same blocks.
const std::vector<Block>& corpus() {
    static const std::vector<Block> blocks = loadCorpus();
    return blocks;
}

// GoogleTest accepts only ASCII letters, digits and underscores in these names, and they must be
// unique. Other characters become underscores, so "a-b" and "a b" would collide as a_b.
std::string testName(const ::testing::TestParamInfo<Block>& info) {
    std::string name;
    // The limit of 128 is needed because isLetterOrNumber() also accepts accented letters.
    for (QChar c : info.param.id)
        name += c.isLetterOrNumber() && c.unicode() < 128 ? char(c.unicode()) : '_';
    return name.empty() ? "block_" + std::to_string(info.index) : name;
}

// Rows for the sample values the corpus uses: order 12, customer 7, staff 3,
// product Reg 57, creditor 4, accounts 4 and 6, consignment 5 and its item 9,
// payment method 2, activity 3, the period 05/03/2024 to 04/04/2024.
const char* const kSeed[] = {
    "Insert Into Bairro (Cod, Nome) Values (1, 'Centro'), (5, 'Jardim'), (6, 'Vila Nova')",
    "Insert Into Cidade (Cod, Nome, UF, CdEstado) Values (1, 'Recife', 'PE', 17), (5, 'Olinda', "
    "'PE', 17)",
    "Insert Into ProdutosFabric (Cod, Nome) Values (1, 'Bic'), (5, 'Faber')",
    "Insert Into ContatosAtiv (Cod, Nome) Values (3, 'Pintor'), (4, 'Eletricista')",
    "Insert Into LoginAcesso (Cod, Nome, Usuario, Senha, Admin, Ativo) Values (1, 'Dono', 'dono', "
    "'x', True, True)",
    "Insert Into Clientes (Cod, Nome, Cpf, Email, CdBairro, CdCidade, Ativo) Values "
    "(7, 'Maria Silva', '12345678900', 'maria@gmail.com', 1, 1, True), "
    "(8, 'João Silveira', '98765432100', 'joao@hotmail.com', 5, 5, False)",
    "Insert Into Vendedor (Cod, Nome, NomePedido, Conta1, Conta2, Ativo) Values "
    "(3, 'Carlos Souza', 'Carlos', 4, 6, True), (9, 'Ana Lima', 'Ana', 4, 6, False)",
    "Insert Into Cedente (Cod, Nome, Ativo, Contato, Fone, Fornecedor) Values "
    "(4, 'Papelaria Central', True, 'Rita', '3333-0000', True), (10, 'Energia', True, Null, "
    "Null, False)",
    "Insert Into FormaPagto (Cod, CdTipo, Nome, Despesa, Ativo) Values (2, 2, 'Dinheiro', 0, "
    "True), (3, 3, 'Boleto', 0, True)",
    "Insert Into Conta1 (Cod, Nome, CdTipo, Ativo) Values (4, 'Receitas', 2, True), (5, "
    "'Despesas', 3, True)",
    "Insert Into Conta2 (Cod, Nome, CDConta1, CdTipo, Ativo) Values (6, 'Vendas', 4, 2, True), "
    "(7, 'Aluguel', 5, 3, True)",
    "Insert Into Conta3 (Cod, Nome, CdConta2, CdTipo, Ativo) Values (1, 'Balcão', 6, 2, True)",
    "Insert Into Produtos (Reg, Cod, CdTipo, Nome, Unid, QtdEstoque, VrVenda, VrMinimo, VrTotal, "
    "VrUltCp, QtdEstoqMin, EstoqMin, Ativo, AtuEstok, CdFabricante, CdFornecedor) Values "
    "(57, 1001, 1, 'CANETA AZUL', 'UN', 10, 25000, 20000, 250000, 10000, 2, False, True, True, 1, "
    "4), (58, 1002, 1, 'Caderno', 'UN', 1, 150000, 120000, 150000, 90000, 5, True, True, False, 5, "
    "4)",
    "Insert Into Pedido (Cod, CdCliente, CdVendedor, Data, VrProdutos, VrDesconto, VrFrete, "
    "VrTotal, BaixaEstoque, CdSituacao, CdFormaPagto, DataVecto, Pago, Concluido, Ativo, CdTipo) "
    "Values (12, 7, 3, #3/10/2024 14:00#, 50000, 0, 0, 50000, True, 1, 2, #3/10/2024#, False, "
    "True, True, 1), (13, 8, 3, #4/20/2024#, 150000, 10000, 0, 140000, False, 1, 2, #4/20/2024#, "
    "False, False, True, 1)",
    "Insert Into PedidoItens (Cod, CdPedido, CdCliente, CdVendedor, CdFatric, Data, CdItem, Qtd, "
    "VrUnitario, VrTotal, VrTotalMin, BaixaEstoque, VrLuc) Values "
    "(1, 12, 7, 3, 1, #3/10/2024#, 57, 2, 25000, 50000, 40000, True, 30000), "
    "(2, 13, 8, 3, 5, Null, 58, 1, 150000, 150000, 120000, False, Null)",
    "Insert Into Compras (Cod, CdCedente, Data, Doc, Valor, Estok) Values (8, 4, #3/6/2024#, "
    "'NF 1', 100000, False)",
    "Insert Into ComprasItens (Cod, CdCompra, CdItem, Qtd, VrUnit, VrVenda, VrMin, VrTotal) Values "
    "(1, 8, 57, 10, 10000, 25000, 20000, 100000)",
    "Insert Into ConsigColab (Cod, DataCad, DataAcerto, CdColab, ValorTot, Concluido) Values "
    "(5, #3/8/2024#, #3/30/2024#, 3, 25000, False)",
    "Insert Into ConsigItem (Cod, CdConsig, CdProduto, QtdConsig, QtdDevol, ValorUnit, ValorTot) "
    "Values (9, 5, 57, 10000, 0, 25000, 25000)",
    "Insert Into Caixa (Cod, Data, Historico, Conta1, Conta2, CdFormaPagto, CdTipo, Credito, "
    "Debito, Ok) Values (1, #3/5/2024#, 'Venda 00012', 4, 6, 2, 2, 50000, 0, False), "
    "(2, #3/20/2024#, 'Aluguel', 5, 7, 2, 3, 0, 100000, True)",
    "Insert Into Pagtos (Reg, Doc, CdCedente, CdConta1, CdConta2, CdForPgto, Parcela, Valor, "
    "Juros, Desconto, DataReg, DataVcto, DataPgto, PgtoOk) Values "
    "(1, '123', 4, 5, 6, 3, '1/2', 100.5, 0, 0, #3/1/2024#, #3/15/2024#, Null, False), "
    "(2, '123', 4, 5, 6, 3, '2/2', 100.5, 1.25, 0, #3/1/2024#, #3/25/2024#, #3/25/2024#, True)",
    "Insert Into Contatos (Cod, Nome, Servicos, Email, CdAtividade) Values "
    "(1, 'JOÃO SILVA', 'Pintura', 'joao@empresa.com.br', 3), (2, 'Silvana', 'Elétrica', "
    "'silvana@gmail.com', 4)",
    "Insert Into Tarefas (Cod, Data, Descricao, Realizado) Values (1, #3/15/2024 9:00#, 'Ligar', "
    "False), (2, #3/10/2024#, 'Pagar', True)",
};

// One seeded database serves the whole suite and is not reset between blocks, so a row changed by
// a command block stays changed for the tests that run after it.
class SqlCorpus : public ::testing::TestWithParam<Block> {
  protected:
    // Runs once before the first block. The seed statements are written in the shop's dialect too,
    // with True and # dates, so a broken translation can already fail here.
    static void SetUpTestSuite() {
        db_ = new TestDatabase;
        for (const char* sql : kSeed) exec(db_->connection(), sql);
    }
    static void TearDownTestSuite() {
        delete db_;
        db_ = nullptr;
    }
    static Connection& connection() { return db_->connection(); }
    // Static because the suite-level functions have no fixture object; it is valid only between
    // SetUpTestSuite() and TearDownTestSuite().
    static TestDatabase* db_;
};

TestDatabase* SqlCorpus::db_ = nullptr;

TEST_P(SqlCorpus, Runs) {
    const Block& b = GetParam();
    // A block that was misread fails here with its reason, before a partial statement can reach
    // the database.
    ASSERT_EQ(b.problem, QString());
    ASSERT_FALSE(b.lines.isEmpty());
    switch (b.kind) {
        case Block::Kind::Query: {
            Query q(&connection(), b.lines);
            for (const auto& [name, value] : b.params) q.setParam(name, value);
            const QString error = errorText([&] { q.open(); });
            // Stops the test on an error, since the loops below need an open query, and prints the
            // statement that failed.
            ASSERT_EQ(error, QString()) << b.lines.join(QLatin1Char('\n')).toStdString();
            for (const QString& c : b.columns)
                EXPECT_TRUE(q.hasField(c)) << c.toStdString() << " in "
                                           << q.fieldNames().join(QLatin1Char(',')).toStdString();
            // Every cell of every row reads and shows.
            for (q.first(); !q.eof(); q.next())
                for (int f = 0; f < q.fieldCount(); ++f) q.field(f).displayText();
            break;
        }
        case Block::Kind::Command: {
            Query q(&connection(), b.lines);
            for (const auto& [name, value] : b.params) q.setParam(name, value);
            int changed = -1;
            const QString error = errorText([&] { changed = q.execSql(); });
            ASSERT_EQ(error, QString()) << b.lines.join(QLatin1Char('\n')).toStdString();
            // Each command block must hit exactly one row, so its sample keys have to match the
            // seed rows; change the two together.
            EXPECT_EQ(changed, 1);
            break;
        }
        case Block::Kind::Filter: {
            const QString text = b.lines.join(QLatin1Char(' '));
            Table table(&connection(), b.table);
            // Both steps are inside the call because a bad filter may be reported either when it
            // is set or when the table opens.
            const QString error = errorText([&] {
                table.setFilter(text);
                table.open();
            });
            ASSERT_EQ(error, QString());
            // The filter keeps the rows the same condition selects in SQL.
            EXPECT_EQ(
                table.recordCount(),
                scalarInt(connection(),
                          QStringLiteral("Select Count(*) From %1 Where %2").arg(b.table, text)));
            break;
        }
        case Block::Kind::None:
            FAIL() << "block without a kind";
    }
}

// Produces one test per block, so a failing statement is reported under its own id and does not
// stop the others.
INSTANTIATE_TEST_SUITE_P(Statements, SqlCorpus, ::testing::ValuesIn(corpus()), testName);

// Guards the loader itself: without it, an empty corpus would pass unnoticed. Inside the loop the
// checks continue after a failure, so one run lists each bad block.
TEST(SqlCorpusFile, IsReadWhole) {
    ASSERT_FALSE(corpus().empty()) << MORVEN_TEST_DATA_DIR "/sql_corpus.txt";
    for (const Block& b : corpus()) {
        EXPECT_NE(b.kind, Block::Kind::None) << b.id.toStdString();
        EXPECT_EQ(b.problem, QString()) << b.id.toStdString();
    }
}

// ---- translation rules -------------------------------------------------------

TEST(Dialect, TranslatesDatesFlagsAndUnnamedExpressions) {
    // Each pair must match exactly, spacing included. Dates are read as month/day/year, so
    // #3/5/2024# is 5 March, and a missing time becomes 00:00:00. Flags change only as whole words
    // outside quotes, which leaves IsTrue and 'True' alone. Double-quoted texts become
    // single-quoted.
    const struct {
        const char* shop;
        // Unnamed expressions are numbered from Expr1000, counting just those that get a name: in
        // "Cod, Qtd * 2, Nome" the second column is Expr1000. Plain columns, the star and
        // expressions with their own alias are left as they are.
        const char* sqlite;
    } cases[] = {
        {"Data >= #3/5/2024#", "Data >= '2024-03-05 00:00:00'"},
        {"Data >= #03/05/2024#", "Data >= '2024-03-05 00:00:00'"},
        {"Data < #12/31/2024 23:59:59#", "Data < '2024-12-31 23:59:59'"},
        {"Data = #3/15/2024 9:05#", "Data = '2024-03-15 09:05:00'"},
        {"Ativo = True and Pago = false", "Ativo = 1 and Pago = 0"},
        {"Nome = 'True' or Nome = \"False\"", "Nome = 'True' or Nome = 'False'"},
        {"Obs = 'dia #3/5/2024#' and IsTrue = TRUE", "Obs = 'dia #3/5/2024#' and IsTrue = 1"},
        {"Obs = 'D''Ávila' or Obs = \"o \"\"x\"\"\"", "Obs = 'D''Ávila' or Obs = 'o \"x\"'"},
        {"Where CdPedido=:Cod and Nome Like :Texto1", "Where CdPedido=:Cod and Nome Like :Texto1"},
        {"Select Sum(VrTotal), Sum(VrTotalMin) From PedidoItens",
         "Select Sum(VrTotal) AS Expr1000, Sum(VrTotalMin) AS Expr1001 From PedidoItens"},
        {"Select Count(*)\nFrom Caixa Where Ok = True",
         "Select Count(*) AS Expr1000\nFrom Caixa Where Ok = 1"},
        {"Select CdCliente, Sum(VrTotal) as Total From Pedido Group by CdCliente",
         "Select CdCliente, Sum(VrTotal) as Total From Pedido Group by CdCliente"},
        {"Select Pedido.Cod, [Data], * From Pedido", "Select Pedido.Cod, [Data], * From Pedido"},
        {"Select Cod, Qtd * 2, Nome From Produtos",
         "Select Cod, Qtd * 2 AS Expr1000, Nome From Produtos"},
        {"UPDATE ConsigItem SET CdConsig = 0, QtdDevol = null WHERE Cod = 9",
         "UPDATE ConsigItem SET CdConsig = 0, QtdDevol = null WHERE Cod = 9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shop);
        EXPECT_EQ(SqliteDialect().translate(u8(c.shop)), u8(c.sqlite));
    }
}

// The two spellings are compared after translation, because it is their meaning and not their text
// that has to agree.
TEST(Dialect, BothDateLiteralFormsOfDataSqlMeanTheSameDay) {
    const QDate day(2024, 3, 5);
    EXPECT_EQ(SqliteDialect().translate(DataSql(day)),
              SqliteDialect().translate(DataSql(day, false)));
    // The comparison above would also pass if both forms were wrong in the same way, so this one
    // fixes the actual result. A day of 25 cannot be taken for a month.
    EXPECT_EQ(SqliteDialect().translate(DataSql(QDate(2024, 12, 25), false)),
              u8("'2024-12-25 00:00:00'"));
}

TEST(Dialect, MalformedLiteralsAreErrors) {
    // Covers month 13, 30 February, a year-first date, a two-digit year, a missing closing #, a
    // text that is no date, and both kinds of unclosed quote. Each must raise an error instead of
    // reaching SQLite half translated.
    for (const char* bad :
         {"Data = #13/5/2024#", "Data = #2/30/2024#", "Data = #2024-03-05#", "Data = #3/5/24#",
          "Data = #3/5/2024", "Data = #x#", "Nome = 'sem fim", "Nome = \"sem fim"}) {
        SCOPED_TRACE(bad);
        EXPECT_NE(errorText([&] { SqliteDialect().translate(u8(bad)); }), QString());
    }
}

// ---- result columns of expressions ----------------------------------------------

class OrderItemSums : public ::testing::Test {
  protected:
    // Two items of order 12, with amounts in money units: 50000 stands for 5,00 and 123456 for
    // 12,3456.
    void SetUp() override {
        exec(db.connection(),
             "Insert Into PedidoItens (CdPedido, CdCliente, CdVendedor, CdItem, Qtd, VrUnitario, "
             "VrTotal, VrTotalMin) Values (12, 7, 3, 57, 2, 25000, 50000, 40000), "
             "(12, 7, 3, 58, 1, 123456, 123456, 100000)");
    }
    TestDatabase db;
};

TEST_F(OrderItemSums, SumsOfMoneyAreMoney) {
    // The order number is written with leading zeros and as a number, so 00012 equals the stored
    // 12. The sums have no alias and are reached by their generated names.
    Query q(&db.connection(), {u8("Select Sum(VrTotal), Sum(VrTotalMin)"), u8("From PedidoItens"),
                               u8("Where CdPedido = 00012")});
    q.open();
    // SQLite returns a plain integer for the sum, so the money type has to be carried over from
    // the summed column; otherwise 173456 would be shown as it stands.
    EXPECT_EQ(q.field(QStringLiteral("Expr1000")).type(), FieldType::Money);
    // 50000 + 123456 = 173456, and for the minimum totals 40000 + 100000 = 140000.
    EXPECT_EQ(q.field(QStringLiteral("Expr1000")).asMoney().units(), 173456);
    EXPECT_EQ(q.field(QStringLiteral("Expr1001")).asMoney().units(), 140000);
    // 17.3456 rounds to 17,35 for display.
    EXPECT_EQ(q.field(QStringLiteral("Expr1000")).displayText(), u8("17,35"));
}

// An average of a money column is money, in the same units.
TEST_F(OrderItemSums, AnAverageOfMoneyIsMoney) {
    Query q(&db.connection(), {u8("Select Avg(VrUnitario) as Media"), u8("From PedidoItens")});
    q.open();
    // (25000 + 123456) / 2 = 74228, a whole number of units, so no rounding is involved.
    EXPECT_EQ(q.field(QStringLiteral("Media")).asMoney().units(), 74228);
}

}  // namespace
