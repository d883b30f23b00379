#include "type_inference.h"

#include <QRegularExpression>

namespace morven {

std::optional<FieldType> inferExpressionType(const QString& sql, const QString& columnName) {
    QRegularExpression re(
        QStringLiteral(R"((\w+)\s*\(\s*(?:\[?(\w+)\]?\.)?\[?(\w+)\]?\s*\)\s+as\s+\[?%1\]?\b)")
            .arg(QRegularExpression::escape(columnName)),
        QRegularExpression::CaseInsensitiveOption);
    auto m = re.match(sql);
    if (!m.hasMatch()) return std::nullopt;
    QString fn = m.captured(1).toLower();
    if (fn == QLatin1String("count")) return FieldType::Integer;
    if (fn != QLatin1String("sum") && fn != QLatin1String("min") && fn != QLatin1String("max") &&
        fn != QLatin1String("avg"))
        return std::nullopt;
    QString column = m.captured(3);
    // The tables the statement reads: names after FROM and JOIN.
    static const QRegularExpression fromRe(QStringLiteral(R"(\b(?:from|join)\s+\[?(\w+)\]?)"),
                                           QRegularExpression::CaseInsensitiveOption);
    auto it = fromRe.globalMatch(sql);
    while (it.hasNext()) {
        const TableDef* t = Catalog::instance().table(it.next().captured(1));
        if (!t) continue;
        const ColumnDef* c = t->column(column);
        if (!c) continue;
        FieldType type = c->type;
        // Sums and averages of integers can leave the 32-bit range.
        if ((fn == QLatin1String("sum") || fn == QLatin1String("avg")) &&
            (isIntegerType(type) || type == FieldType::Boolean))
            return FieldType::Real;
        if (type == FieldType::AutoInc) return FieldType::Integer;
        return type;
    }
    return std::nullopt;
}

}  // namespace morven
