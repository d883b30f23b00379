#include "installment_count.h"

#include <QLabel>

#include "count_panel.h"
#include "dataset.h"

namespace morven {

QLabel* makeInstallmentCount(QWidget* parent) {
    QLabel* panel = makeCountPanel(parent, 70, QStringLiteral("Quantidade de Registros"));
    panel->setFixedHeight(26);
    return panel;
}

void showCount(QLabel* panel, Dataset& list) {
    panel->setText(QString::number(list.isActive() ? list.recordCount() : 0));
}

}  // namespace morven
