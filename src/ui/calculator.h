#pragma once

#include <QString>

class QWidget;

namespace morven {

class Settings;

// The first of the usual Linux calculators found on the PATH; empty when none.
QString defaultCalculator();
// The calculator of the installation: the setting Tools/Calculator, or the
// default one; empty when none exists.
QString calculatorCommand(const Settings& settings);
// What the user is told when there is no calculator, or it does not start.
QString noCalculatorText();
QString calculatorFailedText(const QString& command);
// Starts the calculator in a window of its own; without one, or when it
// cannot start, says so through the dialogs service.
void startCalculator(const Settings& settings, QWidget* parent);

}  // namespace morven
