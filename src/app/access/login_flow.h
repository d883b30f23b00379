#pragma once

#include <functional>

class QWidget;

namespace morven {

class PasswordHash;
class TTab;

// The login of the main window: the first administrator account when there
// is no account yet, the login window otherwise. Returns true when the user
// may work; otherwise endProgram has been called (by "Sair", the fourth OK,
// or a database that cannot be read).
bool runLogin(TTab& tab, const PasswordHash& hasher, QWidget* parent,
              const std::function<void()>& endProgram);

}  // namespace morven
