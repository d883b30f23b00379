#pragma once

class QWidget;

namespace morven {

class Command;
struct CommandResult;

// How a screen shows a command's refusal: an information box (the default)
// or a plain message box.
enum class RefusalBox { Information, Message };

// Runs a command for a screen and shows what the user must read through the
// dialogs service: a refusal in the given box, a failure in an error box with
// the engine's text. Returns the result (true in done() when the work is stored).
[[nodiscard]] CommandResult runCommand(QWidget* owner, Command& command,
                                       RefusalBox refusalBox = RefusalBox::Information);

}  // namespace morven
