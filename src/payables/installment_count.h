#pragma once

class QLabel;
class QWidget;

namespace morven {

class Dataset;

// The panel "Panel1" of the payables screens that shows how many rows a
// list holds ("Quantidade de Registros"), and its text for a list (0 when
// the list is closed).
QLabel* makeInstallmentCount(QWidget* parent);
void showCount(QLabel* panel, Dataset& list);

}  // namespace morven
