#pragma once

#include "child_screen.h"

class QLabel;
class QListWidget;

namespace morven {

class TTab;

// The check of the sealed cash closings: lists every closing whose record or
// confirmed rows were changed or removed after it was made, the seals and
// closings missing, the rows confirmed outside a closing, and a chain shorter
// than, or different from, what this workstation recorded (closing_anchor.h).
class TFCaixaVerif : public ChildScreen {
    Q_OBJECT

  public:
    explicit TFCaixaVerif(TTab& tab, QWidget* parent = nullptr);

  public slots:
    // Recomputes the chain and shows the closings that do not match.
    void ToolButton1Click();

  private:
    TTab& tab_;
    QListWidget* list_ = nullptr;
    QLabel* summary_ = nullptr;
};

}  // namespace morven
