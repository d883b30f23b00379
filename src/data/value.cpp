#include "value.h"

#include <cmath>

#include "data_error.h"
#include "dates.h"
#include "text_compare.h"

namespace morven {

namespace {

DataError notANumber(const QString& text) {
    return DataError(QStringLiteral("'%1' não é um número válido.").arg(text));
}

}  // namespace

Value Value::real(double v) {
    Value r(Kind::Real, 0);
    r.d_ = v;
    return r;
}

Value Value::dateTime(const QDateTime& v) {
    if (!v.isValid()) return Value();
    return Value(Kind::DateTime, Dates::toTicks(v));
}

Value Value::text(const QString& v) {
    Value r(Kind::Text, 0);
    r.s_ = v;
    return r;
}

Value Value::fromVariant(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return Value();
    switch (v.typeId()) {
        case QMetaType::Bool:
            return boolean(v.toBool());
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Long:
        case QMetaType::ULong:
            return integer(v.toLongLong());
        case QMetaType::Double:
        case QMetaType::Float:
            return real(v.toDouble());
        case QMetaType::QDate:
            return dateTime(Dates::make(v.toDate()));
        case QMetaType::QDateTime: {
            QDateTime dt = v.toDateTime();
            return dateTime(Dates::make(dt.date(), dt.time()));
        }
        default:
            if (v.canConvert<Money>()) return money(v.value<Money>());
            return text(v.toString());
    }
}

std::int64_t Value::toInteger() const {
    switch (kind_) {
        case Kind::Null:
            return 0;
        case Kind::Integer:
        case Kind::Boolean:
        case Kind::DateTime:
            return i_;
        case Kind::Real:
            return static_cast<std::int64_t>(std::llround(d_));
        case Kind::Money:
            return static_cast<std::int64_t>(std::llround(static_cast<double>(i_) / Money::kScale));
        case Kind::Text: {
            bool ok = false;
            QString t = s_.trimmed();
            std::int64_t v = t.toLongLong(&ok);
            if (ok) return v;
            double d = toNumber();
            return static_cast<std::int64_t>(std::llround(d));
        }
    }
    return 0;
}

long double Value::toNumber() const {
    switch (kind_) {
        case Kind::Null:
            return 0;
        case Kind::Integer:
        case Kind::Boolean:
        case Kind::DateTime:
            return static_cast<long double>(i_);
        case Kind::Real:
            return d_;
        case Kind::Money:
            return static_cast<long double>(i_) / Money::kScale;
        case Kind::Text: {
            QString t = s_.trimmed();
            if (t.isEmpty()) return 0;
            bool ok = false;
            double d = t.toDouble(&ok);
            if (ok) return d;
            auto m = Money::parse(t);
            if (m) return m->toLongDouble();
            throw notANumber(s_);
        }
    }
    return 0;
}

Money Value::toMoney() const {
    switch (kind_) {
        case Kind::Money:
            return Money::fromUnits(i_);
        case Kind::Integer:
        case Kind::Boolean: {
            std::int64_t r;
            if (__builtin_mul_overflow(i_, Money::kScale, &r))
                throw DataError(QStringLiteral("Valor monetário fora do limite permitido."));
            return Money::fromUnits(r);
        }
        case Kind::Text: {
            QString t = s_.trimmed();
            if (t.isEmpty()) return Money();
            auto m = Money::parse(t);
            if (!m) throw notANumber(s_);
            return *m;
        }
        default:
            return Money::fromDouble(toNumber());
    }
}

bool Value::toBoolean() const {
    switch (kind_) {
        case Kind::Null:
            return false;
        case Kind::Text: {
            QString t = s_.trimmed();
            return t.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0 ||
                   t.compare(QStringLiteral("sim"), Qt::CaseInsensitive) == 0 ||
                   (t.toLongLong() != 0);
        }
        case Kind::Real:
            return d_ != 0;
        default:
            return i_ != 0;
    }
}

QDateTime Value::toDateTime() const {
    if (kind_ == Kind::Null) return {};
    return Dates::fromTicks(toTicks());
}

std::int64_t Value::toTicks() const {
    switch (kind_) {
        case Kind::DateTime:
            return i_;
        case Kind::Text: {
            auto storage = Dates::fromStorage(s_.trimmed());
            if (storage) return Dates::toTicks(*storage);
            auto shown = Dates::fromDisplay(s_);
            if (shown) return Dates::toTicks(*shown);
            throw DataError(QStringLiteral("'%1' não é uma data válida.").arg(s_));
        }
        case Kind::Null:
            return 0;
        default:
            throw DataError(QStringLiteral("O valor não é uma data."));
    }
}

QString Value::toText() const {
    switch (kind_) {
        case Kind::Null:
            return {};
        case Kind::Integer:
            return QString::number(i_);
        case Kind::Real:
            return QString::number(d_, 'g', 15);
        case Kind::Money:
            return Money::fromUnits(i_).toPlainString();
        case Kind::DateTime:
            return Dates::toStorage(Dates::fromTicks(i_));
        case Kind::Boolean:
            return i_ ? QStringLiteral("True") : QStringLiteral("False");
        case Kind::Text:
            return s_;
    }
    return {};
}

QVariant Value::toVariant() const {
    switch (kind_) {
        case Kind::Null:
            return {};
        case Kind::Integer:
            return QVariant::fromValue<qlonglong>(i_);
        case Kind::Real:
            return d_;
        case Kind::Money:
            return static_cast<double>(Money::fromUnits(i_).toLongDouble());
        case Kind::DateTime:
            return Dates::fromTicks(i_);
        case Kind::Boolean:
            return i_ != 0;
        case Kind::Text:
            return s_;
    }
    return {};
}

bool Value::sameAs(const Value& other) const {
    if (isNull() || other.isNull()) return isNull() && other.isNull();
    return compareValues(*this, other) == 0;
}

int compareValues(const Value& a, const Value& b) {
    using K = Value::Kind;
    if (a.isNull() || b.isNull()) return a.isNull() == b.isNull() ? 0 : (a.isNull() ? -1 : 1);
    if (a.kind() == K::Text && b.kind() == K::Text) return compareText(a.rawText(), b.rawText());
    if (a.kind() == K::DateTime || b.kind() == K::DateTime) {
        std::int64_t x = a.toTicks(), y = b.toTicks();
        return x < y ? -1 : x > y ? 1 : 0;
    }
    if (a.kind() == K::Money && b.kind() == K::Money)
        return a.rawInt() < b.rawInt() ? -1 : a.rawInt() > b.rawInt() ? 1 : 0;
    if ((a.kind() == K::Integer || a.kind() == K::Boolean) &&
        (b.kind() == K::Integer || b.kind() == K::Boolean))
        return a.rawInt() < b.rawInt() ? -1 : a.rawInt() > b.rawInt() ? 1 : 0;
    if (a.kind() == K::Text || b.kind() == K::Text) {
        // Text against a number: compare as numbers when the text is one,
        // otherwise as text.
        try {
            long double x = a.toNumber(), y = b.toNumber();
            return x < y ? -1 : x > y ? 1 : 0;
        } catch (const DataError&) {
            return compareText(a.toText(), b.toText());
        }
    }
    long double x = a.toNumber(), y = b.toNumber();
    return x < y ? -1 : x > y ? 1 : 0;
}

}  // namespace morven
