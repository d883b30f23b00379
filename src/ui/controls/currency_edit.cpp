#include "currency_edit.h"

#include <QRegularExpressionValidator>
#include <cmath>

#include "data_error.h"
#include "display_format.h"
#include "field_link.h"
#include "field_text.h"

namespace morven {

namespace {

bool sameNumber(std::optional<long double> a, std::optional<long double> b) {
    return a.has_value() == b.has_value() && (!a || *a == *b);
}

}  // namespace

CurrencyEdit::CurrencyEdit(QWidget* parent) : CheckedLineEdit(parent), link_(new FieldLink(this)) {
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setDecimals(2);
    connect(link_, &FieldLink::dataChanged, this, [this] {
        if (!link_->isWriting()) load();
    });
    connect(link_, &FieldLink::stateChanged, this, &CurrencyEdit::updateAccess);
    connect(this, &QLineEdit::textEdited, this, &CurrencyEdit::onEdited);
    value_ = 0;
    display(value_);
    updateAccess();
}

void CurrencyEdit::setDataSource(DataSource* source) {
    link_->setDataSource(source);
}
DataSource* CurrencyEdit::dataSource() const {
    return link_->dataSource();
}
void CurrencyEdit::setDataField(const QString& field) {
    link_->setDataField(field);
}
QString CurrencyEdit::dataField() const {
    return link_->dataField();
}
void CurrencyEdit::setAutoEdit(bool on) {
    link_->setAutoEdit(on);
}
bool CurrencyEdit::autoEdit() const {
    return link_->autoEdit();
}
void CurrencyEdit::setReadOnly(bool on) {
    link_->setReadOnly(on);
}

void CurrencyEdit::setDisplayFormat(const QString& format) {
    format_ = format;
    if (!hasFocus()) display(value_);
}

QString CurrencyEdit::displayFormat() const {
    if (!format_.isEmpty()) return format_;
    const FieldDef* def = link_->fieldDef();
    if (def && !def->displayFormat.isEmpty()) return def->displayFormat;
    return QStringLiteral(",0.00");
}

void CurrencyEdit::setDecimals(int decimals) {
    decimals_ = std::max(0, decimals);
    QString pattern = decimals_ > 0 ? QStringLiteral("-?[0-9.]*(,[0-9]{0,%1})?").arg(decimals_)
                                    : QStringLiteral("-?[0-9.]*");
    delete validator();
    setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), this));
}

void CurrencyEdit::clearBounds() {
    min_.reset();
    max_.reset();
}

void CurrencyEdit::updateAccess() {
    QLineEdit::setReadOnly(link_->isBound() ? !link_->acceptsInput() : link_->isReadOnly());
}

void CurrencyEdit::display(std::optional<long double> value) {
    if (!value)
        setText({});
    else if (hasFocus() && !isReadOnly())
        setText(decimalText(*value, 15));
    else
        setText(formatNumber(*value, displayFormat()));
    setModified(false);
}

void CurrencyEdit::load() {
    if (!link_->isBound()) return;
    error_.clear();
    link_->keepEntryValue();
    std::optional<long double> v;
    Value field = link_->hasRow() ? link_->value() : Value();
    if (!field.isNull()) {
        try {
            v = field.toNumber();
        } catch (const DataError&) {
        }
    }
    bool changed = !sameNumber(v, value_);
    value_ = v;
    display(value_);
    if (changed) emit valueChanged();
}

QString CurrencyEdit::boundsError(long double value) const {
    // Every value of the box must be an amount of money: the screens read it
    // as one and the totals it enters are.
    try {
        Money::fromDouble(value);
    } catch (const DataError& e) {
        return e.fullText();
    }
    auto text = [this](long double v) { return formatNumber(v, displayFormat()); };
    if (max_ && value > *max_)
        return QStringLiteral("O valor %1 é maior que o máximo permitido (%2).")
            .arg(text(value), text(*max_));
    if (min_ && value < *min_)
        return QStringLiteral("O valor %1 é menor que o mínimo permitido (%2).")
            .arg(text(value), text(*min_));
    return {};
}

bool CurrencyEdit::assign(std::optional<long double> v) {
    if (link_->isBound()) {
        const FieldDef* def = link_->fieldDef();
        if (!def) return false;
        Value value;
        if (v) {
            try {
                value = def->type == FieldType::Money ? Value::money(Money::fromDouble(*v))
                                                      : Value::real(static_cast<double>(*v));
            } catch (const DataError& e) {
                error_ = e.fullText();
                return false;
            }
        }
        error_ = link_->tryWrite(value);
        if (!error_.isEmpty()) {
            link_->restoreEntryValue();
            return false;
        }
    }
    bool changed = !sameNumber(v, value_);
    value_ = v;
    if (changed) emit valueChanged();
    return true;
}

void CurrencyEdit::onEdited(const QString& text) {
    error_.clear();
    if (link_->isBound() && (!link_->fieldDef() || !link_->edit())) {
        load();
        return;
    }
    std::optional<long double> v;
    if (!text.trimmed().isEmpty()) {
        v = parseDecimal(text);
        error_ = v ? boundsError(*v) : QStringLiteral("'%1' não é um número válido.").arg(text);
        if (!error_.isEmpty()) {
            link_->restoreEntryValue();
            return;
        }
    } else if (!link_->isBound()) {
        v = 0;
    }
    assign(v);
}

void CurrencyEdit::setValue(long double value) {
    if (link_->isBound() && !link_->isEditing()) {
        value_ = value;
        display(value_);
        return;
    }
    error_.clear();
    if (assign(value)) display(value_);
}

void CurrencyEdit::clearValue() {
    if (link_->isBound() && !link_->isEditing()) {
        value_.reset();
        display(value_);
        return;
    }
    error_.clear();
    if (assign(link_->isBound() ? std::nullopt : std::optional<long double>(0))) display(value_);
}

void CurrencyEdit::focusInEvent(QFocusEvent* event) {
    if (error_.isEmpty() && !isModified() && value_ && !isReadOnly())
        setText(decimalText(*value_, 15));
    CheckedLineEdit::focusInEvent(event);
}

void CurrencyEdit::inputAccepted() {
    if (link_->isBound())
        load();
    else
        display(value_);
}

}  // namespace morven
