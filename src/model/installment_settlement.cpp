#include "installment_settlement.h"

#include "cash_entry.h"
#include "connection.h"
#include "dataset.h"

namespace morven {

namespace {

double number(Dataset& d, const char* field) {
    Field f = d.field(QString::fromLatin1(field));
    return f.isNull() ? 0.0 : f.asFloat();
}

QDate dateOf(Dataset& d, const char* field) {
    Field f = d.field(QString::fromLatin1(field));
    return f.isNull() ? QDate() : f.asDateTime().date();
}

// The log's line of the installment being stored (before it is posted: a
// list of open installments no longer shows a paid one).
Activity settlementLine(Connection& connection, Dataset& d) {
    const Value creditor = d.field(QStringLiteral("CdCedente")).value();
    const QString name =
        creditor.isNull() ? QString()
                          : connection
                                .scalar(QStringLiteral("Select Nome From Cedente Where Cod = :cod"),
                                        {{QStringLiteral("cod"), creditor}})
                                .toText();
    const QDate paid = dateOf(d, "DataPgto");
    const QString what =
        paid.isValid()
            ? QStringLiteral("paga em %1, %2 no caixa")
                  .arg(activityDate(paid), activityMoney(installmentAmount(d)))
            : QStringLiteral("em aberto, %1, vencimento %2")
                  .arg(activityMoney(installmentAmount(d)), activityDate(dateOf(d, "DataVcto")));
    const Value reg = d.field(QStringLiteral("Reg")).value();
    return {paid.isValid() ? action::kSettlement : action::kInstallmentChange,
            QStringLiteral("Pagtos"), reg.isNull() ? 0 : reg.toInteger(),
            QStringLiteral("Documento %1, parcela %2, de %3: %4")
                .arg(d.field(QStringLiteral("Doc")).asString(),
                     d.field(QStringLiteral("Parcela")).asString(), name, what)};
}

}  // namespace

std::optional<SettlementRefusal> settlementRefusal(Dataset& d, const QDate& today) {
    using Box = SettlementRefusal::Box;
    const QDate due = dateOf(d, "DataVcto");
    const QDate registered = dateOf(d, "DataReg");
    if (due.isValid() && registered.isValid() && due < registered)
        return SettlementRefusal{Box::DueDate,
                                 QStringLiteral("Data de entrega > que data do vencimento !")};
    const QDate paid = dateOf(d, "DataPgto");
    if (paid.isValid() && paid > today)
        return SettlementRefusal{Box::PaymentDate,
                                 QStringLiteral("A data não pode ser superior a de hoje!")};
    if (number(d, "Valor") <= 0)
        return SettlementRefusal{Box::Value, QStringLiteral("O Valor deve ser  maior que zero!")};
    if (number(d, "Juros") < 0)
        return SettlementRefusal{Box::Interest, QStringLiteral("O Juro deve ser  maior que zero!")};
    if (number(d, "Desconto") < 0)
        return SettlementRefusal{Box::Discount,
                                 QStringLiteral("O Desconto deve ser  maior que zero!")};
    return std::nullopt;
}

Money installmentAmount(Dataset& d) {
    const auto shown = [&d](const char* field) {
        return Money::fromDouble(number(d, field)).asShown();
    };
    return shown("Valor") + shown("Juros") - shown("Desconto");
}

void settleInstallment(Connection& connection, Dataset& d) {
    const QDate paid = dateOf(d, "DataPgto");
    d.field(QStringLiteral("PgtoOk")).setAsBoolean(paid.isValid());
    if (!paid.isValid()) return;

    CashEntry entry;
    entry.kind = CashEntry::Kind::Debit;
    entry.date = paid;
    entry.doc = d.field(QStringLiteral("Doc")).asString();
    entry.conta1 = d.field(QStringLiteral("CdConta1")).value();
    entry.conta2 = d.field(QStringLiteral("CdConta2")).value();
    entry.conta3 = d.field(QStringLiteral("CdConta3")).value();
    entry.formaPagto = d.field(QStringLiteral("CdForPgto")).value();
    entry.obs = d.field(QStringLiteral("Obs")).asString();
    // The creditor's name as it is stored now.
    const Value creditor = d.field(QStringLiteral("CdCedente")).value();
    if (!creditor.isNull())
        entry.historico = connection
                              .scalar(QStringLiteral("Select Nome From Cedente Where Cod = :cod"),
                                      {{QStringLiteral("cod"), creditor}})
                              .toText();
    entry.amount = installmentAmount(d);
    storeCashEntry(connection, entry);
}

InstallmentSettlement::InstallmentSettlement(Connection& connection, Dataset& installment,
                                             const QDate& today)
    : Command(connection), installment_(installment), today_(today) {
    touching(installment);
}

QString InstallmentSettlement::validate() {
    refusedBox_.reset();
    std::optional<SettlementRefusal> refusal = settlementRefusal(installment_, today_);
    if (!refusal) return {};
    refusedBox_ = refusal->box;
    return refusal->text;
}

void InstallmentSettlement::run() {
    // The cash row first, then the installment.
    settleInstallment(connection(), installment_);
    line_ = settlementLine(connection(), installment_);
    installment_.post();
}

std::optional<Activity> InstallmentSettlement::activity() const {
    return line_;
}

}  // namespace morven
