#pragma once

#include <QWidget>

class QKeyEvent;
class QMdiSubWindow;

namespace morven {

class ScreenKeys;

// A screen shown as a child window of the main window. It follows the
// keyboard rules of every screen (Esc closes, Enter moves on) and, when it
// closes, runs FormClose (its own datasets, the shared tables it refreshes)
// and is freed, which empties its registry entry.
class ChildScreen : public QWidget {
    Q_OBJECT

  public:
    explicit ChildScreen(QWidget* parent = nullptr);
    ~ChildScreen() override;

    // Fixed size (single border, minimize box, no maximize) unless resizable.
    void setResizable(bool on) { resizable_ = on; }
    bool isResizable() const { return resizable_; }
    ScreenKeys& keys() const { return *keys_; }

    // The MDI frame hosting the screen, if any.
    QMdiSubWindow* subWindow() const;
    // Closes the screen (its frame when hosted).
    void closeScreen();

  signals:
    void closing();

  protected:
    // The screen's own keys, seen before its controls; true when handled.
    virtual bool previewKey(QKeyEvent*) { return false; }
    // The close handler: the screen's own datasets and shared refreshes.
    virtual void FormClose() {}
    void closeEvent(QCloseEvent* event) override;

  private:
    ScreenKeys* keys_ = nullptr;
    bool resizable_ = false;
    bool closed_ = false;
};

}  // namespace morven
