#include "contact_search.h"

namespace morven {

namespace {

// Written before %, _ and itself in a pattern, so that they match themselves.
constexpr QChar kEscape = QLatin1Char('!');

QString literal(const QString& text) {
    QString out;
    out.reserve(text.size() * 2);
    for (QChar c : text) {
        if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == kEscape) out += kEscape;
        out += c;
    }
    return out;
}

}  // namespace

QStringList contactSearchFields() {
    return {QStringLiteral("Nome"),  QStringLiteral("Endereco"), QStringLiteral("Contato"),
            QStringLiteral("Fone1"), QStringLiteral("Fone2"),    QStringLiteral("Celular"),
            QStringLiteral("Email"), QStringLiteral("Servicos")};
}

ContactSearchCondition contactSearchCondition(const QString& field, ContactMatch match,
                                              const QString& text) {
    // Only a name of the list reaches the statement, in the list's spelling.
    const QStringList fields = contactSearchFields();
    const int at = fields.indexOf(field);
    if (at < 0) return {QStringLiteral("Where Cod = 0"), {}};
    const QString& column = fields.at(at);
    const QString value = literal(text);
    const QString percent = QStringLiteral("%");
    auto like = [&column](const char* param) {
        return QStringLiteral("%1 Like :%2 Escape '!'").arg(column, QString::fromLatin1(param));
    };
    switch (match) {
        case ContactMatch::Contains:
            return {QStringLiteral("Where ") + like("Texto"),
                    {{QStringLiteral("Texto"), Value::text(percent + value + percent)}}};
        case ContactMatch::Begins:
            return {QStringLiteral("Where ") + like("Texto"),
                    {{QStringLiteral("Texto"), Value::text(value + percent)}}};
        case ContactMatch::Ends:
            return {QStringLiteral("Where ") + like("Texto"),
                    {{QStringLiteral("Texto"), Value::text(percent + value)}}};
        case ContactMatch::Word:
            break;
    }
    return {QStringLiteral("Where ") + like("Texto1") + QStringLiteral(" or ") + like("Texto2"),
            {{QStringLiteral("Texto1"), Value::text(QStringLiteral("% ") + value + percent)},
             {QStringLiteral("Texto2"), Value::text(percent + value + QStringLiteral(" %"))}}};
}

}  // namespace morven
