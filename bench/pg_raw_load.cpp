/*
 * Reads the cash book from PostgreSQL with plain libpq calls, as a baseline without the data
 * layer. The constructor connects or throws, loadCashBook runs one query and copies each row into
 * a RawCashRow, and the destructor closes the connection. Results arrive in text format, so the
 * small helpers turn text into numbers, money units and flags.
 */
#include "pg_raw_load.h"

#include <libpq-fe.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace morven::bench {

namespace {

// Column number by name; the server folds unquoted names to lower case.
int column(const PGresult* result, const char* name) {
    // PQfnumber gives -1 for an unknown name; throwing here keeps a bad index out of the row loop.
    const int i = PQfnumber(result, name);
    if (i < 0) throw std::runtime_error(std::string("no column ") + name);
    return i;
}

// Copies the bytes, because libpq's pointer is only valid until PQclear. A null column reads as an
// empty string.
std::string text(const PGresult* result, int row, int col) {
    return std::string(PQgetvalue(result, row, col),
                       static_cast<std::size_t>(PQgetlength(result, row, col)));
}

// Null or empty text converts to 0.
std::int64_t int64(const PGresult* result, int row, int col) {
    return std::strtoll(PQgetvalue(result, row, col), nullptr, 10);
}

std::int32_t int32(const PGresult* result, int row, int col) {
    return static_cast<std::int32_t>(int64(result, row, col));
}

// Money columns come as text with up to four decimals: kept as units of 1/10000.
std::int64_t money(const PGresult* result, int row, int col) {
    // Parsed digit by digit, without floating point, so no cent is lost to rounding. "-12.5" gives
    // 12, then 125 with one decimal, then three more tens: 125000, returned as -125000. Decimals
    // after the fourth are dropped, not rounded: "3.14159" gives 31415. Null gives 0.
    const char* p = PQgetvalue(result, row, col);
    const bool negative = *p == '-';
    if (negative) ++p;
    std::int64_t units = 0;
    for (; *p >= '0' && *p <= '9'; ++p) units = units * 10 + (*p - '0');
    int decimals = 0;
    if (*p == '.')
        for (++p; *p >= '0' && *p <= '9' && decimals < 4; ++p, ++decimals)
            units = units * 10 + (*p - '0');
    for (; decimals < 4; ++decimals) units *= 10;
    return negative ? -units : units;
}

// Accepts a boolean column, sent as "t" or "f", as well as a numeric 1 or 0; null gives 0.
std::int32_t flag(const PGresult* result, int row, int col) {
    const char c = *PQgetvalue(result, row, col);
    return c == 't' || c == '1' ? 1 : 0;
}

}  // namespace

PgRawDatabase::PgRawDatabase(const QString& connectionLine) {
    conn_ = PQconnectdb(connectionLine.toUtf8().constData());
    if (PQstatus(conn_) != CONNECTION_OK) {
        // The message belongs to the connection, so it is copied before PQfinish. libpq needs
        // PQfinish after a failed connect too, and the destructor does not run when the
        // constructor throws.
        const std::string message = PQerrorMessage(conn_);
        PQfinish(conn_);
        conn_ = nullptr;
        throw std::runtime_error("cannot connect: " + message);
    }
}

PgRawDatabase::~PgRawDatabase() {
    PQfinish(conn_);
}

std::vector<RawCashRow> PgRawDatabase::loadCashBook() const {
    // PQexec returns only when the whole result is in memory, so the loop below does no network
    // reads.
    PGresult* result = PQexec(conn_, "SELECT * FROM Caixa ORDER BY Cod");
    if (PQresultStatus(result) != PGRES_TUPLES_OK) {
        const std::string message = PQresultErrorMessage(result);
        PQclear(result);
        throw std::runtime_error("select: " + message);
    }
    // Looked up once, not once per row.
    const int cod = column(result, "cod"), data = column(result, "data"),
              doc = column(result, "doc"), historico = column(result, "historico"),
              obs = column(result, "obs"), conta1 = column(result, "conta1"),
              conta2 = column(result, "conta2"), conta3 = column(result, "conta3"),
              formaPagto = column(result, "cdformapagto"), tipo = column(result, "cdtipo"),
              credito = column(result, "credito"), debito = column(result, "debito"),
              saldo = column(result, "saldo"), ok = column(result, "ok");
    const int count = PQntuples(result);
    std::vector<RawCashRow> rows;
    rows.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        RawCashRow& r = rows.emplace_back();
        r.cod = int32(result, i, cod);
        r.data = text(result, i, data);
        r.doc = text(result, i, doc);
        r.historico = text(result, i, historico);
        r.obs = text(result, i, obs);
        r.conta1 = int32(result, i, conta1);
        r.conta2 = int32(result, i, conta2);
        r.conta3 = int32(result, i, conta3);
        r.formaPagto = int32(result, i, formaPagto);
        r.tipo = int32(result, i, tipo);
        r.credito = money(result, i, credito);
        r.debito = money(result, i, debito);
        r.saldo = money(result, i, saldo);
        r.ok = flag(result, i, ok);
    }
    PQclear(result);
    return rows;
}

}  // namespace morven::bench
