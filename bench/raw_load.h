#pragma once

#include <QString>
#include <cstdint>
#include <string>
#include <vector>

struct sqlite3;

namespace morven {
class Settings;
}

namespace morven::bench {

// One cash book row as a program without a data layer would hold it.
struct RawCashRow {
    std::int32_t cod = 0;
    std::string data;  // "YYYY-MM-DD HH:MM:SS"
    std::string doc;
    std::string historico;
    std::string obs;
    std::int32_t conta1 = 0, conta2 = 0, conta3 = 0;
    std::int32_t formaPagto = 0, tipo = 0;
    std::int64_t credito = 0, debito = 0, saldo = 0;  // money units
    std::int32_t ok = 0;
};

// The database file opened straight through the engine's C interface, with
// the settings' password and key-derivation parameters. The key is derived
// when the connection opens, so that a later load measures reading alone.
class RawDatabase {
  public:
    explicit RawDatabase(const Settings& settings);
    ~RawDatabase();
    RawDatabase(const RawDatabase&) = delete;
    RawDatabase& operator=(const RawDatabase&) = delete;

    // "SELECT * FROM Caixa ORDER BY Cod" stepped into plain structs.
    std::vector<RawCashRow> loadCashBook() const;

  private:
    sqlite3* db_ = nullptr;
};

}  // namespace morven::bench
