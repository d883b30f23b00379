#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

class QKeyEvent;
class QWidget;

namespace morven {

// The keyboard rules every screen follows, seen before its controls see the
// key (whichever control has the focus):
//  - while a popup is open (a drop-down list, a calendar, a completer, a
//    menu) every key is the popup's: Esc closes only the popup;
//  - the screen's own keys first (previewKey);
//  - Esc closes the screen, unless switched off (login, credits);
//  - Enter moves to the next control as Tab does and is dropped, unless
//    switched off for the screen; a focused button is still pressed by
//    Enter, and a control that keeps its Enter (setKeepsEnter: a search box,
//    or with the property "enterIsNewline" the multi-line notes box of a
//    screen that asks for it) gets it.
class ScreenKeys : public QObject {
    Q_OBJECT

  public:
    using PreviewFn = std::function<bool(QKeyEvent*)>;

    ScreenKeys(QWidget* screen, PreviewFn preview, std::function<void()> close);
    ~ScreenKeys() override;

    void setEscCloses(bool on) { escCloses_ = on; }
    void setEnterMovesFocus(bool on) { enterMovesFocus_ = on; }
    bool escCloses() const { return escCloses_; }
    bool enterMovesFocus() const { return enterMovesFocus_; }

    // Marks a control whose Enter starts a new line (no move to the next control).
    static void setEnterIsNewline(QWidget* control, bool on = true);
    // Marks a control that handles Enter itself (no move to the next control).
    static void setKeepsEnter(QWidget* control, bool on = true);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool handle(QKeyEvent* key, QWidget* target);
    void focusNext(QWidget* from);

    QPointer<QWidget> screen_;
    PreviewFn preview_;
    std::function<void()> close_;
    bool escCloses_ = true;
    bool enterMovesFocus_ = true;
    bool popupEsc_ = false;  // the Esc being pressed is a popup's
};

}  // namespace morven
