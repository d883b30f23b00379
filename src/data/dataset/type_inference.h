#pragma once

#include <QString>
#include <optional>

#include "catalog.h"

namespace morven {

// The type of a named expression of a select list (translated SQL, where
// every expression carries "AS name"): Sum/Min/Max/Avg of a catalog column
// keep that column's type; Count is an integer. Nothing when unknown.
std::optional<FieldType> inferExpressionType(const QString& sql, const QString& columnName);

}  // namespace morven
