#include "spreadsheet_export.h"

#include <QWidget>

#include "data_error.h"
#include "dates.h"
#include "display_format.h"
#include "field.h"
#include "file_steps.h"
#include "grid_model.h"

namespace morven {

namespace {

QString decimalComma(QString number) {
    return number.replace(QLatin1Char('.'), QLatin1Char(','));
}

// The plain pattern of a display format: its decimals (the zeros and #s
// after the point of its first section), no grouping, no other text.
QString plainPattern(const QString& format) {
    const QString section = format.section(QLatin1Char(';'), 0, 0);
    QString decimals;
    const qsizetype point = section.indexOf(QLatin1Char('.'));
    for (qsizetype i = point + 1; point >= 0 && i < section.size(); ++i) {
        const QChar c = section.at(i);
        if (c != QLatin1Char('0') && c != QLatin1Char('#')) break;
        decimals += c;
    }
    return decimals.isEmpty() ? QStringLiteral("0") : QStringLiteral("0.") + decimals;
}

// A number with the decimals its grid shows, rounded as the grid rounds.
QString numberAsShown(long double number, const QString& format) {
    return formatNumber(number, plainPattern(format));
}

bool showsAny(const QString& format, const char* letters) {
    for (const char* c = letters; *c; ++c)
        if (format.contains(QLatin1Char(*c))) return true;
    return false;
}

QString dateText(const FieldDef& def, const Value& value) {
    const QString& format = def.displayFormat;
    const QDateTime moment = value.toDateTime();
    // Without a format the grid shows the date, and the time when there is one.
    if (format.isEmpty()) return Dates::toDisplay(moment);
    // A time-only field (a format with no day) is written as it shows.
    if (!showsAny(format, "dMy")) return formatFieldValue(def, value);
    QString text = moment.date().toString(QStringLiteral("dd/MM/yyyy"));
    if (showsAny(format, "hH"))
        text +=
            moment.time().toString(format.contains(QLatin1Char('s')) ? QStringLiteral(" HH:mm:ss")
                                                                     : QStringLiteral(" HH:mm"));
    return text;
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
            if (!def.displayFormat.isEmpty())
                return numberAsShown(value.rawReal(), def.displayFormat);
            return decimalComma(QString::number(value.rawReal(), 'g', 15));
        case Value::Kind::Money:
            return numberAsShown(
                Money::fromUnits(value.rawInt()).toLongDouble(),
                def.displayFormat.isEmpty() ? QStringLiteral(",0.00") : def.displayFormat);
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

QString spreadsheetFileName(const QString& caption, const QDate& day) {
    // What some file system refuses in a name becomes a space ("Caixa:
    // Consulta" gives "Caixa Consulta"); no name ends in a dot.
    static const QString notInNames = QStringLiteral("/\\:*?\"<>|");
    QString name = caption;
    for (QChar& c : name)
        if (notInNames.contains(c) || c.category() == QChar::Other_Control) c = QLatin1Char(' ');
    name = name.simplified();
    while (name.endsWith(QLatin1Char('.'))) name = name.chopped(1).trimmed();
    if (name.isEmpty()) name = QStringLiteral("Planilha");
    return name + QLatin1Char(' ') + day.toString(QStringLiteral("yyyy-MM-dd")) +
           QStringLiteral(".csv");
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
