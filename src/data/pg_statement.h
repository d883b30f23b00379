#pragma once

#include <QByteArray>
#include <QString>
#include <memory>
#include <vector>

#include "connection.h"

struct pg_result;

namespace morven {

class PgConnection;
struct PgPrepared;

// Turns the named parameters of a statement (:Name) into the server's
// numbered ones ($1, $2, ...); a name used twice is one parameter. Texts,
// quoted names and casts (::type) are left as they are. Names come out in
// the order of their numbers.
QString numberParameters(const QString& sql, QStringList& names);

// One statement on the server. It runs at its first step, with the values
// bound so far, and reads its whole result; the columns are described
// before it runs.
class PgStatement : public Statement {
  public:
    PgStatement(PgConnection& connection, QString sql);
    ~PgStatement() override;

    QStringList parameterNames() const override;
    void bind(const QString& name, const Value& value) override;
    void bindAt(int position, const Value& value) override;
    bool step() override;
    void reset() override;

    int columnCount() const override;
    QString columnName(int i) const override;
    QString columnTable(int i) const override;
    QString columnOrigin(int i) const override;
    CellKind cellKind(int i) const override;
    std::int64_t cellInt(int i) const override;
    double cellReal(int i) const override;
    std::string_view cellText(int i) const override;
    int rowsChanged() const override { return changes_; }

    // A statement of the engine's SQL run after each successful run; when
    // it fails and undo is set, the transaction the statement began is
    // rolled back.
    void setFollowUp(const QString& sql, bool undo = false) {
        followUp_ = sql;
        undoOnFollowUpFailure_ = undo;
    }

  private:
    void run();

    PgConnection& connection_;
    QString sql_;
    QString followUp_;
    bool undoOnFollowUpFailure_ = false;
    std::shared_ptr<const PgPrepared> prepared_;
    std::vector<QByteArray> values_;
    std::vector<bool> bound_;
    std::shared_ptr<pg_result> result_;
    int row_ = -1;
    int rows_ = 0;
    int changes_ = 0;
};

}  // namespace morven
