#pragma once

#include <functional>

class QWidget;

namespace morven {

// Calls a handler each time the focus really leaves a box (the Exit event of
// the screens): a box left for a message box, another window or its own
// drop-down list is not left. The box has written what was typed by then.
void onExit(QWidget* box, std::function<void()> handler);
// Calls a handler each time the focus enters a box (the Enter event).
void onEnter(QWidget* box, std::function<void()> handler);
// Calls a handler when the left mouse button is pressed on a widget, before
// the widget handles the click.
void onPress(QWidget* widget, std::function<void()> handler);

}  // namespace morven
