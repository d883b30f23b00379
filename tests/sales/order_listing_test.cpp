/*
 * Pins down the text of an order listing, character by character, for orders built in memory
 * without a database. A common sample order is formatted in the print and preview forms, and the
 * tests then change single fields of their own copy to see which lines react. The clock is passed
 * in as a fixed moment, so the title line can be compared literally. Lines are addressed by index:
 * 0 to 10 are the heading, and items start at 11.
 */
#include <gtest/gtest.h>

#include "dates.h"
#include "order_listing.h"
#include "test_text.h"

using namespace morven;
using namespace morven::test;

namespace {

const QString kRule(80, QLatin1Char('-'));

// Takes amounts written with a decimal comma, with one, two or no decimals ("92,5", "5,25", "25").
// The parse result is dereferenced unchecked, so the text must be a valid amount.
Money money(const char* text) {
    return *Money::parse(QString::fromLatin1(text));
}

// The amounts agree with one another: the items' 60 + 185 + 1174,50 give the products' 1419,50,
// and taking off 25 and adding 5,25 gives the total of 1399,75. Returned by value, so a test can
// alter its copy without touching the others. Adding an item here shifts the totals and delivery
// lines that tests find by index.
OrderListing shopOrder() {
    OrderListing o;
    o.company = {u8("Loja São Jorge"), u8("Rua das Acácias, 12"), u8("São Paulo"),
                 QStringLiteral("(11) 3333-4444")};
    o.cod = 42;
    o.cdVendedor = 3;
    o.nomeCliente = QStringLiteral("Maria Aparecida Souza");
    o.contato = QStringLiteral("Dona Maria");
    o.nomeVendedor = u8("Zé Carlos");
    o.formaPagto = QStringLiteral("Dinheiro");
    o.dataVecto = Dates::make(QDate(2024, 3, 20));
    o.vrProdutos = money("1419,50");
    o.vrDesconto = money("25");
    o.vrFrete = money("5,25");
    o.vrTotal = money("1399,75");
    o.localEntrega = u8("Balcão");
    o.items = {{QStringLiteral("Parafuso sextavado 1/4"), 1.5, QStringLiteral("kg"), money("40"),
                money("60")},
               {u8("Chave combinada 13 mm cromo vanádio profissional"), 2, QStringLiteral("PC"),
                money("92,5"), money("185")},
               {u8("Tinta acrílica branca 18 L"), 10, QStringLiteral("GL"), money("117,45"),
                money("1174,5")}};
    return o;
}

// Single-digit day, month, hour, minute and second, so the expected "05/03/2024 09:07:02" also
// proves the zero padding.
const QDateTime kNow = Dates::make(QDate(2024, 3, 5), QTime(9, 7, 2));

TEST(OrderListingTest, PrintFormListsTheOrderLineByLine) {
    const QStringList expected = {
        kRule,
        QStringLiteral("O R C A M E N T  O      -     Numero: 3/00042     -    Data: 05/03/2024 "
                       "09:07:02"),
        u8("Loja São Jorge"),
        u8("Rua das Acácias, 12 - São Paulo-(11) 3333-4444"),
        kRule,
        QStringLiteral("Cliente: Maria Aparecida Souza"),
        QStringLiteral("For. Pagto: Dinheiro          Vencimento: 20/03/2024"),
        u8("Validade: 05 Dias - Material Sujeito a Estoque     Vendedor: Zé Carlos"),
        kRule,
        QStringLiteral(
            "Descricao                                          Qtde Ud Unitario     SubTotal"),
        kRule,
        QStringLiteral(
            "Parafuso sextavado 1/4                              1,5 kg    40,00        60,00"),
        u8("Chave combinada 13 mm cromo vanádio profissional      2 PC    92,50       185,00"),
        u8("Tinta acrílica branca 18 L                           10 GL   117,45     1.174,50"),
        kRule,
        QStringLiteral(
            "Vlr Produtos:  1.419,50     Desc.:  25,00     Frete:  5,25     TOTAL:  1.399,75"),
        u8("Entrega: Balcão"),
    };
    // The order has a contact, yet this form's customer line ends after the name. Order number 42
    // is padded to five digits behind the seller's key, giving "3/00042", and amounts from a
    // thousand up get a dot, as in "1.419,50".
    EXPECT_EQ(orderListingLines(shopOrder(), ListingForm::Print, kNow), expected);
}

TEST(OrderListingTest, PreviewFormDiffersOnlyInTheTitleSpacingAndTheContact) {
    QStringList print = orderListingLines(shopOrder(), ListingForm::Print, kNow);
    QStringList preview = orderListingLines(shopOrder(), ListingForm::Preview, kNow);
    ASSERT_EQ(preview.size(), print.size());
    EXPECT_EQ(preview[1], QStringLiteral("O R C A M E N T O      -     Numero: 3/00042     -    "
                                         "Data: 05/03/2024 09:07:02"));
    EXPECT_EQ(preview[5], QStringLiteral("Cliente: Maria Aparecida Souza - Dona Maria"));
    for (int i = 0; i < print.size(); ++i)
        if (i != 1 && i != 5) {
            EXPECT_EQ(preview[i], print[i]) << i;
        }

    // With no contact the separator stays, followed by nothing.
    OrderListing noContact = shopOrder();
    noContact.contato.clear();
    EXPECT_EQ(orderListingLines(noContact, ListingForm::Preview, kNow)[5],
              QStringLiteral("Cliente: Maria Aparecida Souza - "));
}

// An item line: name in 50 columns, then quantity ending at column 55, unit at
// 58, unit price at 67 and sub-total at 80; a value too long for its column
// is written whole and pushes the rest to the right.
TEST(OrderListingTest, ItemLinesAlignTheirValuesByColumn) {
    const struct {
        OrderListing::Item item;
        const char* line;
    } cases[] = {
        {{u8("Chave combinada 13 mm cromo vanádio profissional"), 2, QStringLiteral("PC"),
          money("92,5"), money("185")},
         "Chave combinada 13 mm cromo vanádio profissional      2 PC    92,50       185,00"},
        {{QStringLiteral("Cabo"), 1.5, QStringLiteral("m"), money("0,5"), money("0,75")},
         "Cabo                                                1,5  m     0,50         0,75"},
        {{QStringLiteral("Areia"), 0.1 + 0.2, QStringLiteral("m3"), money("120"), money("36")},
         "Areia                                               0,3 m3   120,00        36,00"},
        {{QStringLiteral("Fio"), 12345, QStringLiteral("UN"), money("999999,99"),
          money("9999999999,99")},
         "Fio                                               12345 UN999.999,999.999.999.999,99"},
        {{QStringLiteral("Arruela lisa"), 123456, QStringLiteral("CAIXA"), money("1234567,89"),
          money("9999999,99")},
         "Arruela lisa                                      123456CAIXA1.234.567,89 9.999.999,99"},
        {{QStringLiteral("Devolução"), -2, QStringLiteral("UN"), money("10"), money("-20")},
         "Devolução                                            -2 UN    10,00       -20,00"},
        {{QStringLiteral("Prego 17x27"), std::nullopt, QString(), std::nullopt, std::nullopt},
         "Prego 17x27                                                                     "},
    };
    OrderListing order = shopOrder();
    for (const auto& c : cases) {
        order.items = {c.item};
        QStringList lines = orderListingLines(order, ListingForm::Print, kNow);
        // One item on top of the 14 fixed lines; the item is at index 11, right after the rule
        // under the heading.
        ASSERT_EQ(lines.size(), 15);
        EXPECT_EQ(lines[11], u8(c.line));
    }

    // Quantity 1,5: its last character in column 55.
    order.items = {cases[1].item};
    QString line = orderListingLines(order, ListingForm::Preview, kNow)[11];
    // indexOf counts from zero: the text starts at 52, and adding its three characters gives 55 as
    // a column counted from one. The name "Cabo" holds no "1,5" that could be found first.
    EXPECT_EQ(line.indexOf(QStringLiteral("1,5")) + 3, 55);
    EXPECT_EQ(line.size(), 80);
}

TEST(OrderListingTest, OrderWithoutItemsDiscountOrNumberPrintsEmptyTexts) {
    OrderListing order = shopOrder();
    order.items.clear();
    order.cod.reset();
    order.cdVendedor.reset();
    order.vrDesconto.reset();
    // A due time other than midnight is printed after the date, while the sample order's plain
    // date shows no time.
    order.dataVecto = Dates::make(QDate(2024, 3, 20), QTime(8, 30));
    QStringList lines = orderListingLines(order, ListingForm::Print, kNow);
    ASSERT_EQ(lines.size(), 14);
    // Without seller and number only the slash between them remains; the missing number is not
    // padded to zeros.
    EXPECT_EQ(lines[1], QStringLiteral("O R C A M E N T  O      -     Numero: /     -    Data: "
                                       "05/03/2024 09:07:02"));
    EXPECT_EQ(lines[6],
              QStringLiteral("For. Pagto: Dinheiro          Vencimento: 20/03/2024 08:30:00"));
    // The heading's rule is followed by the totals' rule: no item line.
    EXPECT_EQ(lines[10], kRule);
    EXPECT_EQ(lines[11], kRule);
    // The products' value stays at 1.419,50 although the items are gone, so the totals come from
    // the order's own fields and are not summed from the items. The missing discount leaves
    // blanks, not "0,00".
    EXPECT_EQ(lines[12], QStringLiteral("Vlr Produtos:  1.419,50     Desc.:       Frete:  5,25     "
                                        "TOTAL:  1.399,75"));
    EXPECT_EQ(lines[13], u8("Entrega: Balcão"));
}

}  // namespace
