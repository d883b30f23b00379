#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

class QWidget;

namespace morven {
class Connection;
}

namespace morven::bench {

// Every timed figure is the best (minimum) of this many runs: the least
// disturbed run is the closest to the cost of the work itself.
constexpr int kRuns = 3;

// Seconds taken by one call of work.
double timeOnce(const std::function<void()>& work);
// Best of kRuns: prepare runs untimed before each run, work is timed.
double bestOf(const std::function<void()>& prepare, const std::function<void()>& work);

// Resident memory of this process, after handing freed heap pages back to the
// system so that a later difference counts only what is really held.
std::size_t residentBytes();
// Resident memory gained since a residentBytes() reading; 0 when it shrank.
std::size_t residentGrowthSince(std::size_t before);

// The value below which this fraction of values lies (0.5: the median; 0.95:
// the 95th percentile), nearest rank; 0 for no values.
double percentile(std::vector<double> values, double fraction);

// The lines of the activity log, where each command writes one with its work.
std::int64_t activityLines(Connection& connection);

// Runs the event loop until the window is shown on the screen (at most 5 s).
void waitForExposure(QWidget& window);

void printSeconds(std::string_view name, double seconds);
void printCount(std::string_view name, std::size_t value);
void printRatio(std::string_view name, double ratio);
void printMilliseconds(std::string_view name, double milliseconds);  // one decimal
void printMegabytes(std::string_view name, std::size_t bytes);       // one decimal

}  // namespace morven::bench
