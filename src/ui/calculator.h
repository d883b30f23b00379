#pragma once

#include <QString>

namespace morven {

class Settings;

// The first of the usual Linux calculators found on the PATH; empty when none.
QString defaultCalculator();
// The calculator of the installation: the setting Tools/Calculator, or the
// default one; empty when none exists.
QString calculatorCommand(const Settings& settings);
// Starts the calculator in a window of its own; nothing happens when the
// installation has none.
void startCalculator(const Settings& settings);

}  // namespace morven
