#include "pg_connection.h"

#include <libpq-fe.h>

#include <QRegularExpression>

#include "catalog.h"
#include "data_error.h"
#include "pg_statement.h"
#include "server_sql.h"

namespace morven {

namespace {

// The shop's write lock, held until the transaction ends.
constexpr const char* kWriteLock = "SELECT pg_advisory_xact_lock(4766826)";
constexpr std::size_t kPreparedLimit = 400;
// The notifications of changes to the shop's tables.
constexpr const char* kChangeChannel = "morven_mudancas";
constexpr const char* kListen = "LISTEN morven_mudancas";

QString serverText(const PGresult* result, pg_conn* conn) {
    const char* text = result ? PQresultErrorMessage(result) : nullptr;
    if (!text || !*text) text = PQerrorMessage(conn);
    return QString::fromUtf8(text).trimmed();
}

QString field(const PGresult* result, int code) {
    const char* v = result ? PQresultErrorField(result, code) : nullptr;
    return v ? QString::fromUtf8(v) : QString();
}

// The original spelling of each word of a statement, by its lower case.
QHash<QString, QString> wordsOf(const QString& sql) {
    QHash<QString, QString> words;
    static const QRegularExpression word(QStringLiteral("[A-Za-z_][A-Za-z0-9_]*"));
    auto it = word.globalMatch(sql);
    while (it.hasNext()) {
        const QString w = it.next().captured();
        words.insert(w.toLower(), w);
    }
    return words;
}

struct ResultFree {
    void operator()(PGresult* r) const { PQclear(r); }
};
using Result = std::unique_ptr<PGresult, ResultFree>;

}  // namespace

PgConnection::~PgConnection() {
    close();
}

QString PgConnection::lostText() {
    return QStringLiteral(
        "A conexão com o servidor do banco de dados foi perdida. O que foi digitado continua "
        "na tela: tente de novo para reconectar.");
}

void PgConnection::open(const ConnectionParams& params) {
    close();
    server_ = params.path;
    connect();
    open_ = true;
}

void PgConnection::connect() {
    QByteArray info = server_.toUtf8();
    pg_conn* conn = PQconnectdb(info.constData());
    if (!conn || PQstatus(conn) != CONNECTION_OK) {
        QString text = conn ? QString::fromUtf8(PQerrorMessage(conn)).trimmed() : QString();
        if (conn) PQfinish(conn);
        throw DataError(QStringLiteral("Não foi possível conectar ao servidor do banco de dados."),
                        text);
    }
    Result r(PQexec(conn,
                    "SET client_encoding = 'UTF8'; SET DateStyle = 'ISO, YMD'; "
                    "SET extra_float_digits = 1; SET client_min_messages = warning; "
                    "SET lock_timeout = '30s'"));
    if (PQresultStatus(r.get()) != PGRES_COMMAND_OK) {
        QString text = serverText(r.get(), conn);
        PQfinish(conn);
        throw DataError(QStringLiteral("Não foi possível preparar a conexão com o servidor."),
                        text);
    }
    if (listening_) {
        // A new connection listens again; what was sent meanwhile is lost.
        Result l(PQexec(conn, kListen));
        if (PQresultStatus(l.get()) != PGRES_COMMAND_OK) {
            QString text = serverText(l.get(), conn);
            PQfinish(conn);
            throw DataError(QStringLiteral("Não foi possível preparar a conexão com o servidor."),
                            text);
        }
        missed_ = true;
    }
    conn_ = conn;
    lost_ = false;
    prepared_.clear();
    resetTransactions();
}

void PgConnection::close() {
    open_ = false;
    listening_ = false;
    missed_ = false;
    resetTransactions();
    prepared_.clear();
    origins_.clear();
    if (conn_) PQfinish(conn_);
    conn_ = nullptr;
}

pg_conn* PgConnection::handle() {
    if (!open_) throw DataError(QStringLiteral("O banco de dados não está aberto."));
    if (lost_ || !conn_ || PQstatus(conn_) != CONNECTION_OK) {
        if (conn_) PQfinish(conn_);
        conn_ = nullptr;
        prepared_.clear();
        resetTransactions();
        try {
            connect();
        } catch (const DataError& e) {
            // Still unreachable: the next try connects again.
            lost_ = true;
            throw DataError(lostText(), e.engineText());
        }
    }
    return conn_;
}

void PgConnection::fail(pg_result* result, const QString& sql) {
    if (!result || PQstatus(conn_) != CONNECTION_OK) {
        const QString text = serverText(result, conn_);
        lost_ = true;
        prepared_.clear();
        resetTransactions();
        throw DataError(lostText(), text);
    }
    const QString state = field(result, PG_DIAG_SQLSTATE);
    const QString text = serverText(result, conn_);
    if (state == QLatin1String("23505")) {
        // The constraint is the catalog's unique index, or a table's key.
        const QString constraint = field(result, PG_DIAG_CONSTRAINT_NAME);
        QString table = field(result, PG_DIAG_TABLE_NAME);
        QStringList columns;
        for (const auto& index : Catalog::instance().indexes())
            if (index.name.compare(constraint, Qt::CaseInsensitive) == 0) {
                table = index.table;
                columns = index.columns;
            }
        if (columns.isEmpty())
            if (const TableDef* t = Catalog::instance().table(table)) {
                table = t->name;
                if (const ColumnDef* key = t->key()) columns << key->name;
            }
        throw DataError::duplicate(
            QStringLiteral("O valor do campo '%1' já consta em outro registro.")
                .arg(columns.join(QStringLiteral("', '"))),
            text, table, columns);
    }
    if (state == QLatin1String("55P03"))
        throw DataError(QStringLiteral("O banco de dados está ocupado por outra estação há mais de "
                                       "30 segundos. A operação foi desfeita; tente de novo."),
                        text);
    if (state == QLatin1String("40P01") || state == QLatin1String("40001"))
        throw DataError(QStringLiteral("Outro usuário estava gravando os mesmos registros. A "
                                       "operação foi desfeita; tente de novo."),
                        text);
    throw DataError(QStringLiteral("O banco de dados recusou a operação."),
                    text + QStringLiteral("\n") + sql);
}

std::shared_ptr<const PgPrepared> PgConnection::prepared(const QString& sql) {
    pg_conn* conn = handle();
    const QByteArray key = sql.toUtf8();
    if (auto it = prepared_.find(key); it != prepared_.end()) return it->second;
    if (prepared_.size() >= kPreparedLimit) {
        Result r(PQexec(conn, "DEALLOCATE ALL"));
        if (PQresultStatus(r.get()) != PGRES_COMMAND_OK) fail(r.get(), sql);
        prepared_.clear();
    }
    auto p = std::make_shared<PgPrepared>();
    const QString numbered = numberParameters(sql, p->parameters);
    p->name = "m" + QByteArray::number(++nextName_);
    const QByteArray text = numbered.toUtf8();
    {
        Result r(PQprepare(conn, p->name.constData(), text.constData(),
                           static_cast<int>(p->parameters.size()), nullptr));
        if (PQresultStatus(r.get()) != PGRES_COMMAND_OK) fail(r.get(), sql);
    }
    Result d(PQdescribePrepared(conn, p->name.constData()));
    if (PQresultStatus(d.get()) != PGRES_COMMAND_OK) fail(d.get(), sql);
    const int n = PQnfields(d.get());
    QHash<QString, QString> words;
    for (int i = 0; i < n; ++i) {
        PgColumn c;
        c.type = PQftype(d.get(), i);
        c.name = QString::fromUtf8(PQfname(d.get(), i));
        const Oid table = PQftable(d.get(), i);
        if (table != InvalidOid) {
            std::tie(c.table, c.origin) = origin(table, PQftablecol(d.get(), i));
            if (c.origin.compare(c.name, Qt::CaseInsensitive) == 0) c.name = c.origin;
        }
        if (c.name != c.origin) {
            // The server gives a plain name in lower case: the statement's
            // own spelling is the field's name.
            if (words.isEmpty()) words = wordsOf(sql);
            c.name = words.value(c.name.toLower(), c.name);
        }
        p->columns.push_back(c);
    }
    prepared_.emplace(key, p);
    return p;
}

std::pair<QString, QString> PgConnection::origin(unsigned int tableOid, int column) {
    auto it = origins_.find(tableOid);
    if (it == origins_.end()) {
        const QByteArray oid = QByteArray::number(tableOid);
        const char* values[] = {oid.constData()};
        Result r(PQexecParams(conn_,
                              "SELECT c.relname, a.attnum, a.attname FROM pg_attribute a JOIN "
                              "pg_class c ON c.oid = a.attrelid WHERE a.attrelid = $1::oid AND "
                              "a.attnum > 0",
                              1, nullptr, values, nullptr, nullptr, 0));
        if (PQresultStatus(r.get()) != PGRES_TUPLES_OK) fail(r.get(), QString());
        std::pair<QString, QHash<int, QString>> entry;
        const TableDef* def = nullptr;
        for (int row = 0; row < PQntuples(r.get()); ++row) {
            if (row == 0) {
                entry.first = QString::fromUtf8(PQgetvalue(r.get(), 0, 0));
                def = Catalog::instance().table(entry.first);
                if (def) entry.first = def->name;
            }
            QString name = QString::fromUtf8(PQgetvalue(r.get(), row, 2));
            if (const ColumnDef* c = def ? def->column(name) : nullptr) name = c->name;
            entry.second.insert(atoi(PQgetvalue(r.get(), row, 1)), name);
        }
        it = origins_.insert(tableOid, entry);
    }
    return {it->first, it->second.value(column)};
}

std::unique_ptr<Statement> PgConnection::prepareEngine(const QString& shopOrNative) {
    const QString sql = serverSql(shopOrNative);
    auto st = std::make_unique<PgStatement>(*this, sql);
    if (sql == dialect_.beginSql()) {
        st->setFollowUp(QString::fromLatin1(kWriteLock), true);
        return st;
    }
    // A row stored with a key of its own moves the table's numbering past
    // it, so that the next number given out is a new one.
    static const QRegularExpression insert(
        QStringLiteral(R"(^\s*insert\s+into\s+(\w+)\s*\(([^)]*)\))"),
        QRegularExpression::CaseInsensitiveOption);
    if (const auto m = insert.match(sql); m.hasMatch()) {
        const TableDef* def = Catalog::instance().table(m.captured(1));
        const ColumnDef* key = def ? def->key() : nullptr;
        if (key) {
            for (const QString& column : m.captured(2).split(QLatin1Char(',')))
                if (column.trimmed().compare(key->name, Qt::CaseInsensitive) == 0)
                    st->setFollowUp(PgDialect::restartKeySql(*def));
        }
    }
    return st;
}

std::unique_ptr<Statement> PgConnection::prepareEngineInsert(const QString& table,
                                                             const QStringList& columns) {
    return prepareEngine(dialect_.insertSql(table, columns));
}

void PgConnection::publishChanges(const std::vector<Change>& changes) {
    auto notify = prepareEngine(
        QStringLiteral("SELECT pg_notify('%1', :Aviso)").arg(QLatin1String(kChangeChannel)));
    for (const Change& c : changes) {
        notify->reset();
        notify->bind(QStringLiteral("Aviso"),
                     Value::text(QString::fromLatin1(changeNoticeText(c))));
        while (notify->step()) {
        }
    }
}

void PgConnection::startWatching() {
    pg_conn* conn = handle();
    Result r(PQexec(conn, kListen));
    if (PQresultStatus(r.get()) != PGRES_COMMAND_OK) fail(r.get(), QString::fromLatin1(kListen));
    listening_ = true;
}

int PgConnection::outsideSocket() const {
    return conn_ && !lost_ && PQstatus(conn_) == CONNECTION_OK ? PQsocket(conn_) : -1;
}

std::vector<Change> PgConnection::outsideChanges(bool& everything) {
    std::vector<Change> changes;
    if (!listening_) return changes;
    if (!conn_ || lost_ || PQstatus(conn_) != CONNECTION_OK) {
        // Connects again (and listens again) only when it can: the missed
        // notifications count as a change of everything.
        try {
            handle();
        } catch (const DataError&) {
            return changes;
        }
    }
    if (PQconsumeInput(conn_) == 0) {
        lost_ = true;
        missed_ = true;
        return changes;
    }
    const int self = PQbackendPID(conn_);
    while (PGnotify* n = PQnotifies(conn_)) {
        if (n->be_pid != self) {
            if (std::optional<Change> c = parseChangeNotice(QByteArray(n->extra)))
                mergeChanges(changes, {*c});
            else
                everything = true;
        }
        PQfreemem(n);
    }
    if (missed_) {
        everything = true;
        missed_ = false;
    }
    return changes;
}

void PgConnection::runScript(const QString& sql) {
    pg_conn* conn = handle();
    Result r(PQexec(conn, sql.toUtf8().constData()));
    const auto status = PQresultStatus(r.get());
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) fail(r.get(), sql);
}

int PgConnection::schemaVersion() {
    // A database without the table has no version yet: the table is looked
    // for first (a statement naming a missing table fails when prepared).
    const Value exists = scalar(
        QStringLiteral("SELECT count(*) FROM pg_tables WHERE tablename = 'morven_schema' AND "
                       "schemaname = current_schema()"));
    if (exists.toInteger() == 0) return 0;
    const Value v = scalar(QStringLiteral("SELECT versao FROM morven_schema"));
    return v.isNull() ? 0 : static_cast<int>(v.toInteger());
}

void PgConnection::setSchemaVersion(int version) {
    for (const QString& sql : PgDialect::prerequisitesSql()) executeNative(sql);
    executeNative(QStringLiteral("DELETE FROM morven_schema"));
    executeNative(QStringLiteral("INSERT INTO morven_schema (versao) VALUES (:v)"),
                  {{QStringLiteral("v"), Value::integer(version)}});
}

QStringList PgConnection::tableNames() {
    QStringList names;
    auto st = prepareEngine(
        QStringLiteral("SELECT tablename FROM pg_tables WHERE schemaname = current_schema() AND "
                       "tablename <> 'morven_schema' ORDER BY tablename"));
    while (st->step()) {
        auto t = st->cellText(0);
        QString name = QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size()));
        if (const TableDef* def = Catalog::instance().table(name)) name = def->name;
        names << name;
    }
    return names;
}

}  // namespace morven
