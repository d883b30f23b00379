#include "order_listing.h"

#include <algorithm>

#include "dates.h"
#include "display_format.h"
#include "order_pix_print.h"

namespace morven {

namespace {

constexpr int kWidth = 80;
constexpr int kNameWidth = 50;
constexpr int kQtdWidth = 5;
constexpr int kUnitWidth = 3;
constexpr int kPriceWidth = 9;
constexpr int kTotalWidth = 13;

QString spaces(qsizetype count) {
    return QString(std::max<qsizetype>(0, count), QLatin1Char(' '));
}
// A value right-aligned in a column of width characters; a value as long as
// the column or longer is written whole, with no padding.
QString alignRight(const QString& value, int width) {
    return spaces(width - value.size()) + value;
}
QString alignLeft(const QString& value, int width) {
    return value + spaces(width - value.size());
}

QString moneyText(const std::optional<Money>& value) {
    return value ? value->toDisplayString() : QString();
}
QString numberText(const std::optional<std::int64_t>& value) {
    return value ? QString::number(*value) : QString();
}
QString quantityText(const std::optional<double>& value) {
    return value ? formatNumber(*value, QString()) : QString();
}
QString orderNumberText(const std::optional<std::int64_t>& value) {
    return value ? formatNumber(static_cast<long double>(*value), QStringLiteral("00000"))
                 : QString();
}
QString momentText(const QDateTime& now) {
    return now.date().toString(QStringLiteral("dd/MM/yyyy")) + QLatin1Char(' ') +
           now.time().toString(QStringLiteral("HH:mm:ss"));
}

QString itemLine(const OrderListing::Item& item) {
    return alignLeft(item.nomeItem, kNameWidth) + alignRight(quantityText(item.qtd), kQtdWidth) +
           alignRight(item.uniDade, kUnitWidth) +
           alignRight(moneyText(item.vrUnitario), kPriceWidth) +
           alignRight(moneyText(item.vrTotal), kTotalWidth);
}

}  // namespace

QStringList orderListingLines(const OrderListing& order, ListingForm form, const QDateTime& now) {
    const bool print = form == ListingForm::Print;
    const QString rule(kWidth, QLatin1Char('-'));
    const QString title = print ? QStringLiteral("O R C A M E N T  O      -     Numero: ")
                                : QStringLiteral("O R C A M E N T O      -     Numero: ");
    QString customer = QStringLiteral("Cliente: ") + order.nomeCliente;
    if (!print) customer += QStringLiteral(" - ") + order.contato;

    QStringList lines;
    lines << rule;
    lines << title + numberText(order.cdVendedor) + QLatin1Char('/') + orderNumberText(order.cod) +
                 QStringLiteral("     -    Data: ") + momentText(now);
    lines << order.company.nome;
    lines << order.company.endereco + QStringLiteral(" - ") + order.company.cidade +
                 QLatin1Char('-') + order.company.fone;
    lines << rule;
    lines << customer;
    lines << QStringLiteral("For. Pagto: ") + order.formaPagto +
                 QStringLiteral("          Vencimento: ") + Dates::toDisplay(order.dataVecto);
    lines << QStringLiteral("Validade: 05 Dias - Material Sujeito a Estoque     Vendedor: ") +
                 order.nomeVendedor;
    lines << rule;
    lines << QStringLiteral(
        "Descricao                                          Qtde Ud Unitario     SubTotal");
    lines << rule;
    for (const OrderListing::Item& item : order.items) lines << itemLine(item);
    lines << rule;
    lines << QStringLiteral("Vlr Produtos:  ") + moneyText(order.vrProdutos) +
                 QStringLiteral("     Desc.:  ") + moneyText(order.vrDesconto) +
                 QStringLiteral("     Frete:  ") + moneyText(order.vrFrete) +
                 QStringLiteral("     TOTAL:  ") + moneyText(order.vrTotal);
    lines << QStringLiteral("Entrega: ") + order.localEntrega;
    if (!order.pixCode.isEmpty()) {
        lines << rule;
        lines << pixPrintCaption() + QStringLiteral(" - copia e cola:");
        lines << pixCodeLines(order.pixCode, kWidth);
    }
    return lines;
}

}  // namespace morven
