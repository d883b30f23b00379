#pragma once

#include <QDialog>

class QKeyEvent;

namespace morven {

class ScreenKeys;

// A screen shown modally (users, backup, credits, activity types): the
// keyboard rules of every screen, created, shown and destroyed by its caller.
class ModalScreen : public QDialog {
    Q_OBJECT

  public:
    explicit ModalScreen(QWidget* parent = nullptr);
    ScreenKeys& keys() const { return *keys_; }

  protected:
    virtual bool previewKey(QKeyEvent*) { return false; }
    virtual void FormClose() {}
    void done(int result) override;

  private:
    ScreenKeys* keys_ = nullptr;
    bool closed_ = false;
};

}  // namespace morven
