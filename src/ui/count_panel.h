#pragma once

#include <QString>

class QLabel;
class QWidget;

namespace morven {

class Dataset;

// The framed, centred counter a screen shows beside its list ("Panel1").
QLabel* makeCountPanel(QWidget* parent, int minimumWidth, const QString& toolTip = {});
// Shows on a counter how many rows a list holds (0 while it is closed).
void showCount(QLabel* panel, const Dataset& list);

}  // namespace morven
