#pragma once

class QWidget;

namespace morven {

class Dataset;

// Ctrl+Delete in an installment grid: deletes the current row after an
// OK/Cancel confirmation; a row being edited is not deleted.
void deleteCurrentInstallment(QWidget* screen, Dataset& installments);

}  // namespace morven
