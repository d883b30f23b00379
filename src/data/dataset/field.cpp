#include "field.h"

#include <QLocale>

#include "data_error.h"
#include "dataset.h"
#include "dates.h"
#include "display_format.h"

namespace morven {

const FieldDef& Field::def() const {
    return dataset_->fieldDef(index_);
}
QString Field::name() const {
    return def().name;
}
FieldType Field::type() const {
    return def().type;
}
int Field::size() const {
    return def().size;
}
Value Field::value() const {
    return dataset_->value(index_);
}

Value Field::oldValue() const {
    return dataset_->oldValue(index_);
}

QString Field::asString() const {
    Value v = value();
    switch (v.kind()) {
        case Value::Kind::Null:
            return {};
        case Value::Kind::DateTime:
            return Dates::toDisplay(v.toDateTime());
        case Value::Kind::Real:
            return QString::number(v.rawReal(), 'g', 15);
        default:
            return v.toText();
    }
}

std::int64_t Field::asInteger() const {
    return value().toInteger();
}
double Field::asFloat() const {
    return static_cast<double>(value().toNumber());
}
Money Field::asMoney() const {
    return value().toMoney();
}
QDateTime Field::asDateTime() const {
    return value().toDateTime();
}
bool Field::asBoolean() const {
    return value().toBoolean();
}
QString Field::displayText() const {
    return formatFieldValue(def(), value());
}

void Field::setValue(const Value& v) {
    dataset_->setValue(index_, v);
}

void Field::setAsString(const QString& text) {
    setValue(parseFieldText(def(), text));
}

QString formatFieldValue(const FieldDef& def, const Value& v) {
    if (v.isNull()) return {};
    switch (v.kind()) {
        case Value::Kind::Money:
            return formatNumber(
                Money::fromUnits(v.rawInt()).toLongDouble(),
                def.displayFormat.isEmpty() ? QStringLiteral(",0.00") : def.displayFormat);
        case Value::Kind::Real:
            return formatNumber(v.rawReal(), def.displayFormat);
        case Value::Kind::Integer:
            if (def.displayFormat.isEmpty()) return QString::number(v.rawInt());
            return formatNumber(static_cast<long double>(v.rawInt()), def.displayFormat);
        case Value::Kind::DateTime:
            if (!def.displayFormat.isEmpty()) return v.toDateTime().toString(def.displayFormat);
            return Dates::toDisplay(v.toDateTime());
        case Value::Kind::Boolean:
            return v.rawInt() ? QStringLiteral("Sim") : QStringLiteral("Não");
        default:
            return v.toText();
    }
}

Value parseFieldText(const FieldDef& def, const QString& input) {
    QString text = input.trimmed();
    if (text.isEmpty() && def.type != FieldType::Text && def.type != FieldType::Memo) return {};
    auto invalid = [&] {
        return DataError(QStringLiteral("'%1' não é um valor válido para o campo '%2'.")
                             .arg(input, def.label()));
    };
    switch (def.type) {
        case FieldType::Text:
        case FieldType::Memo:
            return Value::text(input);
        case FieldType::Boolean: {
            QString t = text.toLower();
            if (t == QLatin1String("sim") || t == QLatin1String("true") || t == QLatin1String("1"))
                return Value::boolean(true);
            if (t == QStringLiteral("não") || t == QLatin1String("nao") ||
                t == QLatin1String("false") || t == QLatin1String("0"))
                return Value::boolean(false);
            throw invalid();
        }
        case FieldType::DateTime: {
            auto moment = Dates::fromDisplay(text);
            if (!moment) throw invalid();
            return Value::dateTime(*moment);
        }
        case FieldType::Money: {
            auto m = Money::parse(text);
            if (!m) throw invalid();
            return Value::money(*m);
        }
        default: {
            // pt-BR numbers: "1.234,5" or plain "1234.5".
            auto m = Money::parse(text);
            bool ok = false;
            QLocale br(QLocale::Portuguese, QLocale::Brazil);
            double d = br.toDouble(text, &ok);
            if (!ok) d = text.toDouble(&ok);
            if (!ok && m) {
                d = m->toDouble();
                ok = true;
            }
            if (!ok) throw invalid();
            if (def.type == FieldType::Real) return Value::real(d);
            if (d != static_cast<double>(static_cast<long long>(d))) throw invalid();
            return Value::integer(static_cast<long long>(d));
        }
    }
}

}  // namespace morven
