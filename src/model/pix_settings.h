#pragma once

#include <QString>
#include <cstdint>
#include <optional>

#include "pix_code.h"

namespace morven {

class Connection;

// The shop's PIX account as stored (the one ConfigPix row): the key as it goes
// into the code, the receiver's name and city as typed, and the payment
// method the till takes as PIX.
struct PixSettings {
    QString key;
    QString name;
    QString city;
    std::int64_t paymentMethod = 0;
};

// The stored account, or nothing when there is no row or a part of it is
// missing (the till then asks for the settings).
std::optional<PixSettings> readPixSettings(Connection& connection);

// Whether the payment method is the PIX one of these settings.
bool isPixMethod(const std::optional<PixSettings>& settings, std::int64_t cdFormaPagto);

// Whether the till takes the payment method as PIX: the method of the stored
// row, complete or not, or without one a method whose name says "PIX" (the
// till then asks for the settings instead of taking it as any other method).
bool methodMeansPix(Connection& connection, std::int64_t cdFormaPagto);

// The payment method of the order as stored (0 when it has none).
std::int64_t orderPaymentMethod(Connection& connection, std::int64_t order);

// The code's contents for an order: the shop's account, the order's stored
// total to the centavo and its transaction id ("PEDIDO00042"). Throws
// DataError when the order is not there.
PixPayload pixPayloadForOrder(Connection& connection, const PixSettings& settings,
                              std::int64_t order);

// What the till says when the method is PIX but the account is not set up.
QString pixNotConfiguredText();

}  // namespace morven
