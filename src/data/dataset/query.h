#pragma once

#include <QStringList>

#include "dataset.h"

namespace morven {

// A query written as a list of SQL lines in the shop's dialect, any line of
// which a screen may replace, with named parameters (:Name). Changing the
// text closes the query; open() reads it again. Also runs commands
// (execSql) for the statements that change rows.
class Query : public Dataset {
    Q_OBJECT

  public:
    explicit Query(Connection* connection = nullptr, QObject* parent = nullptr);
    Query(Connection* connection, const QStringList& lines, QObject* parent = nullptr);

    QStringList sqlLines() const { return lines_; }
    QString sqlText() const { return lines_.join(QLatin1Char('\n')); }
    void setSql(const QStringList& lines);
    void setSqlLine(int index, const QString& line);  // 0-based; the list grows as needed
    QString sqlLine(int index) const { return lines_.value(index); }
    void clearSql() { setSql({}); }
    void addSql(const QString& line);

    // Parameters keep their values when the text changes.
    void setParam(const QString& name, const Value& value);
    Value param(const QString& name) const;
    QStringList paramNames() const;

    // Runs the text as a command; returns the number of rows changed.
    int execSql();

  protected:
    QString selectSql() const override { return sqlText(); }
    Params selectParams() const override;

  private:
    QStringList lines_;
    std::map<QString, std::pair<QString, Value>> params_;  // lower-case name → (name, value)
};

}  // namespace morven
