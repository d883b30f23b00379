#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

#include "money.h"

namespace morven {

// The values of an order that its 80-column listing prints. An empty value
// (never given) prints as empty text.
struct OrderListing {
    struct Company {
        QString nome, endereco, cidade, fone;
    };
    struct Item {
        QString nomeItem;
        std::optional<double> qtd;
        QString uniDade;
        std::optional<Money> vrUnitario;
        std::optional<Money> vrTotal;
    };

    Company company;
    std::optional<std::int64_t> cod;         // order number
    std::optional<std::int64_t> cdVendedor;  // seller number
    QString nomeCliente;
    QString contato;
    QString nomeVendedor;  // the seller's short name
    QString formaPagto;    // the payment method's name as the order screen shows it
    QDateTime dataVecto;   // invalid: no due date
    std::optional<Money> vrProdutos, vrDesconto, vrFrete, vrTotal;
    QString localEntrega;
    std::vector<Item> items;  // in list order
    QString pixCode;          // the order's PIX code (orderPixCode), empty for none
};

// The two forms of the listing: the one sent to the printer and the one shown
// on the screen. They differ only in the title's spacing and in the contact
// after the customer's name (preview form only).
enum class ListingForm { Print, Preview };

// The order listing, one text line each, 80 columns wide: a quote heading
// with the order number and the moment it was made (now), the shop, the
// customer, payment and seller, the column titles, one line per item and the
// totals. An item line is the product name left-aligned in 50 columns, then
// the quantity (5), unit (3), unit price (9) and sub-total (13), each
// right-aligned: exactly 80 characters while every value fits its column; a
// longer value is written whole and pushes the rest of the line to the
// right. With a PIX code, a rule, the caption "Pague com PIX" and the code's
// "copia e cola" text cut into lines of 80 follow. Money shows ",0.00", the quantity up to 15
// significant digits
// ("1,5"), dates dd/MM/yyyy with the time when they have one.
QStringList orderListingLines(const OrderListing& order, ListingForm form, const QDateTime& now);

}  // namespace morven
