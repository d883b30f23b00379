/*
 * Writes SQLite's text for tables, indexes, transactions, comparisons and literals, without
 * touching a database. columnSql decides how each field type is stored, and sameValueSql and the
 * literal methods rely on that choice, so a change to one storage form has to be carried through
 * to them.
 */
#include "sqlite_dialect.h"

#include "dates.h"

namespace morven {

namespace {

QString columnSql(const ColumnDef& c) {
    const QString& name = c.name;
    long long min = 0, max = 0;
    switch (c.type) {
        case FieldType::AutoInc:
            return name + QStringLiteral(" INTEGER PRIMARY KEY AUTOINCREMENT");
        case FieldType::Integer:
        case FieldType::SmallInt:
        case FieldType::Byte:
            integerRange(c.type, min, max);
            // The engine accepts any 64-bit integer in an INTEGER column whatever its field type,
            // so the CHECK is what holds the range.
            return QStringLiteral("%1 INTEGER CHECK (%1 IS NULL OR %1 BETWEEN %2 AND %3)")
                .arg(name)
                .arg(min)
                .arg(max);
        case FieldType::Money:
            return name + QStringLiteral(" INTEGER");
        case FieldType::Real:
            return name + QStringLiteral(" REAL");
        case FieldType::DateTime:
            // '2024-03-05 14:07:09' has 19 characters. The CHECK tests the length alone, not that
            // the text is a date.
            return QStringLiteral("%1 TEXT CHECK (%1 IS NULL OR length(%1) = 19)").arg(name);
        case FieldType::Boolean:
            return name + QStringLiteral(" INTEGER NOT NULL DEFAULT 0");
        case FieldType::Text:
            // length() counts characters, not bytes: 'ação' is 4 here although it takes 6 bytes in
            // UTF-8.
            return QStringLiteral("%1 TEXT COLLATE PTBR CHECK (%1 IS NULL OR length(%1) <= %2)")
                .arg(name)
                .arg(c.length);
        case FieldType::Memo:
            return name + QStringLiteral(" TEXT COLLATE PTBR");
    }
    return name;
}

}  // namespace

QString SqliteDialect::createTableSql(const TableDef& table) const {
    QStringList cols;
    for (const auto& c : table.columns) cols << columnSql(c);
    return QStringLiteral("CREATE TABLE %1 (%2)").arg(table.name, cols.join(QStringLiteral(", ")));
}

QString SqliteDialect::createIndexSql(const IndexDef& index) const {
    QStringList columns = index.columns;
    // Overrides the column's own PTBR collation, so a unique index refuses only texts equal byte
    // for byte. A comparison can use such an index only if it is made under BINARY too.
    if (index.exactText)
        for (QString& c : columns) c += QStringLiteral(" COLLATE BINARY");
    return QStringLiteral("CREATE %1INDEX IF NOT EXISTS %2 ON %3 (%4)")
        .arg(index.unique ? QStringLiteral("UNIQUE ") : QString(), index.name, index.table,
             columns.join(QStringLiteral(", ")));
}

QString SqliteDialect::beginSql() const {
    // SqliteConnection::prepareNative recognises the start of a transaction by comparing with this
    // exact text.
    return QStringLiteral("BEGIN IMMEDIATE");
}

// Uses IS rather than =, so that a null cell matches a null value; = would give NULL there and the
// row would count as changed.
QString SqliteDialect::sameValueSql(const QString& column, FieldType type,
                                    const QString& holder) const {
    // Each form holds exactly when the stored cell reads as the value given.
    switch (type) {
        case FieldType::Text:
        case FieldType::Memo:
            // Byte for byte: a change of letter case is a change.
            return QStringLiteral("%1 IS :%2 COLLATE BINARY").arg(column, holder);
        // With 12500 given, a cell of 12500.4 matches by the second half, as it differs by 0.4.
        // When just one side is null, neither half is true.
        case FieldType::Money:
            // A money cell written by arithmetic may hold a fraction of a unit;
            // it reads as the nearest unit.
            return QStringLiteral("(%1 IS :%2 OR abs(%1 - :%2) <= 0.5)").arg(column, holder);
        // A cell holding 5 gives (5 <> 0), which is 1, and so matches a given 1.
        case FieldType::Boolean:
            // Any cell other than 0 reads as yes.
            return QStringLiteral("(%1 <> 0) IS :%2").arg(column, holder);
        default:
            return QStringLiteral("%1 IS :%2").arg(column, holder);
    }
}

QString SqliteDialect::momentLiteral(const QDateTime& moment) const {
    return QLatin1Char('\'') + Dates::toStorage(moment) + QLatin1Char('\'');
}

QString SqliteDialect::flagLiteral(bool value) const {
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

QString SqliteDialect::quotedName(const QString& name) const {
    // Brackets have no escape for a closing bracket, so the name must not contain one.
    return QLatin1Char('[') + name + QLatin1Char(']');
}

}  // namespace morven
