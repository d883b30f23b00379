#pragma once

#include <QDialog>

namespace morven {

// The credits window: one picture of the program's credits, a fixed single
// border with only the system menu, no other controls.
class TFTrelvan : public QDialog {
    Q_OBJECT

  public:
    explicit TFTrelvan(QWidget* parent = nullptr);
    static QImage creditsPicture();
};

}  // namespace morven
