#pragma once

#include <QString>

class QToolButton;
class QWidget;

namespace morven {

// A tool button of the screens' tool bars: a 24×24 icon of the icon set (by
// its file name), a hint, the hand cursor.
QToolButton* makeToolButton(QWidget* parent, const QString& name, const QString& hint,
                            const QString& icon);

}  // namespace morven
