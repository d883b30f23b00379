#include "calculator.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>

#include "dialogs.h"
#include "settings.h"

namespace morven {

QString defaultCalculator() {
    for (const char* name :
         {"gnome-calculator", "kcalc", "galculator", "mate-calc", "qalculate-gtk", "xcalc"}) {
        QString path = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!path.isEmpty()) return path;
    }
    return {};
}

QString calculatorCommand(const Settings& settings) {
    QString command = settings.value(QStringLiteral("Tools/Calculator")).toString();
    return command.isEmpty() ? defaultCalculator() : command;
}

QString noCalculatorText() {
    return QStringLiteral(
        "Nenhuma calculadora foi encontrada neste computador.\n\nInstale uma (por exemplo, o "
        "pacote gnome-calculator) ou indique o programa em morven.ini, na seção [Tools], item "
        "Calculator.");
}

QString calculatorFailedText(const QString& command) {
    return QStringLiteral("Não foi possível abrir a calculadora (%1).")
        .arg(QDir::toNativeSeparators(command));
}

void startCalculator(const Settings& settings, QWidget* parent) {
    const QString command = calculatorCommand(settings);
    if (command.isEmpty())
        Dialogs::instance().message(parent, noCalculatorText());
    else if (!QProcess::startDetached(command, {}))
        Dialogs::instance().message(parent, calculatorFailedText(command));
}

}  // namespace morven
