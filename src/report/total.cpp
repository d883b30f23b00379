/*
 * Keeps a running sum or count: reset() starts it, add() takes in the current row, and the readers
 * can be called at any point between. For a sum, isMoney_ selects which of the two accumulators is
 * filled and read.
 */
#include "total.h"

#include "dataset.h"
#include "display_format.h"
#include "field.h"
#include "report_error.h"

namespace morven {

Total::Total(Kind kind, Dataset* dataset, const QString& field)
    : kind_(kind), dataset_(dataset), field_(field) {
    // From here on a sum can use dataset_ without a null check. A count may have no dataset, as
    // add() returns before touching it.
    if (kind_ == Kind::Sum && (!dataset_ || field_.isEmpty()))
        throw ReportError(QStringLiteral("Soma sem campo no relatório."));
}

// Also refreshes def_ and isMoney_. The index is looked up for each row, so it stays right if the
// columns change position.
int Total::fieldIndex() {
    int index = dataset_->fieldIndex(field_);
    if (index < 0)
        throw ReportError(QStringLiteral("Campo '%1' não existe no relatório.").arg(field_));
    def_ = dataset_->fieldDef(index);
    isMoney_ = def_.type == FieldType::Money;
    return index;
}

void Total::reset() {
    count_ = 0;
    money_ = Money();
    number_ = 0;
    // Knowing the field before the first row gives an empty sum its type.
    if (kind_ == Kind::Sum && dataset_->isActive()) fieldIndex();
}

void Total::add() {
    // Rows with an empty value count here too: 10, empty and 5 give a sum of 15 and a count of 3.
    ++count_;
    if (kind_ == Kind::Count) return;
    int index = fieldIndex();
    Value v = dataset_->value(index);
    if (v.isNull()) return;
    if (isMoney_)
        money_ += v.toMoney();
    else
        number_ += v.toNumber();
}

long double Total::number() const {
    if (kind_ == Kind::Count) return count_;
    return isMoney_ ? money_.toLongDouble() : number_;
}

Value Total::value() const {
    if (kind_ == Kind::Count) return Value::integer(count_);
    if (isMoney_) return Value::money(money_);
    return Value::real(static_cast<double>(number_));
}

QString Total::text(const QString& format) const {
    if (kind_ == Kind::Count)
        return format.isEmpty() ? QString::number(count_) : formatNumber(count_, format);
    // A copy, so that a format given for one call does not stick. The given format wins over the
    // field's own, which wins over the defaults.
    FieldDef def = def_;
    if (!format.isEmpty()) def.displayFormat = format;
    if (!isMoney_ && def.displayFormat.isEmpty())
        def.displayFormat = isIntegerType(def.type) ? QStringLiteral("0") : QStringLiteral(",0.00");
    return formatFieldValue(def, value());
}

}  // namespace morven
