#include "spreadsheet_export.h"

#include <QWidget>

#include "data_error.h"
#include "dates.h"
#include "field.h"
#include "file_steps.h"
#include "grid_model.h"

namespace morven {

namespace {

QString decimalComma(QString number) {
    return number.replace(QLatin1Char('.'), QLatin1Char(','));
}

QString dateText(const FieldDef& def, const Value& value) {
    // A time-only field (a format with no day) is written as it shows.
    if (!def.displayFormat.isEmpty() && !def.displayFormat.contains(QLatin1Char('d')))
        return formatFieldValue(def, value);
    return Dates::toDisplay(value.toDateTime());
}

// A text that a spreadsheet would take for a formula ("=HYPERLINK(...)",
// "+1", "@SUM", a leading tab or carriage return) is kept as text by a
// leading apostrophe.
QString asText(const QString& text) {
    static const QString formulaStarts = QStringLiteral("=+-@\t\r");
    if (!text.isEmpty() && formulaStarts.contains(text.front())) return QLatin1Char('\'') + text;
    return text;
}

QString quoted(const QString& text) {
    static const QString special = QStringLiteral(";\"\r\n");
    bool needsQuotes = false;
    for (QChar c : text)
        if (special.contains(c)) needsQuotes = true;
    if (!needsQuotes) return text;
    QString inner = text;
    inner.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

}  // namespace

QString spreadsheetCell(const FieldDef& def, const Value& value) {
    switch (value.kind()) {
        case Value::Kind::Null:
            return {};
        case Value::Kind::Integer:
            return QString::number(value.rawInt());
        case Value::Kind::Real:
            return decimalComma(QString::number(value.rawReal(), 'g', 15));
        case Value::Kind::Money:
            return decimalComma(Money::fromUnits(value.rawInt()).toPlainString());
        case Value::Kind::DateTime:
            return dateText(def, value);
        default:
            return asText(formatFieldValue(def, value));
    }
}

QString spreadsheetText(const GridModel& model, const QList<int>& columns) {
    static const QString separator = QStringLiteral(";");
    static const QString lineEnd = QStringLiteral("\r\n");
    QStringList titles;
    for (int column : columns)
        titles << quoted(asText(model.headerData(column, Qt::Horizontal).toString()));
    QString text = titles.join(separator) + lineEnd;
    for (int row = 0; row < model.rowCount(); ++row) {
        QStringList cells;
        for (int column : columns) {
            const FieldDef* def = model.fieldDefAt(column);
            cells << (def ? quoted(spreadsheetCell(*def, model.valueAt(row, column))) : QString());
        }
        text += cells.join(separator) + lineEnd;
    }
    return text;
}

bool writeSpreadsheet(const QString& path, const QString& text) {
    try {
        writeOwnerOnlyFile(path, QByteArray("\xEF\xBB\xBF") + text.toUtf8());
    } catch (const DataError&) {
        return false;
    }
    return true;
}

}  // namespace morven
