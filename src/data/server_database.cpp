#include "server_database.h"
#include "server_settings.h"

#include <QFile>
#include <vector>

#include "catalog.h"
#include "connection.h"
#include "data_error.h"
#include "database.h"
#include "dates.h"
#include "pg_connection.h"
#include "pg_dialect.h"
#include "schema.h"
#include "settings.h"
#include "transaction.h"

namespace morven {

namespace {

Value cellValue(Statement& st, int i, FieldType type) {
    switch (st.cellKind(i)) {
        case Statement::CellKind::Null:
            return {};
        case Statement::CellKind::Integer:
            return type == FieldType::Real ? Value::real(static_cast<double>(st.cellInt(i)))
                                           : Value::integer(st.cellInt(i));
        case Statement::CellKind::Real:
            // A money cell written by arithmetic in the file may hold a
            // fraction of a unit: it is read, as everywhere, as the nearest.
            if (type == FieldType::Money)
                return Value::integer(static_cast<std::int64_t>(
                    roundMoney(static_cast<long double>(st.cellReal(i)))));
            return Value::real(st.cellReal(i));
        case Statement::CellKind::Text: {
            const auto t = st.cellText(i);
            return Value::text(QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size())));
        }
    }
    return {};
}

// Rows and money sums of one table, on one side.
struct Figures {
    std::int64_t rows = 0;
    std::vector<std::int64_t> sums;
};

Figures figuresOf(Connection& c, const TableDef& table,
                  const std::vector<const ColumnDef*>& money) {
    Figures f;
    f.rows = c.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(table.name)).toInteger();
    for (const ColumnDef* column : money) {
        const Value sum =
            c.scalar(QStringLiteral("SELECT sum(%1) FROM %2").arg(column->name, table.name));
        f.sums.push_back(sum.toMoney().units());
    }
    return f;
}

QString notEmptyText(const Settings& settings) {
    return QStringLiteral(
               "O banco de dados do servidor (%1) não está vazio. A cópia da loja pede um banco "
               "novo, sem tabelas; nada foi copiado.")
        .arg(serverDescription(settings));
}

}  // namespace

std::unique_ptr<Connection> ServerDatabase::connect(const Settings& settings) {
    if (!usesServer(settings))
        throw DataError(
            QStringLiteral("As configurações não indicam um servidor de banco de dados ([Database] "
                           "Engine=postgresql)."));
    ConnectionParams params;
    params.path = serverConnection(settings);
    auto connection = std::make_unique<PgConnection>();
    try {
        connection->open(params);
    } catch (const DataError& e) {
        // A server without encryption, reached over the network with no
        // SslMode written: what to do about it.
        const bool asked =
            settings.value(QStringLiteral("Database/SslMode")).toString().isEmpty() &&
            !serverSslMode(settings).isEmpty();
        if (!asked || !e.engineText().contains(QLatin1String("SSL"))) throw;
        throw DataError(
            e.message() +
                QStringLiteral("\nA conexão com o servidor pela rede é sempre criptografada, e "
                               "este servidor não aceitou a criptografia (SSL). Ligue o SSL no "
                               "servidor, ou escreva SslMode=disable em [Database] no morven.ini "
                               "para conectar sem criptografia."),
            e.engineText());
    }
    return connection;
}

void ServerDatabase::createSchema(Connection& connection) {
    for (const QString& sql : PgDialect::prerequisitesSql()) connection.executeNative(sql);
    Schema::create(connection, Dates::today());
}

std::unique_ptr<Connection> ServerDatabase::open(const Settings& settings, bool createWhenMissing) {
    auto connection = connect(settings);
    if (!Schema::isCreated(*connection)) {
        if (!createWhenMissing || !connection->tableNames().isEmpty())
            throw DataError(
                QStringLiteral("O banco de dados do servidor (%1) não contém as tabelas deste "
                               "programa. Crie-as com \"morven --init\" ou copie a loja com "
                               "\"morven --copy-to-server\".")
                    .arg(serverDescription(settings)));
        createSchema(*connection);
    }
    Schema::upgrade(*connection);
    return connection;
}

QString ServerDatabase::copyFromFile(const Settings& settings, const Progress& progress) {
    auto server = connect(settings);
    if (!server->tableNames().isEmpty()) throw DataError(notEmptyText(settings));
    if (!QFile::exists(settings.databasePath()))
        throw DataError(
            QStringLiteral("O banco de dados não foi encontrado: %1").arg(settings.databasePath()));
    auto file = Database::openFile(settings, settings.databasePath());
    if (!Schema::isCreated(*file))
        throw DataError(QStringLiteral("O arquivo %1 não contém as tabelas deste programa.")
                            .arg(settings.databasePath()));
    Schema::upgrade(*file);
    const QStringList fileTables = file->tableNames();

    long long copied = 0;
    int tables = 0;
    Transaction tx(*server);
    for (const QString& sql : PgDialect::prerequisitesSql()) server->executeNative(sql);
    const Dialect& dialect = server->dialect();
    for (const TableDef& table : Catalog::instance().tables())
        server->executeNative(dialect.createTableSql(table));
    for (const TableDef& table : Catalog::instance().tables()) {
        if (!fileTables.contains(table.name, Qt::CaseInsensitive)) continue;
        QStringList columns;
        for (const ColumnDef& c : table.columns) columns << c.name;
        auto read = file->prepareNative(QStringLiteral("SELECT %1 FROM %2")
                                            .arg(columns.join(QStringLiteral(", ")), table.name));
        auto write = server->prepareNative(dialect.Dialect::insertSql(table.name, columns));
        long long rows = 0;
        while (read->step()) {
            write->reset();
            for (int i = 0; i < static_cast<int>(table.columns.size()); ++i) {
                const ColumnDef& c = table.columns[static_cast<size_t>(i)];
                write->bind(c.name, cellValue(*read, i, c.type));
            }
            while (write->step()) {
            }
            ++rows;
        }
        const QString restart = PgDialect::restartKeySql(table);
        if (!restart.isEmpty()) server->executeNative(restart);
        copied += rows;
        ++tables;
        if (progress) progress(table.name, rows);
    }
    for (const IndexDef& index : Catalog::instance().indexes())
        server->executeNative(dialect.createIndexSql(index));
    server->setSchemaVersion(Schema::kVersion);

    // Both sides are compared before the copy is kept.
    for (const TableDef& table : Catalog::instance().tables()) {
        if (!fileTables.contains(table.name, Qt::CaseInsensitive)) continue;
        std::vector<const ColumnDef*> money;
        for (const ColumnDef& c : table.columns)
            if (c.type == FieldType::Money) money.push_back(&c);
        const Figures from = figuresOf(*file, table, money);
        const Figures to = figuresOf(*server, table, money);
        if (from.rows != to.rows)
            throw DataError(QStringLiteral("A cópia da tabela %1 não confere: %2 registros no "
                                           "arquivo, %3 no servidor. Nada foi copiado.")
                                .arg(table.name)
                                .arg(from.rows)
                                .arg(to.rows));
        for (size_t k = 0; k < money.size(); ++k)
            if (from.sums[k] != to.sums[k])
                throw DataError(QStringLiteral("A soma de %1.%2 não confere entre o arquivo e o "
                                               "servidor. Nada foi copiado.")
                                    .arg(table.name, money[k]->name));
    }
    tx.commit();
    return QStringLiteral(
               "%1 tabelas e %2 registros copiados para %3; contagens e somas "
               "conferidas.")
        .arg(tables)
        .arg(copied)
        .arg(serverDescription(settings));
}

}  // namespace morven
