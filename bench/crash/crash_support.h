#pragma once

#include <QString>
#include <cstdint>
#include <map>
#include <memory>
#include <set>

#include "connection.h"

namespace morven::crash {

// Copies every file of the folder from (and of its sub-folders) into to.
void copyFolder(const QString& from, const QString& to);

// The shop's database of a data folder, opened with the installation's key.
std::unique_ptr<Connection> openShop(const QString& dir);

// The result of "PRAGMA integrity_check" ("ok" when the file is whole).
QString integrityOf(Connection& connection);

std::int64_t countOf(Connection& connection, const QString& sql, const Params& params = {});

// Key → number of the first two columns of a query.
std::map<std::int64_t, double> numbersByKey(Connection& connection, const QString& sql);
// The first column of a query.
std::set<std::int64_t> keysOf(Connection& connection, const QString& sql);

// Whether two quantities are the same up to the rounding of stored reals.
bool sameQuantity(double a, double b);

}  // namespace morven::crash
