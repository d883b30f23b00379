#include "password_box.h"

namespace morven {

PasswordBox::PasswordBox(QWidget* parent) : QLineEdit(parent) {
    setEchoMode(QLineEdit::Password);
    // 35 is "#".
    setStyleSheet(QStringLiteral("lineedit-password-character: 35;"));
    setContextMenuPolicy(Qt::NoContextMenu);
    setMaxLength(128);
}

}  // namespace morven
