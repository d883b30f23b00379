#pragma once

#include <QIcon>
#include <QString>
#include <QStyle>

namespace morven {

// Icons of the screens' buttons, made once and shared by every screen:
// otherwise each opening reads and draws the same pictures again.

// The icon theme's icon of that name, or the program's own (:/icons/<name>.svg).
QIcon themedIcon(const QString& name);
// The style's standard icon, as the widget's style draws it.
QIcon standardIcon(QStyle::StandardPixmap which, const QWidget* widget);

}  // namespace morven
