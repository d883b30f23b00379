#pragma once

#include <cmath>
#include <cstdint>
#include <string_view>

#include "catalog.h"
#include "column_store.h"
#include "connection.h"
#include "data_error.h"
#include "dates.h"
#include "field_def.h"
#include "money.h"

namespace morven {

// The error of a cell that cannot be read as its field's type; it names the
// field and shows the cell.
DataError unreadableCell(const FieldDef& f, const Statement& st, int i);

// A text cell of a column that is not a text (a number or a flag written as
// text); false when it is none.
bool appendTextAs(ColumnStore& col, FieldType type, std::string_view utf8);

// Appends cell i of the statement's row to col as a value of a field of this
// type; false when the cell holds nothing that type can hold.
inline bool appendCell(ColumnStore& col, FieldType type, const Statement& st, int i) {
    switch (st.cellKind(i)) {
        case Statement::CellKind::Null:
            col.appendNull();
            return true;
        case Statement::CellKind::Integer: {
            const std::int64_t v = st.cellInt(i);
            if (type == FieldType::DateTime) return false;
            if (static_cast<std::int32_t>(v) == v) [[likely]] {
                col.appendInt(type == FieldType::Boolean ? v != 0 : v);
                return true;
            }
            // Wider than 32 bits: a flag is yes; the narrow columns refuse it.
            if (type == FieldType::Boolean) {
                col.appendInt(1);
                return true;
            }
            if (ColumnStore::reprOf(type) == ColumnStore::Repr::Int32) return false;
            col.appendInt(v);
            return true;
        }
        case Statement::CellKind::Real: {
            const double v = st.cellReal(i);
            switch (type) {
                case FieldType::Money:  // stored in 1/10000 units
                    col.appendInt(Money::fromDouble(v / Money::kScale).units());
                    return true;
                case FieldType::DateTime:
                    return false;
                case FieldType::Boolean:
                    col.appendInt(v != 0 ? 1 : 0);
                    return true;
                case FieldType::Real:
                case FieldType::Text:
                case FieldType::Memo:
                    col.appendReal(v);
                    return true;
                default:  // integers: whole numbers in range only
                    if (v != std::trunc(v) || v < INT32_MIN || v > INT32_MAX) return false;
                    col.appendInt(static_cast<std::int64_t>(v));
                    return true;
            }
        }
        case Statement::CellKind::Text: {
            std::string_view t = st.cellText(i);
            if (type == FieldType::Text || type == FieldType::Memo) {
                col.appendText(t);
                return true;
            }
            if (type == FieldType::DateTime) {
                std::int64_t ticks;
                if (!Dates::parseStorage(t.data(), static_cast<int>(t.size()), ticks)) return false;
                col.appendInt(ticks);
                return true;
            }
            return appendTextAs(col, type, t);
        }
    }
    return false;
}

}  // namespace morven
