#include "query.h"

#include <QRegularExpression>

#include "data_error.h"

namespace morven {

Query::Query(Connection* connection, QObject* parent) : Dataset(connection, parent) {}

Query::Query(Connection* connection, const QStringList& lines, QObject* parent)
    : Dataset(connection, parent), lines_(lines) {}

void Query::setSql(const QStringList& lines) {
    close();
    lines_ = lines;
}

void Query::setSqlLine(int index, const QString& line) {
    close();
    while (lines_.size() <= index) lines_.append(QString());
    lines_[index] = line;
}

void Query::addSql(const QString& line) {
    close();
    lines_.append(line);
}

void Query::setParam(const QString& name, const Value& value) {
    params_[name.toLower()] = {name, value};
}

Value Query::param(const QString& name) const {
    auto it = params_.find(name.toLower());
    return it == params_.end() ? Value() : it->second.second;
}

QStringList Query::paramNames() const {
    // Named parameters outside quoted texts, in order of appearance.
    QStringList names;
    static const QRegularExpression re(QStringLiteral(R"('(?:[^']|'')*'|"(?:[^"]|"")*"|:(\w+))"));
    auto it = re.globalMatch(sqlText());
    while (it.hasNext()) {
        auto m = it.next();
        QString n = m.captured(1);
        if (!n.isEmpty() && !names.contains(n, Qt::CaseInsensitive)) names << n;
    }
    return names;
}

Params Query::selectParams() const {
    Params out;
    for (const QString& n : paramNames()) out.push_back({n, param(n)});
    return out;
}

int Query::execSql() {
    if (!connection()) throw DataError(QStringLiteral("O banco de dados não está aberto."));
    return connection()->execute(sqlText(), selectParams());
}

}  // namespace morven
