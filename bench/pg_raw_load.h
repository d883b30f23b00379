#pragma once

#include <QString>
#include <vector>

#include "raw_load.h"

struct pg_conn;

namespace morven::bench {

// The shop's server database read straight through libpq, without the data
// layer: the figure a dataset open on the server is compared with.
class PgRawDatabase {
  public:
    explicit PgRawDatabase(const QString& connectionLine);
    ~PgRawDatabase();
    PgRawDatabase(const PgRawDatabase&) = delete;
    PgRawDatabase& operator=(const PgRawDatabase&) = delete;

    // "SELECT * FROM Caixa ORDER BY Cod" read with PQexec/PQgetvalue into
    // plain structs.
    std::vector<RawCashRow> loadCashBook() const;

  private:
    pg_conn* conn_ = nullptr;
};

}  // namespace morven::bench
