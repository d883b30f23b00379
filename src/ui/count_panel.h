#pragma once

#include <QString>

class QLabel;
class QWidget;

namespace morven {

// The framed, centred counter a screen shows beside its list ("Panel1").
QLabel* makeCountPanel(QWidget* parent, int minimumWidth, const QString& toolTip = {});

}  // namespace morven
