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

struct IndexDef {
    QString name;
    QString table;
    QStringList columns;
    // A unique index guards a code that two rows must never share, so that two
    // running copies of the program cannot both store it.
    bool unique = false;
    // Texts compare byte for byte instead of by the shop's text order.
    bool exactText = false;
    // An index of older databases that this one takes the place of.
    QString replaces;
};

// Every table of the shop's database, with its columns in order, and the
// indexes over them.
class Catalog {
  public:
    static const Catalog& instance();

    const std::vector<TableDef>& tables() const { return tables_; }
    const TableDef* table(const QString& name) const;  // case-insensitive
    const std::vector<IndexDef>& indexes() const { return indexes_; }
    // The unique index of a table over exactly these columns, or null.
    const IndexDef* uniqueIndex(const QString& table, const QStringList& columns) const;

  private:
    Catalog();
    std::vector<TableDef> tables_;
    std::vector<IndexDef> indexes_;
};

// Range and display helpers of the column types.
bool isIntegerType(FieldType t);
bool integerRange(FieldType t, long long& min, long long& max);
QString typeName(FieldType t);

}  // namespace morven
