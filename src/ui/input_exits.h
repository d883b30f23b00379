#pragma once

#include <functional>

class QWidget;

namespace morven {

// The Enter and Exit events of a screen's boxes, a key pressed in a control
// and a click on a label: the one way a screen hooks them. Entries and
// exits follow one rule (focusReallyMoves): a box left for a message box,
// another window or its own drop-down list is not left. The box has
// finished its own handling of the focus change (written what was typed)
// when the handler runs.
void onEnter(QWidget* box, std::function<void()> handler);
void onExit(QWidget* box, std::function<void()> handler);
// A key pressed in the widget, before the widget handles it: the handler
// takes it (the widget never sees it) when it returns true.
void onKey(QWidget* widget, int key, std::function<bool()> handler);
// A search box: Enter (either key) runs its search and the focus stays in
// the box, instead of moving on to the next control (which may be the
// list, whose entry clears the boxes).
void onSearch(QWidget* box, std::function<void()> search);
// The left mouse button pressed on a widget, before the widget handles it.
void onPress(QWidget* widget, std::function<void()> handler);
// The left mouse button released on a widget (a click on a label).
void onClick(QWidget* widget, std::function<void()> handler);

}  // namespace morven
