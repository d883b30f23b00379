#include "installments.h"

#include "connection.h"
#include "dates.h"

namespace morven {

namespace {

// Days or months of one step.
struct Step {
    int days = 0;
    int months = 0;
};

Step stepOf(DuePeriod period) {
    switch (period) {
        case DuePeriod::Week:
            return {7, 0};
        case DuePeriod::Fortnight:
            return {14, 0};
        case DuePeriod::Month:
            return {0, 1};
        case DuePeriod::TwoMonths:
            return {0, 2};
        case DuePeriod::Quarter:
            return {0, 3};
        case DuePeriod::HalfYear:
            return {0, 6};
        case DuePeriod::Year:
            return {0, 12};
    }
    return {0, 1};
}

Value textOrNull(const QString& text) {
    return text.isEmpty() ? Value() : Value::text(text);
}

// The value written on each installment: the value typed, in centavos as its
// box shows it. It is never divided (every installment has the full value),
// so no remainder of a rounding is left to place.
double installmentValue(const InstallmentBill& bill) {
    return Money::fromDouble(bill.value).asShown().toDouble();
}

}  // namespace

QDate nextDueDate(const QDate& date, DuePeriod period) {
    Step step = stepOf(period);
    return step.months ? Dates::addMonths(date, step.months) : date.addDays(step.days);
}

QDate lastDueDatePreview(const QDate& first, int count, DuePeriod period) {
    if (count <= 1 || !first.isValid()) return first;
    Step step = stepOf(period);
    const int steps = count - 1;
    return step.months ? Dates::addMonths(first, step.months * steps)
                       : first.addDays(static_cast<qint64>(step.days) * steps);
}

std::optional<BillRefusal> billRefusal(const InstallmentBill& bill) {
    using Box = BillRefusal::Box;
    if (!bill.period)
        return BillRefusal{Box::Period, QStringLiteral("Escolha o período de lançamento!")};
    if (bill.doc.trimmed().isEmpty())
        return BillRefusal{Box::Doc, QStringLiteral("Entre com o número do Documento!")};
    if (bill.creditor.isNull())
        return BillRefusal{Box::Creditor, QStringLiteral("Entre com Fornecedor!")};
    if (bill.account1.isNull())
        return BillRefusal{Box::Account1, QStringLiteral("Entre com a Conta!")};
    if (bill.account2.isNull())
        return BillRefusal{Box::Account2, QStringLiteral("Entre com a Conta!")};
    if (bill.paymentMethod.isNull())
        return BillRefusal{Box::PaymentMethod, QStringLiteral("Entre com a Forma de Pagamento!")};
    if (!bill.registered.isValid())
        return BillRefusal{Box::Registered, QStringLiteral("Entre com a Data de Registro!")};
    if (!bill.firstDue.isValid())
        return BillRefusal{Box::FirstDue, QStringLiteral("Entre com a Data do 1º Vencimento!")};
    if (bill.value == 0) return BillRefusal{Box::Value, QStringLiteral("Entre com o Valor!")};
    return std::nullopt;
}

InstallmentEntry::InstallmentEntry(Connection& connection, InstallmentBill bill)
    : Command(connection), bill_(std::move(bill)) {}

QString InstallmentEntry::validate() {
    if (bill_.count < 1 || bill_.count > 72)
        return QStringLiteral("O número de parcelas deve estar entre 1 e 72.");
    std::optional<BillRefusal> refusal = billRefusal(bill_);
    return refusal ? refusal->text : QString();
}

void InstallmentEntry::run() {
    first_ = writeInstallments(connection(), bill_);
    creditor_ = connection()
                    .scalar(QStringLiteral("Select Nome From Cedente Where Cod = :Cod"),
                            {{QStringLiteral("Cod"), bill_.creditor}})
                    .toText();
}

std::optional<Activity> InstallmentEntry::activity() const {
    const QDate last = lastDueDatePreview(bill_.firstDue, bill_.count, *bill_.period);
    return Activity{
        action::kInstallments, QStringLiteral("Pagtos"), first_,
        QStringLiteral("Documento %1 de %2: %3 de %4, vencimentos de %5 a %6")
            .arg(bill_.doc, creditor_,
                 activityCount(bill_.count, QStringLiteral("parcela"), QStringLiteral("parcelas")),
                 activityMoney(Money::fromDouble(installmentValue(bill_))),
                 activityDate(bill_.firstDue), activityDate(last))};
}

std::int64_t writeInstallments(Connection& connection, const InstallmentBill& bill) {
    QDate due = bill.firstDue;
    const Value registered = Value::dateTime(Dates::make(bill.registered));
    const Value value = Value::real(installmentValue(bill));
    std::int64_t first = 0;
    for (int i = 1; i <= bill.count; ++i) {
        const std::int64_t cod =
            connection.insert(QStringLiteral("Pagtos"),
                              {{QStringLiteral("Doc"), Value::text(bill.doc)},
                               {QStringLiteral("CdCedente"), bill.creditor},
                               {QStringLiteral("Parcela"),
                                Value::text(QStringLiteral("%1/%2").arg(i).arg(bill.count))},
                               {QStringLiteral("CdConta1"), bill.account1},
                               {QStringLiteral("CdConta2"), bill.account2},
                               {QStringLiteral("CdConta3"), bill.account3},
                               {QStringLiteral("CdForPgto"), bill.paymentMethod},
                               {QStringLiteral("DataReg"), registered},
                               {QStringLiteral("DataVcto"), Value::dateTime(Dates::make(due))},
                               {QStringLiteral("Valor"), value},
                               {QStringLiteral("Obs"), textOrNull(bill.obs)},
                               {QStringLiteral("PgtoOk"), Value::boolean(false)}});
        if (i == 1) first = cod;
        // Each step starts from the date just used.
        due = nextDueDate(due, *bill.period);
    }
    return first;
}

}  // namespace morven
