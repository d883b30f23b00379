#pragma once

#include <QString>

#include "field_def.h"
#include "money.h"
#include "value.h"

namespace morven {

class Dataset;

// A sum or a count over the rows a band prints. Money fields are summed as
// Money, so a total of money is exact; other numbers are summed in long
// double. Empty values are left out of a sum, as the database does.
class Total {
  public:
    enum class Kind { Sum, Count };

    Total(Kind kind, Dataset* dataset, const QString& field);

    Kind kind() const { return kind_; }
    void reset();
    // Adds the dataset's current row.
    void add();

    int count() const { return count_; }
    Money money() const { return money_; }
    long double number() const;
    // Money for a sum of money, Real for other sums, Integer for a count.
    Value value() const;
    // The value as text: the field's display format unless one is given.
    QString text(const QString& format = {}) const;

  private:
    int fieldIndex();

    Kind kind_;
    Dataset* dataset_ = nullptr;
    QString field_;
    int count_ = 0;
    bool isMoney_ = false;
    Money money_;
    long double number_ = 0;
    FieldDef def_;  // the summed field as last seen, for its display format
};

}  // namespace morven
