#pragma once

#include <QDate>
#include <cstdint>

#include "command.h"
#include "value.h"

namespace morven {

// The receipt of a concluded, unpaid order at the till: one credit row enters
// the cash book (today, the order number as the document, the customer's name
// as its history, preceded by "PIX PEDIDO 00012 - " when the order's payment
// method is the shop's PIX one, "Vendas", the seller's three accounts, the order's payment method
// and its whole total) and the order becomes received (Pago true, Ativo false, BaixaEstoque true).
// Both writes are stored together or not at all. An order that another copy of the program received
// or returned meanwhile is refused. The activity log gets the order, its customer, the amount and
// the cash row.
class OrderReceipt : public Command {
  public:
    OrderReceipt(Connection& connection, std::int64_t order, const QDate& today);

    // The code of the cash row written (after a receipt that was done).
    std::int64_t cashRow() const { return cashRow_; }

    static QString notReceivableText();

  protected:
    QString validate() override;
    void run() override;
    std::optional<Activity> activity() const override;

  private:
    std::int64_t order_;
    QDate today_;
    std::int64_t cashRow_ = 0;
    QString customer_;
    Money amount_;
};

// Whether the order is still concluded and unpaid, as stored now.
bool isOrderToReceive(Connection& connection, std::int64_t order);

}  // namespace morven
