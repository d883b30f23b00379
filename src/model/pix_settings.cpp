#include "pix_settings.h"

#include "connection.h"
#include "data_error.h"
#include "query.h"

namespace morven {

std::optional<PixSettings> readPixSettings(Connection& connection) {
    Query row(&connection, {QStringLiteral("Select Chave, Nome, Cidade, CdFormaPagto"),
                            QStringLiteral("From ConfigPix Order by Cod")});
    row.open();
    if (row.isEmpty()) return std::nullopt;
    PixSettings settings;
    settings.key = row.field(QStringLiteral("Chave")).asString().trimmed();
    settings.name = row.field(QStringLiteral("Nome")).asString().trimmed();
    settings.city = row.field(QStringLiteral("Cidade")).asString().trimmed();
    settings.paymentMethod = row.field(QStringLiteral("CdFormaPagto")).asInteger();
    if (settings.key.isEmpty() || settings.name.isEmpty() || settings.city.isEmpty() ||
        settings.paymentMethod == 0)
        return std::nullopt;
    return settings;
}

bool isPixMethod(const std::optional<PixSettings>& settings, std::int64_t cdFormaPagto) {
    return settings && cdFormaPagto != 0 && settings->paymentMethod == cdFormaPagto;
}

bool methodMeansPix(Connection& connection, std::int64_t cdFormaPagto) {
    if (cdFormaPagto == 0) return false;
    const Params method{{QStringLiteral("Cod"), Value::integer(cdFormaPagto)}};
    const Value stored =
        connection.scalar(QStringLiteral("Select CdFormaPagto From ConfigPix Order by Cod"));
    if (!stored.isNull()) return stored.toInteger() == cdFormaPagto;
    return connection.scalar(QStringLiteral("Select Nome From FormaPagto Where Cod = :Cod"), method)
        .toText()
        .toUpper()
        .contains(QStringLiteral("PIX"));
}

std::int64_t orderPaymentMethod(Connection& connection, std::int64_t order) {
    return connection
        .scalar(QStringLiteral("Select CdFormaPagto From Pedido Where Cod = :Cod"),
                {{QStringLiteral("Cod"), Value::integer(order)}})
        .toInteger();
}

PixPayload pixPayloadForOrder(Connection& connection, const PixSettings& settings,
                              std::int64_t order) {
    const Value total =
        connection.scalar(QStringLiteral("Select VrTotal From Pedido Where Cod = :Cod"),
                          {{QStringLiteral("Cod"), Value::integer(order)}});
    if (total.isNull())
        throw DataError(
            QStringLiteral("O pedido %1 não foi encontrado.").arg(order, 5, 10, QLatin1Char('0')));
    PixPayload payload;
    payload.key = settings.key;
    payload.amount = total.toMoney().asShown();
    payload.name = settings.name;
    payload.city = settings.city;
    payload.transactionId = pixOrderTransactionId(static_cast<int>(order));
    return payload;
}

QString pixNotConfiguredText() {
    return QStringLiteral("Configure o PIX em Ferramentas > PIX.");
}

}  // namespace morven
