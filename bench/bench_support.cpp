#include "bench_support.h"

#include <malloc.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>

#include "connection.h"

namespace morven::bench {

std::int64_t activityLines(Connection& connection) {
    return connection.scalar(QStringLiteral("Select count(*) From Atividade")).toInteger();
}

double timeOnce(const std::function<void()>& work) {
    auto start = std::chrono::steady_clock::now();
    work();
    std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    return elapsed.count();
}

double bestOf(const std::function<void()>& prepare, const std::function<void()>& work) {
    double best = std::numeric_limits<double>::max();
    for (int run = 0; run < kRuns; ++run) {
        if (prepare) prepare();
        best = std::min(best, timeOnce(work));
    }
    return best;
}

std::size_t residentBytes() {
    malloc_trim(0);
    std::ifstream statm("/proc/self/statm");
    std::size_t totalPages = 0, residentPages = 0;
    statm >> totalPages >> residentPages;
    return residentPages * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

std::size_t residentGrowthSince(std::size_t before) {
    const std::size_t now = residentBytes();
    return now > before ? now - before : 0;
}

void printSeconds(std::string_view name, double seconds) {
    std::printf("%.*s %.3f\n", static_cast<int>(name.size()), name.data(), seconds);
    std::fflush(stdout);
}

void printCount(std::string_view name, std::size_t value) {
    std::printf("%.*s %zu\n", static_cast<int>(name.size()), name.data(), value);
    std::fflush(stdout);
}

void printRatio(std::string_view name, double ratio) {
    std::printf("%.*s %.3f\n", static_cast<int>(name.size()), name.data(), ratio);
    std::fflush(stdout);
}

double percentile(std::vector<double> values, double fraction) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const auto rank =
        static_cast<std::size_t>(std::ceil(fraction * static_cast<double>(values.size())));
    return values[std::min(std::max<std::size_t>(rank, 1), values.size()) - 1];
}

void printMilliseconds(std::string_view name, double milliseconds) {
    std::printf("%.*s %.1f\n", static_cast<int>(name.size()), name.data(), milliseconds);
    std::fflush(stdout);
}

void printMegabytes(std::string_view name, std::size_t bytes) {
    std::printf("%.*s %.1f\n", static_cast<int>(name.size()), name.data(),
                static_cast<double>(bytes) / (1024.0 * 1024.0));
    std::fflush(stdout);
}

void waitForExposure(QWidget& window) {
    QElapsedTimer waited;
    waited.start();
    while (!(window.windowHandle() && window.windowHandle()->isExposed()) &&
           waited.elapsed() < 5000)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
}

}  // namespace morven::bench
