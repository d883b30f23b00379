#include "calculator.h"

#include <QProcess>
#include <QStandardPaths>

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

void startCalculator(const Settings& settings) {
    const QString command = calculatorCommand(settings);
    if (!command.isEmpty()) QProcess::startDetached(command, {});
}

}  // namespace morven
