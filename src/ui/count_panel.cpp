#include "count_panel.h"

#include <QLabel>

#include "dataset.h"

namespace morven {

QLabel* makeCountPanel(QWidget* parent, int minimumWidth, const QString& toolTip) {
    auto* panel = new QLabel(parent);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setAlignment(Qt::AlignCenter);
    panel->setMinimumWidth(minimumWidth);
    if (!toolTip.isEmpty()) panel->setToolTip(toolTip);
    return panel;
}

void showCount(QLabel* panel, const Dataset& list) {
    panel->setText(QString::number(list.isActive() ? list.recordCount() : 0));
}

}  // namespace morven
