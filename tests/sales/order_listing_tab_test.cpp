#include <gtest/gtest.h>

#include <QFontInfo>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <limits>

#include "dates.h"
#include "order_listing.h"
#include "order_listing_reader.h"
#include "order_listing_tab.h"
#include "order_printout_fixture.h"
#include "scripted_dialogs.h"

using namespace morven;
using namespace morven::test;

namespace {

class OrderListingTabTest : public OrderPrintoutFixture {
  protected:
    template <class T>
    T* child(const char* name) {
        auto* w = tab.findChild<T*>(QString::fromLatin1(name));
        EXPECT_TRUE(w) << name;
        return w;
    }

    // Clicks "Imprimir" and returns the PDF of what reached the printer.
    QString clickImprimir(const QString& file) {
        QString pdf;
        dialogs.onPrint = [&](PageSource& pages) { pdf = renderPdf(pages, file); };
        child<QPushButton>("Button5")->click();
        EXPECT_FALSE(pdf.isEmpty());
        return pdf;
    }

    // The PDF's text lines with their blanks collapsed (the text reader does
    // not keep runs of spaces).
    static QStringList printedLines(const QString& pdf) {
        QStringList lines = pdfText(pdf).split(QLatin1Char('\n'));
        for (QString& l : lines) l = l.simplified();
        while (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
        return lines;
    }
    static QStringList simplified(QStringList lines) {
        for (QString& l : lines) l = l.simplified();
        return lines;
    }

    ScriptedDialogs dialogs;
    OrderListingTab tab;
};

TEST_F(OrderListingTabTest, ImprimirBeforeAnyListingPrintsTheSingleLineListaDoPedido) {
    tab.show();
    auto* box = child<QPlainTextEdit>("RichEdit1");
    EXPECT_TRUE(box->isReadOnly());
    EXPECT_EQ(box->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(box->lineWrapMode(), QPlainTextEdit::NoWrap);
    EXPECT_TRUE(QFontInfo(box->font()).fixedPitch());
    EXPECT_EQ(box->font().pointSizeF(), 8);
    EXPECT_EQ(box->toPlainText(), QStringLiteral("Lista do Pedido"));
    EXPECT_EQ(child<QPushButton>("Button5")->text(), QStringLiteral("Imprimir"));

    QString pdf = clickImprimir(QStringLiteral("vazio.pdf"));
    // Printed straight away, with no question, as the job "PEDIDO".
    ASSERT_EQ(dialogs.asked().size(), 1u);
    EXPECT_EQ(dialogs.asked()[0].kind, QStringLiteral("print"));
    EXPECT_EQ(dialogs.asked()[0].text, QStringLiteral("PEDIDO"));
    EXPECT_EQ(pdfPageCount(pdf), 1);
    EXPECT_EQ(pdfText(pdf).trimmed(), QStringLiteral("Lista do Pedido"));
}

TEST_F(OrderListingTabTest, ImprimirPrintsTheListingLineByLineInEightPointFixedPitch) {
    int order = addShopOrder();
    openOrder(order);
    QStringList lines =
        orderListingLines(readOrderListing(Pedido, PedidoItens, company, QStringLiteral("Pix")),
                          ListingForm::Print, Dates::make(QDate(2024, 3, 6), QTime(10, 0)));
    tab.setLines(lines);
    EXPECT_EQ(tab.lines(), lines);

    QString pdf = clickImprimir(QStringLiteral("pedido.pdf"));
    EXPECT_EQ(printedLines(pdf), simplified(lines));
    for (const QString& font : pdfFonts(pdf))
        EXPECT_TRUE(font.contains(QLatin1String("Mono"))) << font.toStdString();
    // Columns of 8 pt (0,6 em each, about 1,7 mm) from the left margin: a
    // line of 80 hyphens on one line, the quantity 1,5 ending at column 55,
    // the sub-totals at column 80.
    const double column = 0.6 * 8 * 25.4 / 72;
    auto words = pdfWords(pdf);
    const PdfWord* rule = findWord(words, QStringLiteral("-").repeated(80));
    ASSERT_TRUE(rule);
    EXPECT_NEAR(rule->mm.left(), 10, 0.5);
    EXPECT_NEAR(rule->mm.width(), 80 * column, 1);
    auto endsAtColumn = [&](const char* word, int n) {
        const PdfWord* w = findWord(words, QString::fromLatin1(word));
        ASSERT_TRUE(w) << word;
        EXPECT_NEAR(w->mm.right(), 10 + n * column, 1) << word;
    };
    endsAtColumn("1,5", 55);
    endsAtColumn("kg", 58);
    endsAtColumn("40,00", 67);
    endsAtColumn("60,00", 80);
    endsAtColumn("185,00", 80);

    // The preview form's customer line ends with the separator when there is
    // no contact; the box keeps it as it is.
    QStringList withBlank = {QStringLiteral("Cliente: Maria - ")};
    tab.setLines(withBlank);
    EXPECT_EQ(tab.lines(), withBlank);
}

}  // namespace
