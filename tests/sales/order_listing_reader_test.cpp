/*
 * Stores an order in the test database, opens the datasets on it and reads them into a listing,
 * then turns that listing into text lines. Checking both stages shows that a stored value reaches
 * its place in the printout. The order must be stored before openOrder, which positions the
 * datasets the reader takes its values from.
 */
#include <gtest/gtest.h>

#include "dates.h"
#include "order_listing.h"
#include "order_listing_reader.h"
#include "order_printout_fixture.h"

using namespace morven;
using namespace morven::test;

namespace {

class OrderListingReaderTest : public OrderPrintoutFixture {};

TEST_F(OrderListingReaderTest, ReadsTheOrderScreensDatasetsAndLeavesTheItemsOnTheFirst) {
    int order = addShopOrder();
    openOrder(order);
    // Starts from the last of the two items, so that record 1 afterwards can only come from the
    // reader moving the cursor.
    PedidoItens.last();

    OrderListing listing = readOrderListing(Pedido, PedidoItens, company, u8("À vista"));
    EXPECT_EQ(PedidoItens.recNo(), 1);
    EXPECT_EQ(listing.company.nome, u8("Loja São Jorge"));
    EXPECT_EQ(listing.company.cidade, u8("São Paulo"));
    EXPECT_EQ(listing.cod, order);
    EXPECT_EQ(listing.formaPagto, u8("À vista"));

    QStringList lines = orderListingLines(listing, ListingForm::Preview,
                                          Dates::make(QDate(2024, 3, 6), QTime(10, 0)));
    const QStringList expected = {
        QStringLiteral("O R C A M E N T O      -     Numero: 1/%1     -    Data: 06/03/2024 "
                       "10:00:00")
            .arg(order, 5, 10, QLatin1Char('0')),
        u8("Loja São Jorge"),
        u8("Rua das Acácias, 12 - São Paulo-(11) 3333-4444"),
        QStringLiteral("-").repeated(80),
        QStringLiteral("Cliente: Maria Aparecida Souza - Dona Maria"),
        u8("For. Pagto: À vista          Vencimento: 20/03/2024"),
        u8("Validade: 05 Dias - Material Sujeito a Estoque     Vendedor: Zé Carlos"),
    };
    // Index 0 is a rule, and indexes 8 to 10 are the item heading between its two rules; this
    // comparison covers 1 to 7 and the next one takes up at 11, the first item.
    EXPECT_EQ(lines.mid(1, expected.size()), expected);
    const QStringList tail = {
        QStringLiteral(
            "Parafuso sextavado 1/4                              1,5 kg    40,00        60,00"),
        u8("Chave combinada 13 mm cromo vanádio profissional      2 PC    92,50       185,00"),
        QStringLiteral("-").repeated(80),
        QStringLiteral(
            "Vlr Produtos:  245,00     Desc.:  25,00     Frete:  5,25     TOTAL:  225,25"),
        u8("Entrega: Balcão"),
    };
    EXPECT_EQ(lines.mid(11), tail);
}

TEST_F(OrderListingReaderTest, OrderWithoutItemsOrDiscountReadsEmptyValues) {
    int order = addHeader(std::nullopt);
    openOrder(order);
    OrderListing listing = readOrderListing(Pedido, PedidoItens, company, QString());
    EXPECT_TRUE(listing.items.empty());
    EXPECT_FALSE(listing.vrDesconto.has_value());
    // Money counts in ten-thousandths: 245,00 + 5,25 with no discount is 250,25, or 2502500 units.
    EXPECT_EQ(listing.vrTotal, Money::fromUnits(2502500));
    QStringList lines = orderListingLines(listing, ListingForm::Print, Dates::now());
    ASSERT_EQ(lines.size(), 14);
    EXPECT_EQ(
        lines[12],
        QStringLiteral("Vlr Produtos:  245,00     Desc.:       Frete:  5,25     TOTAL:  250,25"));

    // A closed items list reads as no items.
    PedidoItens.close();
    EXPECT_TRUE(readOrderListing(Pedido, PedidoItens, company, QString()).items.empty());
}

}  // namespace
