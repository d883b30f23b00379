#pragma once

#include <QDate>
#include <cstdint>
#include <vector>

#include "value.h"

namespace morven::bench {

// The days of the generated history: ten years ending on the shop's today.
// Day 0 is the first day; the last day is today. The shop opens Monday to
// Saturday, except on New Year's Day and Christmas.
class Calendar {
  public:
    explicit Calendar(const QDate& lastDay);

    int days() const { return days_; }
    int lastDay() const { return days_ - 1; }
    QDate date(int day) const { return first_.addDays(day); }
    int dayOf(const QDate& date) const { return static_cast<int>(first_.daysTo(date)); }
    bool isOpen(int day) const;
    // The first open day from day on (may lie after the last day).
    int openDayFrom(int day) const;

    // The date alone, as the screens write "today" (midnight).
    Value midnight(int day) const { return Value::ticks(firstTicks_ + std::int64_t{day} * 86400); }
    // A moment of the day, minutes after midnight.
    Value moment(int day, int minutes) const {
        return Value::ticks(firstTicks_ + std::int64_t{day} * 86400 + std::int64_t{minutes} * 60);
    }

    // Prices of the day against today's: about 6 % a year lower going back.
    double priceLevel(int day) const;
    // How busy the shop is on a day: it grows over the years, is busier
    // towards Christmas, quieter on Saturdays, and 0 when it is closed.
    double activity(int day) const;
    // Spreads a number of events over the open days by their activity, always
    // the same way; the counts add up to total exactly.
    std::vector<int> spread(std::int64_t total) const;

  private:
    QDate first_;
    int days_;
    std::int64_t firstTicks_;
};

}  // namespace morven::bench
