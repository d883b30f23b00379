/*
 * Keeps one result column in the vector that its Repr selects, beside a bitmap with one null bit
 * per row. A completed append adds one entry to that vector (for text an offset and a length into
 * arena_) and counts it in size_, so the same storage row indexes them all. The setters for values
 * overwrite an existing row and clear its null bit. get, set and append translate between these
 * vectors and Value by FieldType, whose reprOf has to match the store's Repr.
 */
#include "column_store.h"

#include "data_error.h"

namespace morven {

ColumnStore::Repr ColumnStore::reprOf(FieldType type) {
    switch (type) {
        case FieldType::AutoInc:
        case FieldType::Integer:
        case FieldType::SmallInt:
        case FieldType::Byte:
        case FieldType::Boolean:
            return Repr::Int32;
        case FieldType::Money:
        case FieldType::DateTime:
            return Repr::Int64;
        case FieldType::Real:
            return Repr::Real;
        case FieldType::Text:
        case FieldType::Memo:
            return Repr::Text;
    }
    return Repr::Text;
}

void ColumnStore::reserve(std::size_t n) {
    // One word holds the null bits of 64 rows, rounded up: 65 rows need (65 + 63) / 64 = 2 words.
    nulls_.reserve((n + 63) / 64);
    switch (repr_) {
        case Repr::Int32:
            i32_.reserve(n);
            break;
        case Repr::Int64:
            i64_.reserve(n);
            break;
        case Repr::Real:
            f64_.reserve(n);
            break;
        case Repr::Text:
            // The arena is not reserved, since the number of rows does not tell how many bytes
            // their texts take.
            textOff_.reserve(n);
            textLen_.reserve(n);
            break;
    }
}

void ColumnStore::clear() {
    *this = ColumnStore(repr_);
}

// The high bits of the row choose the word and the low six the bit: row 70 is bit 6 of word 1.
void ColumnStore::markNull(std::size_t row, bool null) {
    std::uint64_t bit = std::uint64_t(1) << (row & 63);
    if (null)
        nulls_[row >> 6] |= bit;
    else
        nulls_[row >> 6] &= ~bit;
}

// A null row still gets a placeholder value, because the vectors are indexed by storage row and a
// skipped entry would shift the rows after it.
void ColumnStore::appendNull() {
    growNulls();
    switch (repr_) {
        case Repr::Int32:
            i32_.push_back(0);
            break;
        case Repr::Int64:
            i64_.push_back(0);
            break;
        case Repr::Real:
            f64_.push_back(0);
            break;
        case Repr::Text:
            textOff_.push_back(0);
            textLen_.push_back(0);
            break;
    }
    markNull(size_, true);
    ++size_;
}

void ColumnStore::appendInt(std::int64_t v) {
    // A new bitmap word starts at zero, so the row counts as not null without a call to markNull.
    // The other value appends rely on this too.
    growNulls();
    switch (repr_) {
        case Repr::Int32:
            // The cast does not check the range; appendCell turns away wider integers for these
            // columns before it calls here.
            i32_.push_back(static_cast<std::int32_t>(v));
            break;
        case Repr::Int64:
            i64_.push_back(v);
            break;
        case Repr::Real:
            f64_.push_back(static_cast<double>(v));
            break;
        case Repr::Text: {
            std::string s = std::to_string(v);
            textOff_.push_back(static_cast<std::uint32_t>(arena_.size()));
            textLen_.push_back(static_cast<std::uint32_t>(s.size()));
            arena_.append(s);
            break;
        }
    }
    ++size_;
}

void ColumnStore::appendReal(double v) {
    growNulls();
    switch (repr_) {
        case Repr::Real:
            f64_.push_back(v);
            break;
        case Repr::Int32:
            i32_.push_back(static_cast<std::int32_t>(v));
            break;
        case Repr::Int64:
            i64_.push_back(static_cast<std::int64_t>(v));
            break;
        case Repr::Text: {
            std::string s = std::to_string(v);
            textOff_.push_back(static_cast<std::uint32_t>(arena_.size()));
            textLen_.push_back(static_cast<std::uint32_t>(s.size()));
            arena_.append(s);
            break;
        }
    }
    ++size_;
}

void ColumnStore::appendText(std::string_view utf8) {
    growNulls();
    if (repr_ != Repr::Text) throw DataError(QStringLiteral("Texto em coluna não textual."));
    // Offsets and lengths are 32 bits wide, which limits the arena. The check comes before the
    // pushes, so a refused text leaves no half-added row.
    if (arena_.size() + utf8.size() > 0xFFFFFFFFu)
        throw DataError(QStringLiteral("Dados demais para manter em memória."));
    textOff_.push_back(static_cast<std::uint32_t>(arena_.size()));
    textLen_.push_back(static_cast<std::uint32_t>(utf8.size()));
    arena_.append(utf8);
    ++size_;
}

void ColumnStore::setNull(std::size_t row) {
    // The old value stays underneath; readers have to ask isNull first.
    markNull(row, true);
}

void ColumnStore::setInt(std::size_t row, std::int64_t v) {
    if (repr_ == Repr::Int32)
        i32_[row] = static_cast<std::int32_t>(v);
    else if (repr_ == Repr::Int64)
        i64_[row] = v;
    else
        f64_[row] = static_cast<double>(v);
    markNull(row, false);
}

void ColumnStore::setReal(std::size_t row, double v) {
    f64_[row] = v;
    markNull(row, false);
}

void ColumnStore::setText(std::size_t row, std::string_view utf8) {
    // Old text stays in the arena until the snapshot is reloaded.
    if (arena_.size() + utf8.size() > 0xFFFFFFFFu)
        throw DataError(QStringLiteral("Dados demais para manter em memória."));
    textOff_[row] = static_cast<std::uint32_t>(arena_.size());
    textLen_[row] = static_cast<std::uint32_t>(utf8.size());
    // Appending may move the arena, so a view obtained earlier from textAt must not be used after
    // this.
    arena_.append(utf8);
    markNull(row, false);
}

Value ColumnStore::get(std::size_t row, FieldType type) const {
    if (isNull(row)) return {};
    switch (type) {
        case FieldType::AutoInc:
        case FieldType::Integer:
        case FieldType::SmallInt:
        case FieldType::Byte:
            return Value::integer(intAt(row));
        case FieldType::Boolean:
            return Value::boolean(intAt(row) != 0);
        case FieldType::Money:
            return Value::money(Money::fromUnits(intAt(row)));
        case FieldType::DateTime:
            return Value::ticks(intAt(row));
        case FieldType::Real:
            return Value::real(realAt(row));
        case FieldType::Text:
        case FieldType::Memo: {
            auto t = textAt(row);
            return Value::text(QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size())));
        }
    }
    return {};
}

void ColumnStore::set(std::size_t row, FieldType type, const Value& v) {
    if (v.isNull()) {
        setNull(row);
        return;
    }
    // The value is converted before the setter runs, so a conversion that throws leaves the row as
    // it was.
    switch (type) {
        case FieldType::AutoInc:
        case FieldType::Integer:
        case FieldType::SmallInt:
        case FieldType::Byte:
            setInt(row, v.toInteger());
            break;
        case FieldType::Boolean:
            setInt(row, v.toBoolean() ? 1 : 0);
            break;
        case FieldType::Money:
            setInt(row, v.toMoney().units());
            break;
        case FieldType::DateTime:
            setInt(row, v.toTicks());
            break;
        case FieldType::Real:
            setReal(row, static_cast<double>(v.toNumber()));
            break;
        case FieldType::Text:
        case FieldType::Memo: {
            // The byte array has to live until setText has copied it into the arena, because the
            // view only points into it.
            QByteArray u = v.toText().toUtf8();
            setText(row, std::string_view(u.constData(), static_cast<size_t>(u.size())));
            break;
        }
    }
}

void ColumnStore::append(FieldType type, const Value& v) {
    // Adds a null row first and then overwrites it, so that set remains the one place that
    // converts a Value for storage.
    appendNull();
    if (!v.isNull()) set(size_ - 1, type, v);
}

namespace {

template <class T>
void reorderValues(std::vector<T>& values, const std::vector<std::uint32_t>& order) {
    std::vector<T> out;
    out.reserve(values.size());
    for (std::uint32_t from : order) out.push_back(values[from]);
    values.swap(out);
}

}  // namespace

// The order must name every row from 0 to size_ - 1 exactly once, as size_ is not adjusted. With
// order {2, 0, 1} the values 10, 20, 30 become 30, 10, 20.
void ColumnStore::reorder(const std::vector<std::uint32_t>& order) {
    std::vector<std::uint64_t> nulls((size_ + 63) / 64);
    for (std::size_t row = 0; row < order.size(); ++row)
        if (isNull(order[row])) nulls[row >> 6] |= std::uint64_t(1) << (row & 63);
    // Swapped after the loop, because isNull reads the old bitmap until then.
    nulls_.swap(nulls);
    switch (repr_) {
        case Repr::Int32:
            reorderValues(i32_, order);
            break;
        case Repr::Int64:
            reorderValues(i64_, order);
            break;
        case Repr::Real:
            reorderValues(f64_, order);
            break;
        case Repr::Text:
            // The texts stay where they are in the arena.
            reorderValues(textOff_, order);
            reorderValues(textLen_, order);
            break;
    }
}

std::size_t ColumnStore::bytesHeld() const {
    // Counts capacity rather than size, so room reserved but not yet filled is included.
    return nulls_.capacity() * 8 + i32_.capacity() * 4 + i64_.capacity() * 8 + f64_.capacity() * 8 +
           textOff_.capacity() * 4 + textLen_.capacity() * 4 + arena_.capacity();
}

}  // namespace morven
