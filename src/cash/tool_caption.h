#pragma once

#include <QString>

class QToolButton;

namespace morven {

// Shows a tool button's caption beside its icon, the button as wide as both.
void showCaption(QToolButton* button, const QString& caption);

}  // namespace morven
