#pragma once

class QFocusEvent;
class QWidget;

namespace morven {

// Whether a focus event on a box is a real entry into it or a real exit from
// it, the one rule of every screen's Enter and Exit handlers and of the
// checked boxes: the focus going to a message box or another window and
// coming back, to the box's own drop-down list or into a part of the box,
// or to the menu bar, is neither; nor is a change while the box or its
// screen is hidden, disabled (busy) or closing.
bool focusReallyMoves(const QWidget* box, const QFocusEvent* event);

// Marks a window as closing: its boxes' focus changes from then on are no
// entries or exits (the screen's lists may be closed already).
void markClosing(QWidget* window);

}  // namespace morven
