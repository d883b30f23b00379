#include "order_listing_reader.h"

#include "dataset.h"

namespace morven {

namespace {

Value read(Dataset& dataset, const char* field) {
    if (!dataset.isActive()) return {};
    return dataset.field(QString::fromLatin1(field)).value();
}

QString text(Dataset& dataset, const char* field) {
    return read(dataset, field).toText();
}

std::optional<Money> money(Dataset& dataset, const char* field) {
    Value v = read(dataset, field);
    if (v.isNull()) return std::nullopt;
    return v.toMoney();
}

std::optional<std::int64_t> integer(Dataset& dataset, const char* field) {
    Value v = read(dataset, field);
    if (v.isNull()) return std::nullopt;
    return v.toInteger();
}

std::optional<double> number(Dataset& dataset, const char* field) {
    Value v = read(dataset, field);
    if (v.isNull()) return std::nullopt;
    return static_cast<double>(v.toNumber());
}

QDateTime moment(Dataset& dataset, const char* field) {
    Value v = read(dataset, field);
    return v.isNull() ? QDateTime() : v.toDateTime();
}

}  // namespace

OrderListing readOrderListing(Dataset& order, Dataset& items, Dataset& company,
                              const QString& paymentName) {
    OrderListing listing;
    listing.company = {text(company, "Nome"), text(company, "Endereco"), text(company, "Cidade"),
                       text(company, "Fone")};
    listing.cod = integer(order, "Cod");
    listing.cdVendedor = integer(order, "CdVendedor");
    listing.nomeCliente = text(order, "Nome_Cliente");
    listing.contato = text(order, "Contato");
    listing.nomeVendedor = text(order, "Nome_Vendedor");
    listing.formaPagto = paymentName;
    listing.dataVecto = moment(order, "DataVecto");
    listing.vrProdutos = money(order, "VrProdutos");
    listing.vrDesconto = money(order, "VrDesconto");
    listing.vrFrete = money(order, "VrFrete");
    listing.vrTotal = money(order, "VrTotal");
    listing.localEntrega = text(order, "LocalEntrega");

    if (!items.isActive()) return listing;
    for (items.first(); !items.eof(); items.next()) {
        listing.items.push_back({text(items, "Nome_Item"), number(items, "Qtd"),
                                 text(items, "Uni_dade"), money(items, "VrUnitario"),
                                 money(items, "VrTotal")});
    }
    items.first();
    return listing;
}

}  // namespace morven
