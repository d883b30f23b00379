#pragma once

#include <QDate>
#include <QString>
#include <optional>

#include "command.h"
#include "money.h"
#include "value.h"

namespace morven {

class Dataset;

// Why an installment being edited cannot be stored, and the box to correct.
struct SettlementRefusal {
    enum class Box { DueDate, PaymentDate, Value, Interest, Discount };
    Box box;
    QString text;
};

// The first check the installment (the current row of a "Pagtos" dataset
// being edited) fails, in the settlement screen's order; nothing when it may
// be stored. A payment date after today is refused.
std::optional<SettlementRefusal> settlementRefusal(Dataset& installment, const QDate& today);

// The amount of an installment: Valor + Juros - Desconto (empty counts as
// zero), each in centavos as it is shown, so that the cash book's debit is
// the sum of what the screen shows.
Money installmentAmount(Dataset& installment);

// Marks the edited installment paid when it has a payment date (open
// otherwise) and, when paid, writes its debit into the cash book: the amount,
// dated the payment date, with the creditor's name as history. The caller
// posts the row, inside the same transaction.
void settleInstallment(Connection& connection, Dataset& installment);

// A save of the settlement screen as one command: the checks, the cash debit
// and the installment stored together or not at all. The activity log gets
// the installment, its creditor and amount, and its payment ("Baixa de
// parcela") or that it is open ("Parcela alterada").
class InstallmentSettlement : public Command {
  public:
    InstallmentSettlement(Connection& connection, Dataset& installment, const QDate& today);

    // The box at fault after a refusal.
    std::optional<SettlementRefusal::Box> refusedBox() const { return refusedBox_; }

  protected:
    QString validate() override;
    void run() override;
    std::optional<Activity> activity() const override;

  private:
    Dataset& installment_;
    QDate today_;
    std::optional<SettlementRefusal::Box> refusedBox_;
    std::optional<Activity> line_;
};

}  // namespace morven
