#pragma once

#include <QLineEdit>

namespace morven {

// A line edit whose typed text is checked when the box is left: text that is
// not acceptable (an invalid date, a number out of bounds) is refused with a
// message through the dialogs service, and the focus stays in the box.
// Leaving for a dialog, a popup or another window checks nothing; neither
// does a box that is hidden or disabled meanwhile.
class CheckedLineEdit : public QLineEdit {
    Q_OBJECT

  public:
    explicit CheckedLineEdit(QWidget* parent = nullptr);

    // The message for the text as it is now; empty when it is acceptable.
    virtual QString inputError() const = 0;
    // Shows the message of unacceptable text and puts the focus back here;
    // true when the text is acceptable.
    bool checkInput();

  protected:
    // The box was left with acceptable text (shows the value formatted).
    virtual void inputAccepted() {}
    void focusOutEvent(QFocusEvent* event) override;

  private:
    bool checking_ = false;
    // A box is taking the focus back after refusing its text.
    static bool reclaimingFocus_;
};

// Checks the input of the focused box, if it is a checked box: the screens'
// save buttons that take no focus call it before posting. True when there is
// nothing to refuse.
bool checkFocusedInput();

}  // namespace morven
