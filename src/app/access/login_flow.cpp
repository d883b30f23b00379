#include "login_flow.h"

#include "data_error.h"
#include "dialogs.h"
#include "tab.h"
#include "tf_longin_inicio.h"
#include "tf_primeiro_acesso.h"

namespace morven {

namespace {

template <class Window>
bool runWindow(Window& window, const std::function<void()>& endProgram) {
    window.endProgram = endProgram;
    return window.exec() == QDialog::Accepted;
}

}  // namespace

bool runLogin(TTab& tab, const PasswordHash& hasher, QWidget* parent,
              const std::function<void()>& endProgram) {
    try {
        if (!tab.isConnected())
            throw DataError(QStringLiteral("O banco de dados não está aberto."));
        const bool firstRun = tab.connection()
                                  .scalar(QStringLiteral("Select count(*) From LoginAcesso"))
                                  .toInteger() == 0;
        if (firstRun) {
            TFPrimeiroAcesso window(tab, hasher, parent);
            return runWindow(window, endProgram);
        }
        TFLonginInicio window(tab, hasher, parent);
        return runWindow(window, endProgram);
    } catch (const DataError& e) {
        // Without the accounts nobody can be let in.
        Dialogs::instance().error(parent, e.fullText());
        if (endProgram) endProgram();
        return false;
    }
}

}  // namespace morven
