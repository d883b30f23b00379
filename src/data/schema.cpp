#include "schema.h"

#include <QStringList>

#include "catalog.h"
#include "connection.h"
#include "dates.h"
#include "transaction.h"

namespace morven {

namespace {

QString columnSql(const ColumnDef& c) {
    QString name = c.name;
    long long min = 0, max = 0;
    switch (c.type) {
        case FieldType::AutoInc:
            return name + QStringLiteral(" INTEGER PRIMARY KEY AUTOINCREMENT");
        case FieldType::Integer:
        case FieldType::SmallInt:
        case FieldType::Byte:
            integerRange(c.type, min, max);
            return QStringLiteral("%1 INTEGER CHECK (%1 IS NULL OR %1 BETWEEN %2 AND %3)")
                .arg(name)
                .arg(min)
                .arg(max);
        case FieldType::Money:
            return name + QStringLiteral(" INTEGER");
        case FieldType::Real:
            return name + QStringLiteral(" REAL");
        case FieldType::DateTime:
            return QStringLiteral("%1 TEXT CHECK (%1 IS NULL OR length(%1) = 19)").arg(name);
        case FieldType::Boolean:
            return name + QStringLiteral(" INTEGER NOT NULL DEFAULT 0");
        case FieldType::Text:
            return QStringLiteral("%1 TEXT COLLATE PTBR CHECK (%1 IS NULL OR length(%1) <= %2)")
                .arg(name)
                .arg(c.length);
        case FieldType::Memo:
            return name + QStringLiteral(" TEXT COLLATE PTBR");
    }
    return name;
}

struct IndexDef {
    const char* table;
    const char* columns;
};

// Indexes for the reads the screens make most.
const IndexDef kIndexes[] = {
    {"Produtos", "Nome"},       {"Produtos", "Cod"},           {"Clientes", "Nome"},
    {"Pedido", "Data"},         {"Pedido", "Concluido, Pago"}, {"PedidoItens", "CdPedido"},
    {"PedidoItens", "Data"},    {"Compras", "Estok"},          {"ComprasItens", "CdCompra"},
    {"Caixa", "Ok, Data"},      {"Caixa", "Data, Cod"},        {"Pagtos", "PgtoOk, DataVcto"},
    {"ConsigColab", "DataCad"}, {"ConsigItem", "CdConsig"},    {"Tarefas", "Realizado, Data"},
};

const char* const kStates[][2] = {
    {"Acre", "AC"},
    {"Alagoas", "AL"},
    {"Amapá", "AP"},
    {"Amazonas", "AM"},
    {"Bahia", "BA"},
    {"Ceará", "CE"},
    {"Distrito Federal", "DF"},
    {"Espírito Santo", "ES"},
    {"Goiás", "GO"},
    {"Maranhão", "MA"},
    {"Mato Grosso", "MT"},
    {"Mato Grosso do Sul", "MS"},
    {"Minas Gerais", "MG"},
    {"Pará", "PA"},
    {"Paraíba", "PB"},
    {"Paraná", "PR"},
    {"Pernambuco", "PE"},
    {"Piauí", "PI"},
    {"Rio de Janeiro", "RJ"},
    {"Rio Grande do Norte", "RN"},
    {"Rio Grande do Sul", "RS"},
    {"Rondônia", "RO"},
    {"Roraima", "RR"},
    {"Santa Catarina", "SC"},
    {"São Paulo", "SP"},
    {"Sergipe", "SE"},
    {"Tocantins", "TO"},
};

}  // namespace

QString Schema::createTableSql(const TableDef& table) {
    QStringList cols;
    for (const auto& c : table.columns) cols << columnSql(c);
    return QStringLiteral("CREATE TABLE %1 (%2)").arg(table.name, cols.join(QStringLiteral(", ")));
}

bool Schema::isCreated(Connection& connection) {
    Value v = connection.scalar(QStringLiteral(
        "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'Morven'"));
    return v.toInteger() > 0;
}

void Schema::create(Connection& c, const QDate& creationDate) {
    Transaction tx(c);
    for (const auto& t : Catalog::instance().tables()) c.executeNative(createTableSql(t));
    int n = 0;
    for (const auto& idx : kIndexes)
        c.executeNative(QStringLiteral("CREATE INDEX ix%1_%2 ON %3 (%4)")
                            .arg(QLatin1String(idx.table))
                            .arg(++n)
                            .arg(QLatin1String(idx.table), QLatin1String(idx.columns)));

    c.executeNative(QStringLiteral("INSERT INTO Morven (Nome, Versao) VALUES (:Nome, :Versao)"),
                    {{QStringLiteral("Nome"), Value::text(QStringLiteral("Minha Empresa"))},
                     {QStringLiteral("Versao"), Value::text(QStringLiteral("21,0219"))}});
    c.executeNative(
        QStringLiteral("INSERT INTO Config (IndeceVrVenda, IndeceVrMinimo) VALUES (0, 0)"));
    for (const char* tipo : {"Neutro", "Crédito", "Débito"})
        c.executeNative(QStringLiteral("INSERT INTO ContaTipo (Nome) VALUES (:Nome)"),
                        {{QStringLiteral("Nome"), Value::text(QString::fromUtf8(tipo))}});
    for (const auto& s : kStates)
        c.executeNative(QStringLiteral("INSERT INTO Estado (Nome, Sigla) VALUES (:Nome, :Sigla)"),
                        {{QStringLiteral("Nome"), Value::text(QString::fromUtf8(s[0]))},
                         {QStringLiteral("Sigla"), Value::text(QString::fromUtf8(s[1]))}});
    c.executeNative(QStringLiteral("INSERT INTO PedidoSituacao (Nome) VALUES ('Em aberto')"));
    c.executeNative(
        QStringLiteral("INSERT INTO CaixaFech (DataInicial, SaldoInicial, VrCreditos, VrDebitos, "
                       "SaldoFinal, Ativo) VALUES (:Inicio, 0, 0, 0, 0, 1)"),
        {{QStringLiteral("Inicio"), Value::dateTime(Dates::make(creationDate))}});
    c.executeNative(QStringLiteral("PRAGMA user_version = %1").arg(kVersion));
    tx.commit();
}

}  // namespace morven
