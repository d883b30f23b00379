#pragma once

#include <memory>

#include "change_journal.h"
#include "connection.h"

namespace morven {

// A statement that writes a catalog table: each run that changes rows notes
// the table (and the row's key when the statement names one, or returns the
// new key) in its connection's change journal. Run outside a transaction,
// it runs in one of its own, so that the change log is written with it.
class JournaledStatement : public Statement {
  public:
    JournaledStatement(std::unique_ptr<Statement> inner, Connection& connection,
                       WrittenTable written, bool returnsKey);

    QStringList parameterNames() const override { return inner_->parameterNames(); }
    void bind(const QString& name, const Value& value) override;
    void bindAt(int position, const Value& value) override;
    bool step() override;
    void reset() override;

    int columnCount() const override { return inner_->columnCount(); }
    QString columnName(int i) const override { return inner_->columnName(i); }
    QString columnTable(int i) const override { return inner_->columnTable(i); }
    QString columnOrigin(int i) const override { return inner_->columnOrigin(i); }
    CellKind cellKind(int i) const override { return inner_->cellKind(i); }
    std::int64_t cellInt(int i) const override { return inner_->cellInt(i); }
    double cellReal(int i) const override { return inner_->cellReal(i); }
    std::string_view cellText(int i) const override { return inner_->cellText(i); }
    int rowsChanged() const override { return inner_->rowsChanged(); }

  private:
    bool run();

    std::unique_ptr<Statement> inner_;
    Connection& connection_;
    WrittenTable written_;
    bool returnsKey_;
    int keyPosition_ = -1;
    std::int64_t key_ = 0;
    bool ran_ = false;  // a run that wrote still yields rows
};

}  // namespace morven
