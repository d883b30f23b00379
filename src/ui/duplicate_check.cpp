#include "duplicate_check.h"

#include "db_edit.h"
#include "query.h"
#include "record_editor.h"

namespace morven {

namespace {

constexpr int kWhereLine = 2;  // of nameCheckLines

}  // namespace

bool hasDuplicateName(Query& check, const QString& code, const QString& name, bool excludeOwnRow) {
    if (excludeOwnRow) {
        bool isNumber = false;
        qlonglong cod = code.trimmed().toLongLong(&isNumber);
        // Only a number taken from the row goes into the text.
        check.setSqlLine(kWhereLine, isNumber ? QStringLiteral("Where Cod <> %1").arg(cod)
                                              : QStringLiteral("Where Cod > 0"));
    }
    check.close();
    check.open();
    return check.locate(QStringLiteral("Nome"), Value::text(name));
}

QStringList nameCheckLines(const QString& table) {
    return {QStringLiteral("Select *"), QStringLiteral("From ") + table,
            QStringLiteral("Where Cod > 0"), QStringLiteral("Order by Nome")};
}

void addNameCheck(RecordEditor& editor, Connection& connection, const NameCheck& rule,
                  DBEdit* codeBox, DBEdit* nameBox) {
    if (rule.lines.isEmpty()) return;
    auto* check = new Query(&connection, rule.lines, &editor);
    editor.addCheck([check, rule, codeBox, nameBox]() -> std::optional<RecordEditor::Refusal> {
        const QString code = codeBox ? codeBox->text() : QString();
        const bool duplicate = hasDuplicateName(*check, code, nameBox->text(), rule.excludeOwnRow);
        check->close();
        if (!duplicate) return std::nullopt;
        return RecordEditor::Refusal{rule.message, nameBox};
    });
}

}  // namespace morven
