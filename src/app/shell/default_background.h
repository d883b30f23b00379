#pragma once

#include <QImage>

namespace morven {

// The built-in background picture of the main window, drawn for this
// program: a calm blue gradient with the program's name.
QImage defaultBackground(const QSize& size = QSize(1600, 1000));

}  // namespace morven
