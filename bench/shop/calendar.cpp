/*
 * Maps day numbers to dates and gives each day the weights that shape the generated history.
 * isOpen decides which days count, activity turns a day into a relative weight, and spread divides
 * a yearly-growing flow of events by those weights. There is no random draw here, so the same last
 * day gives the same result.
 */
#include "calendar.h"

#include <cmath>

#include "dates.h"

namespace morven::bench {

// A last day of 2025-06-30 gives 2015-07-01 as day 0 and 3653 days, both ends counted.
Calendar::Calendar(const QDate& lastDay)
    : first_(lastDay.addYears(-10).addDays(1)),
      days_(static_cast<int>(first_.daysTo(lastDay)) + 1),
      firstTicks_(Dates::toTicks(Dates::make(first_))) {}

bool Calendar::isOpen(int day) const {
    const QDate d = date(day);
    if (d.dayOfWeek() == Qt::Sunday) return false;
    if (d.month() == 1 && d.day() == 1) return false;
    return !(d.month() == 12 && d.day() == 25);
}

int Calendar::openDayFrom(int day) const {
    while (!isOpen(day)) ++day;
    return day;
}

double Calendar::priceLevel(int day) const {
    return std::pow(1.06, -(lastDay() - day) / 365.25);
}

double Calendar::activity(int day) const {
    if (!isOpen(day)) return 0;
    static const double kMonth[] = {0.85, 0.85, 0.95, 1.0,  1.0, 0.95,
                                    0.95, 1.0,  1.0,  1.05, 1.1, 1.3};
    const QDate d = date(day);
    // Rises from 0.6 on day 0 to 1.4 on the last day; the max avoids a division by zero.
    const double growth = 0.6 + 0.8 * day / std::max(1, lastDay());
    const double saturday = d.dayOfWeek() == Qt::Saturday ? 0.55 : 1.0;
    return growth * kMonth[d.month() - 1] * saturday;
}

std::vector<int> Calendar::spread(std::int64_t total) const {
    std::vector<double> cumulative(static_cast<std::size_t>(days_));
    double sum = 0;
    for (int day = 0; day < days_; ++day)
        cumulative[static_cast<std::size_t>(day)] = sum += activity(day);
    std::vector<int> counts(static_cast<std::size_t>(days_));
    std::int64_t given = 0;
    // Rounds the running total instead of each day, so no event is lost. Ten events over three
    // equal days reach 3, 7 and 10, which gives 3, 4 and 3.
    for (int day = 0; day < days_; ++day) {
        const auto upTo = static_cast<std::int64_t>(std::llround(
            static_cast<double>(total) * cumulative[static_cast<std::size_t>(day)] / sum));
        counts[static_cast<std::size_t>(day)] = static_cast<int>(upTo - given);
        given = upTo;
    }
    return counts;
}

}  // namespace morven::bench
