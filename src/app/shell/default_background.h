#pragma once

#include <QIcon>
#include <QImage>

namespace morven {

// The built-in background picture of the main window, drawn for this
// program: a calm blue gradient with the program's name.
QImage defaultBackground(const QSize& size = QSize(1600, 1000));

// The program's window icon: an "M" on the background's blue.
QIcon programIcon();

}  // namespace morven
