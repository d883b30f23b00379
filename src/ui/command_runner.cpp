#include "command_runner.h"

#include "command.h"
#include "dialogs.h"

namespace morven {

CommandResult runCommand(QWidget* owner, Command& command, RefusalBox refusalBox) {
    CommandResult result = command.execute();
    Dialogs& dialogs = Dialogs::instance();
    switch (result.outcome) {
        case CommandResult::Outcome::Refused:
            if (refusalBox == RefusalBox::Message)
                dialogs.message(owner, result.message);
            else
                dialogs.information(owner, result.message);
            break;
        case CommandResult::Outcome::Failed:
            dialogs.error(owner, result.message);
            break;
        case CommandResult::Outcome::Done:
            break;
    }
    return result;
}

}  // namespace morven
