#pragma once

#include <QString>
#include <optional>

namespace morven {

// The sort order typed as field names separated by ";" ("Doc; DataVcto"),
// each checked against the columns of a table of the database: the order
// text with the columns' own names, or the refusal for the user naming the
// first field that is not a column. Nothing typed ever becomes SQL text.
struct SortFields {
    QString order;    // "Doc, DataVcto" when accepted
    QString refusal;  // empty when accepted
};
SortFields checkedSortFields(const QString& table, const QString& typed);

}  // namespace morven
