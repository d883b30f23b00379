#pragma once

#include <QString>
#include <QVariant>
#include <vector>

namespace morven {
class Connection;
}

namespace morven::bench {

using VariantRows = std::vector<std::vector<QVariant>>;

// The naive way to hold a snapshot: every row a vector, every field a
// QVariant (integers as qlonglong, reals as double, texts and date texts as
// QString), read through the same connection and statement as a dataset.
VariantRows loadVariants(Connection& connection, const QString& tableName);

}  // namespace morven::bench
