#include "access_tools.h"

namespace morven {

void installAccessTools(TFMenu&, TTab&, Settings&) {
    // The login, user accounts and backup windows are not built yet: their
    // entries stay disabled and the main window opens without a login.
}

}  // namespace morven
