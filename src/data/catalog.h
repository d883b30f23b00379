#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace morven {

// Column types of the database.
enum class FieldType {
    AutoInc,
    Integer,
    SmallInt,
    Byte,
    Real,
    Money,
    DateTime,
    Boolean,
    Text,
    Memo
};

struct ColumnDef {
    QString name;
    FieldType type;
    int length = 0;  // text(N); 0 for other types
    bool required = false;
};

struct TableDef {
    QString name;
    std::vector<ColumnDef> columns;

    const ColumnDef* column(const QString& name) const;  // case-insensitive
    const ColumnDef* key() const;                        // the auto-number column
};

// Every table of the shop's database, with its columns in order.
class Catalog {
  public:
    static const Catalog& instance();

    const std::vector<TableDef>& tables() const { return tables_; }
    const TableDef* table(const QString& name) const;  // case-insensitive

  private:
    Catalog();
    std::vector<TableDef> tables_;
};

// Range and display helpers of the column types.
bool isIntegerType(FieldType t);
bool integerRange(FieldType t, long long& min, long long& max);
QString typeName(FieldType t);

}  // namespace morven
