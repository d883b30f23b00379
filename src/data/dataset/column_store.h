#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "catalog.h"
#include "value.h"

namespace morven {

// Rows of a snapshot, column by column, in compact typed vectors: integers
// and flags in 32 bits, money and date-times in 64, reals as doubles, text as
// UTF-8 in one arena. A row is addressed by its storage index.
class ColumnStore {
  public:
    enum class Repr { Int32, Int64, Real, Text };
    static Repr reprOf(FieldType type);

    explicit ColumnStore(Repr repr) : repr_(repr) {}

    Repr repr() const { return repr_; }
    std::size_t size() const { return size_; }
    void reserve(std::size_t n);
    void clear();

    void appendNull();
    void appendInt(std::int64_t v);
    void appendReal(double v);
    void appendText(std::string_view utf8);

    bool isNull(std::size_t row) const { return (nulls_[row >> 6] >> (row & 63)) & 1; }
    std::int64_t intAt(std::size_t row) const {
        return repr_ == Repr::Int32 ? i32_[row] : i64_[row];
    }
    double realAt(std::size_t row) const { return f64_[row]; }
    std::string_view textAt(std::size_t row) const {
        return std::string_view(arena_.data() + textOff_[row], textLen_[row]);
    }

    void setNull(std::size_t row);
    void setInt(std::size_t row, std::int64_t v);
    void setReal(std::size_t row, double v);
    void setText(std::size_t row, std::string_view utf8);

    // Reads and writes a typed value of the given field type.
    Value get(std::size_t row, FieldType type) const;
    void set(std::size_t row, FieldType type, const Value& v);
    void append(FieldType type, const Value& v);

    // Puts the rows in the given order: row i becomes the former row order[i].
    void reorder(const std::vector<std::uint32_t>& order);

    std::size_t bytesHeld() const;

  private:
    void markNull(std::size_t row, bool null);
    void growNulls() {
        if ((size_ >> 6) >= nulls_.size()) nulls_.push_back(0);
    }

    Repr repr_;
    std::size_t size_ = 0;
    std::vector<std::uint64_t> nulls_;
    std::vector<std::int32_t> i32_;
    std::vector<std::int64_t> i64_;
    std::vector<double> f64_;
    std::vector<std::uint32_t> textOff_;
    std::vector<std::uint32_t> textLen_;
    std::string arena_;
};

}  // namespace morven
