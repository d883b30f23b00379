#pragma once

#include <QString>
#include <functional>

#include "modal_screen.h"

class QIcon;
class QLabel;
class QLayout;
class QPushButton;

namespace morven {

// A window the program is not entered without (the login, the first
// account): a fixed border without border icons, centred on its screen, the
// program's banner on top. It ends only by accept() or by ending the
// program; the close box, Alt+F4 and Esc do nothing.
class EntryWindow : public ModalScreen {
    Q_OBJECT

  public:
    // Ends the program (closes the main window); called after the window is
    // done with a rejected result.
    std::function<void()> endProgram;

  protected:
    explicit EntryWindow(QWidget* parent);

    // The banner "Image1" as wide as the window.
    QLabel* makeBanner(int width);
    // A push button of the window: Enter presses it when it has the focus.
    QPushButton* makeButton(const char* name, const QString& caption, const QIcon& icon,
                            int minimumWidth);
    // The banner above the window's body; the window fixed as wide as the
    // banner and as high as what it holds.
    void placeUnderBanner(QLabel* banner, QLayout* body, int width);
    // "Sair" ("BitBtn2"), which ends the program.
    QPushButton* makeQuitButton(int minimumWidth);
    // Done with a rejected result, then the program ends.
    void leaveProgram();

    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void reject() override;
    void done(int result) override;

  private:
    bool leaving_ = false;
};

// The picture at the top of the entry windows.
QPixmap loginBanner(int width);

}  // namespace morven
