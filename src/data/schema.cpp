#include "schema.h"

#include <QStringList>

#include "catalog.h"
#include "connection.h"
#include "data_error.h"
#include "dates.h"
#include "dialect.h"
#include "transaction.h"

namespace morven {

namespace {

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

bool Schema::isCreated(Connection& connection) {
    return connection.tableNames().contains(QStringLiteral("Morven"), Qt::CaseInsensitive);
}

void Schema::create(Connection& c, const QDate& creationDate) {
    Transaction tx(c);
    const Dialect& dialect = c.dialect();
    for (const auto& t : Catalog::instance().tables()) c.executeNative(dialect.createTableSql(t));
    for (const auto& i : Catalog::instance().indexes()) c.executeNative(dialect.createIndexSql(i));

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
    c.setSchemaVersion(kVersion);
    tx.commit();
}

void Schema::upgrade(Connection& c) {
    if (c.schemaVersion() >= kVersion) return;
    // Each step stands alone and may be run again.
    bool complete = true;
    // Tables that came after the database was made.
    const QStringList existing = c.tableNames();
    for (const auto& t : Catalog::instance().tables())
        if (!existing.contains(t.name, Qt::CaseInsensitive))
            c.executeNative(c.dialect().createTableSql(t));
    for (const auto& i : Catalog::instance().indexes()) {
        try {
            c.executeNative(c.dialect().createIndexSql(i));
        } catch (const DataError& e) {
            if (e.kind() != DataError::Kind::Duplicate) throw;
            complete = false;
            continue;
        }
        if (!i.replaces.isEmpty()) c.executeNative(c.dialect().dropIndexSql(i.replaces));
    }
    if (complete) c.setSchemaVersion(kVersion);
}

}  // namespace morven
