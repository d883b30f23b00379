/*
 * Renders the quote report to PDF and reads the file back to check its text, the position of its
 * words and their relative sizes. The order comes from the printout fixture, whose datasets feed
 * the report directly: the items give the detail lines, while the order and the company record
 * fill the bands around them. Positions are measured from the left margin, 10 mm inside the sheet.
 * One test covers a full order, the other an order without items.
 */
#include <gtest/gtest.h>

#include "order_printout_fixture.h"
#include "quote_report.h"
#include "report.h"

using namespace morven;
using namespace morven::test;

namespace {

class OrderQuoteReportTest : public OrderPrintoutFixture {
  protected:
    // The left edge of a word, in millimetres from the left margin.
    static double leftOf(const std::vector<PdfWord>& words, const QString& text) {
        // findWord returns the first match, so a text that occurs twice is measured at its first
        // place. A missing word records a failure and yields -1, which lets the remaining
        // positions still be checked.
        const PdfWord* w = findWord(words, text);
        EXPECT_TRUE(w) << text.toStdString();
        return w ? w->mm.left() - 10 : -1;
    }
    static double rightOf(const std::vector<PdfWord>& words, const QString& text) {
        const PdfWord* w = findWord(words, text);
        EXPECT_TRUE(w) << text.toStdString();
        return w ? w->mm.right() - 10 : -1;
    }
    // Records no failure of its own: a missing word gives -1, and its ratio to a base height that
    // was found is then negative and fails the size check.
    static double heightOf(const std::vector<PdfWord>& words, const QString& text) {
        const PdfWord* w = findWord(words, text);
        return w ? w->mm.height() : -1;
    }
};

TEST_F(OrderQuoteReportTest, PrintsEveryBandWithItsValuesInPlace) {
    int order = addShopOrder();
    openOrder(order);
    // Moves to the second item before printing. The report must still list both items, so it has
    // to start at the first whatever the cursor's position, and the record number checked after
    // rendering shows where it ends up.
    PedidoItens.next();
    auto report = quoteReport(&PedidoItens, &Pedido, &company);
    EXPECT_EQ(report->title(), u8("Orçamento"));
    QString pdf = renderPdf(*report, QStringLiteral("orcamento.pdf"));
    EXPECT_EQ(PedidoItens.recNo(), 2);  // the cursor is put back
    ASSERT_EQ(pdfPageCount(pdf), 1);
    QSizeF page = pdfPageSizeMm(pdf);
    EXPECT_NEAR(page.width(), 210, 1);
    EXPECT_NEAR(page.height(), 297, 1);

    // Text lines from top to bottom: the heading, the customer block, the
    // column titles, one line per item, the totals.
    QStringList text = pdfText(pdf).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The layout mode of pdftotext fills the gaps between columns with runs of blanks; collapsing
    // them lets a line be compared without its spacing, which the millimetre checks cover instead.
    for (QString& line : text) line = line.simplified();
    // Lines of blanks alone, or the form feed that ends a page, get past SkipEmptyParts and only
    // become empty once simplified, so they are removed here.
    text.removeAll(QString());
    const QStringList expected = {
        u8("Loja São Jorge Orçamento"),
        u8("Rua das Acácias, 12 - Centro - Fone (11) 3333-4444"),
        u8("Cliente: Maria Aparecida Souza Vendedor: Zé Carlos"),
        QStringLiteral("Contato: Dona Maria Data: 05/03/2024 14:30:00"),
        QStringLiteral("Cod Produto Fabricante Qtd Valor SubTotal"),
        QStringLiteral("101 Parafuso sextavado 1/4 Tramontina 1,5 40,00 60,00"),
        u8("202 Chave combinada 13 mm cromo vanádio profissional Tramontina 2 92,50 185,00"),
        QStringLiteral("Desconto: 25,00 Frete: 5,25 TOTAL 225,25"),
    };
    EXPECT_EQ(text, expected);

    auto words = pdfWords(pdf);
    // Millimetres from the left margin, so "Maria" at 15 lies 25 mm from the sheet's edge.
    // "Produto", "Fabricante" and "Qtd" share their left edge with the values of the first item
    // below them: 17, 112 and 142.
    const std::pair<const char*, double> lefts[] = {
        {"Loja", 0},         {"Cliente:", 0},     {"Maria", 15},     {"Vendedor:", 99},
        {"Zé", 116},         {"Contato:", 0},     {"Dona", 15},      {"Data:", 107},
        {"05/03/2024", 116}, {"Cod", 0},          {"Produto", 17},   {"Fabricante", 112},
        {"Qtd", 142},        {"Valor", 161},      {"SubTotal", 176}, {"101", 0},
        {"Parafuso", 17},    {"Tramontina", 112}, {"1,5", 142},      {"Desconto:", 2},
        {"25,00", 21},       {"Frete:", 74},      {"5,25", 86},      {"TOTAL", 127},
    };
    for (auto [word, x] : lefts) EXPECT_NEAR(leftOf(words, u8(word)), x, 0.6) << word;
    // The title at the top right, the money right-aligned in their columns.
    EXPECT_NEAR(leftOf(words, u8("Orçamento")), 168, 1.5);
    // 190 mm from the margin is 200 mm from the sheet's edge, which leaves 10 mm on the right of a
    // page 210 mm wide.
    EXPECT_NEAR(rightOf(words, u8("Orçamento")), 190, 1.5);
    // Amounts of different length must end at the same place: "60,00" and "185,00" both at 189, as
    // does the total of 225,25 under them.
    EXPECT_NEAR(rightOf(words, QStringLiteral("40,00")), 170, 0.6);
    EXPECT_NEAR(rightOf(words, QStringLiteral("92,50")), 170, 0.6);
    EXPECT_NEAR(rightOf(words, QStringLiteral("60,00")), 189, 0.6);
    EXPECT_NEAR(rightOf(words, QStringLiteral("185,00")), 189, 0.6);
    EXPECT_NEAR(rightOf(words, QStringLiteral("225,25")), 189, 0.6);
    // Sizes: the shop 16 pt, the title, discount and freight 12 pt, the items
    // and the labels of the totals 10 pt, the total 14 pt.
    double base = heightOf(words, QStringLiteral("Parafuso"));
    // Dividing by the height of a 10 pt word turns the sizes into plain ratios, free of how much
    // taller a word's box is than its letters: 16 pt gives 1.6, 14 pt gives 1.4 and 12 pt gives
    // 1.2.
    EXPECT_NEAR(heightOf(words, QStringLiteral("Desconto:")) / base, 1, 0.1);
    EXPECT_NEAR(heightOf(words, QStringLiteral("TOTAL")) / base, 1, 0.1);
    EXPECT_NEAR(heightOf(words, QStringLiteral("Loja")) / base, 1.6, 0.1);
    EXPECT_NEAR(heightOf(words, u8("Orçamento")) / base, 1.2, 0.1);
    EXPECT_NEAR(heightOf(words, QStringLiteral("25,00")) / base, 1.2, 0.1);
    EXPECT_NEAR(heightOf(words, QStringLiteral("5,25")) / base, 1.2, 0.1);
    EXPECT_NEAR(heightOf(words, QStringLiteral("225,25")) / base, 1.4, 0.1);
}

TEST_F(OrderQuoteReportTest, OrderWithoutItemsPrintsItsHeaderBandsAndTotals) {
    int order = addHeader(std::nullopt);
    // The order query shows the seller's full name.
    Pedido.addLookupField(QStringLiteral("Nome_Vendedor_Completo"), QStringLiteral("CdVendedor"),
                          &vendedor, QStringLiteral("Cod"), QStringLiteral("Nome"), 50);
    // Opened only after the extra lookup field has been added, so that the field is part of the
    // order dataset when its records are read.
    openOrder(order);
    auto report =
        quoteReport(&PedidoItens, &Pedido, &company, QStringLiteral("Nome_Vendedor_Completo"));
    QString pdf = renderPdf(*report, QStringLiteral("sem_itens.pdf"));
    // Read after rendering, which is when the detail lines are run through. The column titles and
    // the totals are still expected below, with nothing between them.
    EXPECT_EQ(report->detailCount(), 0);
    ASSERT_EQ(pdfPageCount(pdf), 1);
    QStringList text = pdfText(pdf).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (QString& line : text) line = line.simplified();
    text.removeAll(QString());
    const QStringList expected = {
        u8("Loja São Jorge Orçamento"),
        u8("Rua das Acácias, 12 - Centro - Fone (11) 3333-4444"),
        u8("Cliente: Maria Aparecida Souza Vendedor: José Carlos Pereira"),
        QStringLiteral("Contato: Dona Maria Data: 05/03/2024 14:30:00"),
        QStringLiteral("Cod Produto Fabricante Qtd Valor SubTotal"),
        QStringLiteral("Desconto: Frete: 5,25 TOTAL 250,25"),
    };
    // The optional last argument names the field for the seller, so the full name replaces "Zé
    // Carlos". The null discount leaves its label without a value, and the total is 245,00 + 5,25
    // = 250,25.
    EXPECT_EQ(text, expected);
}

}  // namespace
