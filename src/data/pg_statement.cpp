/*
 * Executes one prepared statement and hands out its rows from a result that libpq holds complete
 * in memory. Values are bound as text, the first step() sends them through run(), and later steps
 * only move row_ over that result. The cell readers work on the current row, so they need a step()
 * that returned true. reset() discards the result and the bindings, after which the statement can
 * be bound and stepped again. numberParameters() supplies the $n form that the server expects for
 * the :name parameters.
 */
#include "pg_statement.h"

#include <libpq-fe.h>

#include <charconv>
#include <cstdlib>

#include "data_error.h"
#include "pg_connection.h"

namespace morven {

namespace {

// Type numbers of the server's built-in types.
constexpr Oid kBool = 16, kInt8 = 20, kInt2 = 21, kInt4 = 23, kOid = 26, kFloat4 = 700,
              kFloat8 = 701, kNumeric = 1700;

// Letters are Unicode ones, so a parameter name may carry accents.
bool isWordChar(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// Parameters travel as text. Money and flags go as their raw integers, to suit the BIGINT and
// INTEGER columns they are stored in, and 17 significant digits are enough to restore a double
// exactly. A null gives empty bytes just as an empty text does; bound_ tells them apart.
QByteArray parameterText(const Value& value) {
    switch (value.kind()) {
        case Value::Kind::Null:
            return {};
        case Value::Kind::Integer:
        case Value::Kind::Money:
        case Value::Kind::Boolean:
            return QByteArray::number(static_cast<qlonglong>(value.rawInt()));
        case Value::Kind::Real:
            return QByteArray::number(value.rawReal(), 'g', 17);
        case Value::Kind::DateTime:
        case Value::Kind::Text:
            return value.toText().toUtf8();
    }
    return {};
}

}  // namespace

// Numbers follow the first appearance of each name, and a repeated name shares its number whatever
// its case: "a = :id OR b = :ID" becomes "a = $1 OR b = $1", with only "id" in names.
QString numberParameters(const QString& sql, QStringList& names) {
    QString out;
    out.reserve(sql.size());
    const int n = static_cast<int>(sql.size());
    int i = 0;
    while (i < n) {
        const QChar c = sql.at(i);
        // Quoted text is copied whole, so the colon in '10:30' does not start a parameter.
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            int end = i + 1;
            while (end < n) {
                if (sql.at(end) == c) {
                    // A doubled quote stands for a quote inside the text and does not end it.
                    if (end + 1 < n && sql.at(end + 1) == c) {
                        end += 2;
                        continue;
                    }
                    break;
                }
                ++end;
            }
            // With no closing quote, end equals n: mid() takes what is left and the loop ends.
            out += sql.mid(i, end + 1 - i);
            i = end + 1;
        } else if (c == QLatin1Char(':') && i + 1 < n && sql.at(i + 1) == QLatin1Char(':')) {
            // Both colons of a cast such as x::text are consumed at once; otherwise the second
            // would be read as the start of a parameter named text.
            out += QStringLiteral("::");
            i += 2;
        } else if (c == QLatin1Char(':') && i + 1 < n && isWordChar(sql.at(i + 1)) &&
                   (i == 0 || !isWordChar(sql.at(i - 1)))) {
            // Only a colon that does not follow a word character gets here; in "a:b" it is copied
            // as ordinary text.
            int end = i + 1;
            while (end < n && isWordChar(sql.at(end))) ++end;
            const QString name = sql.mid(i + 1, end - i - 1);
            qsizetype k = names.indexOf(name, 0);
            if (k < 0)
                for (qsizetype j = 0; j < names.size() && k < 0; ++j)
                    if (names[j].compare(name, Qt::CaseInsensitive) == 0) k = j;
            if (k < 0) {
                names << name;
                k = names.size() - 1;
            }
            // Positions in names count from 0, the server's parameters from 1.
            out += QLatin1Char('$') + QString::number(k + 1);
            i = end;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

// The server parses the statement here, so faulty SQL throws on construction and not at the first
// step(). The parameter names and columns are known from then on.
PgStatement::PgStatement(PgConnection& connection, QString sql)
    : connection_(connection), sql_(std::move(sql)), prepared_(connection.prepared(sql_)) {
    values_.resize(static_cast<size_t>(prepared_->parameters.size()));
    bound_.assign(values_.size(), false);
}

PgStatement::~PgStatement() = default;

QStringList PgStatement::parameterNames() const {
    return prepared_->parameters;
}

// An exact spelling wins over one that differs only in case. An unknown name throws instead of
// being ignored.
void PgStatement::bind(const QString& name, const Value& value) {
    const QStringList& names = prepared_->parameters;
    qsizetype idx = names.indexOf(name);
    for (qsizetype i = 0; i < names.size() && idx < 0; ++i)
        if (names[i].compare(name, Qt::CaseInsensitive) == 0) idx = i;
    if (idx < 0) throw DataError(QStringLiteral("Parâmetro '%1' não encontrado.").arg(name), sql_);
    bindAt(static_cast<int>(idx), value);
}

// Positions count from 0, while the message shows them from 1.
void PgStatement::bindAt(int position, const Value& value) {
    if (position < 0 || static_cast<size_t>(position) >= values_.size())
        throw DataError(QStringLiteral("Parâmetro %1 não encontrado.").arg(position + 1), sql_);
    values_[static_cast<size_t>(position)] = parameterText(value);
    // Distinguishes a null from an empty text, whose stored bytes are equally empty.
    bound_[static_cast<size_t>(position)] = !value.isNull();
}

// Runs the statement, then its follow-up, and only then records the row and change counts. A
// failure in either one leaves as a DataError.
void PgStatement::run() {
    // After a new connection the server no longer holds the statement.
    prepared_ = connection_.prepared(sql_);
    pg_conn* conn = connection_.handle();
    std::vector<const char*> values(values_.size());
    // A null pointer is SQL NULL, which is also what a parameter never bound is sent as. The other
    // pointers refer to the bytes in values_, which must stay unchanged until the call returns.
    for (size_t i = 0; i < values_.size(); ++i)
        values[i] = bound_[i] ? values_[i].constData() : nullptr;
    PGresult* r = PQexecPrepared(conn, prepared_->name.constData(), static_cast<int>(values.size()),
                                 values.data(), nullptr, nullptr, 0);
    const auto status = PQresultStatus(r);
    if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) {
        // fail() does not return, so the holder is what frees the result as the exception passes.
        std::shared_ptr<PGresult> holder(r, PQclear);
        connection_.fail(r, sql_);
    }
    // From here result_ owns the result; r is still read below and stays valid as long as result_
    // holds it.
    result_.reset(r, PQclear);
    if (!followUp_.isEmpty()) {
        try {
            connection_.executeNative(followUp_);
        } catch (const DataError&) {
            // Set for BEGIN with its lock: the transaction just opened is rolled back, and the
            // follow-up's own error is still the one that reaches the caller.
            if (undoOnFollowUpFailure_) {
                try {
                    connection_.executeNative(QStringLiteral("ROLLBACK"));
                } catch (const DataError&) {
                    // A lost connection holds no transaction.
                }
            }
            throw;
        }
    }
    rows_ = PQntuples(r);
    // Only a statement that writes counts rows changed.
    const QByteArray command(PQcmdStatus(r));
    const bool writes = command.startsWith("INSERT") || command.startsWith("UPDATE") ||
                        command.startsWith("DELETE");
    // The tag "UPDATE 3" gives 3. A SELECT's tag carries a count as well, which is why it is
    // reported as 0 here.
    changes_ = writes ? std::atoi(PQcmdTuples(r)) : 0;
    row_ = -1;
}

// The statement is sent by the first call, so a write also needs one. With two rows the calls give
// true, true, false, and stay false until reset() lets the statement run again.
bool PgStatement::step() {
    if (!result_) run();
    if (row_ + 1 < rows_) {
        ++row_;
        return true;
    }
    row_ = rows_;
    return false;
}

// Bindings are forgotten along with the rows; a parameter not bound again goes out as NULL on the
// next run.
void PgStatement::reset() {
    result_.reset();
    row_ = -1;
    rows_ = 0;
    for (size_t i = 0; i < values_.size(); ++i) {
        values_[i].clear();
        bound_[i] = false;
    }
}

// Comes from the prepared description, so it is available before the first step().
int PgStatement::columnCount() const {
    return static_cast<int>(prepared_->columns.size());
}

QString PgStatement::columnName(int i) const {
    return prepared_->columns[static_cast<size_t>(i)].name;
}

QString PgStatement::columnTable(int i) const {
    return prepared_->columns[static_cast<size_t>(i)].table;
}

QString PgStatement::columnOrigin(int i) const {
    return prepared_->columns[static_cast<size_t>(i)].origin;
}

// Null is tested first, because the column's type says nothing about a single cell. Types not
// listed, dates among them, are read as text.
Statement::CellKind PgStatement::cellKind(int i) const {
    if (PQgetisnull(result_.get(), row_, i)) return CellKind::Null;
    switch (prepared_->columns[static_cast<size_t>(i)].type) {
        case kBool:
        case kInt2:
        case kInt4:
        case kInt8:
        case kOid:
            return CellKind::Integer;
        case kFloat4:
        case kFloat8:
            return CellKind::Real;
        case kNumeric: {
            // A sum of whole numbers is whole.
            const std::string_view t = cellText(i);
            // "12" counts as an integer and "12.50" as a real; the N catches "NaN".
            return t.find_first_of(".eEN") == std::string_view::npos ? CellKind::Integer
                                                                     : CellKind::Real;
        }
        default:
            return CellKind::Text;
    }
}

// The server writes booleans as t and f. Text that is not a whole number to its last character
// goes through cellReal() and loses its fraction: "12.50" gives 12.
std::int64_t PgStatement::cellInt(int i) const {
    const std::string_view t = cellText(i);
    if (t == "t") return 1;
    if (t == "f") return 0;
    std::int64_t v = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    if (ec != std::errc() || end != t.data() + t.size())
        return static_cast<std::int64_t>(cellReal(i));
    return v;
}

// from_chars() expects a decimal point whatever the system's locale. Text that does not begin with
// a number, such as the empty text of a null, leaves 0.
double PgStatement::cellReal(int i) const {
    const std::string_view t = cellText(i);
    double v = 0;
    std::from_chars(t.data(), t.data() + t.size(), v);
    return v;
}

// The view points into result_ without copying and ends with it, so a caller that needs the text
// after reset() must copy it. A null cell reads as empty text; cellKind() tells the two apart.
std::string_view PgStatement::cellText(int i) const {
    const char* p = PQgetvalue(result_.get(), row_, i);
    return std::string_view(p, static_cast<size_t>(PQgetlength(result_.get(), row_, i)));
}

}  // namespace morven
