#include "duplicate_check.h"

#include "query.h"

namespace morven {

bool hasDuplicateName(Query& check, const QString& code, const QString& name, bool excludeOwnRow) {
    if (excludeOwnRow) {
        bool isNumber = false;
        qlonglong cod = code.trimmed().toLongLong(&isNumber);
        // Only a number taken from the row goes into the text.
        check.setSqlLine(2, isNumber ? QStringLiteral("Where Cod <> %1").arg(cod)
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

}  // namespace morven
