#pragma once

#include <QString>
#include <memory>

namespace morven {

class Dataset;
struct FilterNode;

// A filter text parsed once into an expression tree and evaluated on the rows
// of a snapshot. The grammar: comparisons (= <> < > <= >=) of a field with a
// literal (number, 'text', #m/d/yyyy#, True, False, Null), IS [NOT] NULL,
// [NOT] IN (...), [NOT] LIKE 'pattern' (% or * and _), [NOT] BETWEEN a AND b,
// combined with AND, OR, NOT and parentheses. Texts compare without regard
// to case.
class FilterExpr {
  public:
    ~FilterExpr();
    // Throws DataError on a text that cannot be parsed.
    static std::unique_ptr<FilterExpr> parse(const QString& text);
    // Resolves field names and literal types for a dataset's fields; throws
    // DataError on an unknown field or a literal that does not fit its field.
    void bind(const Dataset& dataset);
    bool matches(const Dataset& dataset, std::uint32_t storageRow) const;

  private:
    FilterExpr();
    std::unique_ptr<FilterNode> root_;
    QString text_;
};

}  // namespace morven
