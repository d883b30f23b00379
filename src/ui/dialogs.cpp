#include "dialogs.h"

#include <QStringList>

#include "preview_dialog.h"
#include "qt_dialogs.h"

namespace morven {

namespace {

Dialogs& real() {
    static QtDialogs dialogs;
    return dialogs;
}

Dialogs*& slot() {
    static Dialogs* installed = nullptr;
    return installed;
}

}  // namespace

Dialogs& Dialogs::instance() {
    Dialogs* d = slot();
    return d ? *d : real();
}

Dialogs* Dialogs::install(Dialogs* dialogs) {
    Dialogs* previous = slot();
    slot() = dialogs;
    return previous;
}

PreviewPrompts previewPrompts(Dialogs& dialogs) {
    PreviewPrompts p;
    p.saveFile = [&dialogs](QWidget* parent, const QString& caption, const QString& path,
                            const QString& filter) {
        return dialogs.saveFile(parent, caption, path, filter);
    };
    p.error = [&dialogs](QWidget* parent, const QString& text) { dialogs.error(parent, text); };
    return p;
}

QString toQtFilter(const QString& filter) {
    QStringList parts = filter.split(QLatin1Char('|'));
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i];
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        // The description usually repeats the patterns in parentheses already.
        if (description.contains(QLatin1Char('(')))
            description = description.left(description.indexOf(QLatin1Char('('))).trimmed();
        out << QStringLiteral("%1 (%2)").arg(description, patterns);
    }
    return out.join(QStringLiteral(";;"));
}

}  // namespace morven
