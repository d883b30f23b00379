#include "installment_count.h"

#include <QLabel>

namespace morven {

QLabel* makeInstallmentCount(QWidget* parent) {
    QLabel* panel = makeCountPanel(parent, 70, QStringLiteral("Quantidade de Registros"));
    panel->setFixedHeight(26);
    return panel;
}

}  // namespace morven
