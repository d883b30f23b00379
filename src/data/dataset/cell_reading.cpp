/*
 * Handles the cells that the inline appendCell passes on or refuses: it converts text for a
 * non-text column through Value, and words the error that Dataset throws when a cell cannot be
 * kept.
 */
#include "cell_reading.h"

namespace morven {

namespace {

QString cellText(const Statement& st, int i) {
    switch (st.cellKind(i)) {
        case Statement::CellKind::Null:
            return {};
        case Statement::CellKind::Integer:
            return QString::number(st.cellInt(i));
        case Statement::CellKind::Real:
            // Seventeen significant digits tell any two doubles apart, so different stored numbers
            // do not look alike in the message.
            return QString::number(st.cellReal(i), 'g', 17);
        case Statement::CellKind::Text: {
            std::string_view t = st.cellText(i);
            return QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size()));
        }
    }
    return {};
}

}  // namespace

DataError unreadableCell(const FieldDef& f, const Statement& st, int i) {
    return DataError(
        QStringLiteral(
            "'%1', lido do banco de dados, não é um valor válido para o campo '%2' (%3).")
            .arg(cellText(st, i), f.label(), typeName(f.type)));
}

bool appendTextAs(ColumnStore& col, FieldType type, std::string_view utf8) {
    try {
        col.append(
            type, Value::text(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()))));
    } catch (const DataError&) {
        // A failed conversion becomes false, which lets the caller name the field.
        return false;
    }
    return true;
}

}  // namespace morven
