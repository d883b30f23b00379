#pragma once

#include <QString>
#include <QStringList>

namespace morven::bench {

// Several workstations concluding orders at the same time on the same
// products, each a process of its own with its own connection. The data
// folder is written to: it must be a copy. Prints the orders concluded per
// second, the median and p95 of one conclusion, and whether the products'
// stock ended exactly at its start less the quantities concluded.
void measureWorkstations(const QString& dir, int stations, int ordersEach);

// The first argument that makes morven_bench a workstation of that run.
inline constexpr const char* kWorkstationArgument = "--workstation";
// One workstation (a child process): arguments after kWorkstationArgument
// are the data folder, its number, the orders to conclude and the products'
// keys separated by commas. Prepares its orders, says "ready", waits for a
// line on its input, then concludes them one by one. Returns the exit code.
int runWorkstation(const QStringList& arguments);

}  // namespace morven::bench
