#pragma once

#include <QString>
#include <cstdint>
#include <optional>

namespace morven {

// Fixed-point money: four decimal places, held as a count of 1/10000 units.
// Every conversion from floating point rounds once, to nearest, halves to even,
// computed in long double.
class Money {
  public:
    static constexpr std::int64_t kScale = 10000;

    constexpr Money() = default;
    static constexpr Money fromUnits(std::int64_t units) {
        Money m;
        m.units_ = units;
        return m;
    }
    static Money fromDouble(long double value);              // throws DataError when out of range
    static std::optional<Money> parse(const QString& text);  // "1.234,56", "1234.56", "12,5"

    constexpr std::int64_t units() const { return units_; }
    long double toLongDouble() const { return static_cast<long double>(units_) / kScale; }
    double toDouble() const { return static_cast<double>(toLongDouble()); }

    // Plain decimal text with a dot and no grouping ("-1234.5600" trimmed to "-1234.56").
    QString toPlainString() const;
    // pt-BR display with the ",0.00" format: "1.234,56".
    QString toDisplayString() const;

    friend constexpr bool operator==(Money a, Money b) { return a.units_ == b.units_; }
    friend constexpr auto operator<=>(Money a, Money b) { return a.units_ <=> b.units_; }
    friend Money operator+(Money a, Money b);
    friend Money operator-(Money a, Money b);
    Money& operator+=(Money other) { return *this = *this + other; }
    Money& operator-=(Money other) { return *this = *this - other; }
    // Product with a quantity or a rate: computed in long double, rounded once.
    Money times(long double factor) const { return fromDouble(toLongDouble() * factor); }

    // What a customer pays and the cash book holds is in centavos.
    static constexpr std::int64_t kCentavo = kScale / 100;
    // An amount worked out from others (a price from a cost, a price times a
    // quantity), to the centavo: computed in long double and rounded once,
    // halves to even (0,125 gives 0,12, 0,135 gives 0,14, -0,125 gives
    // -0,12). Throws DataError when out of range.
    static Money centavosOf(long double value);
    // To the centavo as the amount is shown (",0.00", halves away from zero:
    // 0,125 shows 0,13): an amount someone has read, taken as read.
    Money asShown() const;

  private:
    std::int64_t units_ = 0;
};

// A number as people type it in Brazil, split into its digits: the comma is
// the decimal separator and dots group thousands; without a comma, a dot is
// the decimal point unless it looks like grouping ("12.5", but "1.234" is a
// thousand). "R$" and spaces are ignored. Nothing when the text has other
// characters or no digits.
struct DecimalText {
    bool negative = false;
    QString integer;   // digits before the separator (may be empty)
    QString fraction;  // digits after it (may be empty)
};
std::optional<DecimalText> splitDecimalText(const QString& input);

// Rounds a long double to four decimal places, halves to even (the money rule).
long double roundMoney(long double value);

}  // namespace morven
