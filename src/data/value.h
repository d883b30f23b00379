#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <cstdint>

#include "money.h"

namespace morven {

// A typed value that passes between fields, parameters, filters and locate.
class Value {
  public:
    enum class Kind { Null, Integer, Real, Money, DateTime, Boolean, Text };

    Value() = default;
    static Value integer(std::int64_t v) { return Value(Kind::Integer, v); }
    static Value real(double v);
    static Value money(Money v) { return Value(Kind::Money, v.units()); }
    static Value dateTime(const QDateTime& v);
    static Value ticks(std::int64_t ticks) { return Value(Kind::DateTime, ticks); }
    static Value boolean(bool v) { return Value(Kind::Boolean, v ? 1 : 0); }
    static Value text(const QString& v);
    static Value fromVariant(const QVariant& v);

    Kind kind() const { return kind_; }
    bool isNull() const { return kind_ == Kind::Null; }
    bool isNumeric() const {
        return kind_ == Kind::Integer || kind_ == Kind::Real || kind_ == Kind::Money ||
               kind_ == Kind::Boolean;
    }

    // Conversions follow the rules of a field read: null reads 0, "", false.
    std::int64_t toInteger() const;  // throws DataError when a text is not a number
    long double toNumber() const;    // throws DataError when a text is not a number
    Money toMoney() const;
    bool toBoolean() const;
    QDateTime toDateTime() const;  // throws DataError when a text is not a date
    std::int64_t toTicks() const;
    QString toText() const;  // plain text: "12.5", "2024-03-05 00:00:00", "True"
    QVariant toVariant() const;

    std::int64_t rawInt() const { return i_; }
    double rawReal() const { return d_; }
    const QString& rawText() const { return s_; }

    // Equality as the database sees it: numbers by value, text by the pt-BR
    // collation (case-insensitive), null equal only to null.
    bool sameAs(const Value& other) const;

  private:
    Value(Kind k, std::int64_t i) : kind_(k), i_(i) {}
    Kind kind_ = Kind::Null;
    std::int64_t i_ = 0;
    double d_ = 0;
    QString s_;
};

// Three-way comparison used by filters, sort and locate; null sorts first.
int compareValues(const Value& a, const Value& b);

}  // namespace morven
