#pragma once

#include <array>

class QGridLayout;

namespace morven {

class DBLookupComboBox;
class FormBuilder;

// The three account drop-downs of an installment's form, each after its
// "Conta n +" label ("Label16" to "Label18", which opens the chart of
// accounts), on three rows of the grid from the first given, spanning the
// columns 1 to 3.
void placeAccountRows(FormBuilder& form, QGridLayout* grid, int firstRow,
                      const std::array<DBLookupComboBox*, 3>& boxes);

}  // namespace morven
