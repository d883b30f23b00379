#pragma once

#include <QLineEdit>

namespace morven {

// A password entry: every character shown as "#", nothing copied out of it.
class PasswordBox : public QLineEdit {
    Q_OBJECT

  public:
    explicit PasswordBox(QWidget* parent = nullptr);
};

}  // namespace morven
