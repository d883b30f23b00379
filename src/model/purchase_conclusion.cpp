#include "purchase_conclusion.h"

#include "connection.h"
#include "query.h"
#include "stock_change.h"

namespace morven {

namespace {

const QString kCod = QStringLiteral("Cod");

}  // namespace

PurchaseConclusion::PurchaseConclusion(Connection& connection, std::int64_t purchase)
    : Command(connection), purchase_(purchase) {}

QString PurchaseConclusion::validate() {
    const Params key{{kCod, Value::integer(purchase_)}};
    const Value posted =
        connection().scalar(QStringLiteral("Select Estok From Compras Where Cod = :Cod"), key);
    if (posted.isNull() && connection()
                                   .scalar(QStringLiteral("Select Count(*) From Compras "
                                                          "Where Cod = :Cod"),
                                           key)
                                   .toInteger() == 0)
        return QStringLiteral("Esta compra não existe mais.");
    // Posting twice would add the goods to stock twice.
    if (!posted.isNull() && posted.toBoolean())
        return QStringLiteral("Esta compra já foi lançada no estoque.");
    items_ =
        connection()
            .scalar(QStringLiteral("Select Count(*) From ComprasItens Where CdCompra = :Cod"), key)
            .toInteger();
    return items_ == 0 ? noItemsText() : QString();
}

void PurchaseConclusion::run() {
    postPurchase(connection(), purchase_);
    supplier_ = connection()
                    .scalar(QStringLiteral("Select c.Nome From Compras p Join Cedente c On "
                                           "c.Cod = p.CdCedente Where p.Cod = :Cod"),
                            {{kCod, Value::integer(purchase_)}})
                    .toText();
}

std::optional<Activity> PurchaseConclusion::activity() const {
    return Activity{action::kPurchasePosting, QStringLiteral("Compras"), purchase_,
                    QStringLiteral("Compra %1 de %2: %3 no estoque")
                        .arg(QString::number(purchase_), supplier_,
                             activityCount(items_, QStringLiteral("item lançado"),
                                           QStringLiteral("itens lançados")))};
}

void postPurchase(Connection& connection, std::int64_t purchase) {
    Query header(&connection, {QStringLiteral("Select CdCedente, Data"),
                               QStringLiteral("From Compras"), QStringLiteral("Where Cod = :Cod")});
    header.setParam(kCod, Value::integer(purchase));
    header.open();
    const Value supplier = header.field(QStringLiteral("CdCedente")).value();
    const Value date = header.field(QStringLiteral("Data")).value();

    Query items(&connection,
                {QStringLiteral("Select CdItem, Qtd, VrUnit, VrVenda, VrMin"),
                 QStringLiteral("From ComprasItens"), QStringLiteral("Where CdCompra = :Cod"),
                 QStringLiteral("Order by Cod")});
    items.setParam(kCod, Value::integer(purchase));
    items.open();
    for (items.first(); !items.eof(); items.next()) {
        const Value reg = items.field(QStringLiteral("CdItem")).value();
        const Value qty = items.field(QStringLiteral("Qtd")).value();
        // Prices first, so that the stock value follows the new sale price.
        connection.execute(
            QStringLiteral("Update Produtos Set VrVenda = :VrVenda, VrMinimo = :VrMin, "
                           "QtdUltCp = :Qtd, VrUltCp = :VrUnit, CdFornecedor = :CdCedente, "
                           "DataUltCp = :Data Where Reg = :Reg"),
            {{QStringLiteral("VrVenda"), items.field(QStringLiteral("VrVenda")).value()},
             {QStringLiteral("VrMin"), items.field(QStringLiteral("VrMin")).value()},
             {QStringLiteral("Qtd"), qty},
             {QStringLiteral("VrUnit"), items.field(QStringLiteral("VrUnit")).value()},
             {QStringLiteral("CdCedente"), supplier},
             {QStringLiteral("Data"), date},
             {QStringLiteral("Reg"), reg}});
        changeStock(connection, reg.toInteger(), static_cast<double>(qty.toNumber()));
    }
    connection.execute(QStringLiteral("Update Compras Set Estok = True Where Cod = :Cod"),
                       {{kCod, Value::integer(purchase)}});
}

}  // namespace morven
