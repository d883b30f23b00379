#pragma once

#include "count_panel.h"

class QLabel;
class QWidget;

namespace morven {

// The count panel "Panel1" of the payables screens ("Quantidade de
// Registros"); showCount (count_panel.h) shows how many rows their list holds.
QLabel* makeInstallmentCount(QWidget* parent);

}  // namespace morven
