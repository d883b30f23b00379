// The PIX code on paper: a quote paid by PIX carries its QR symbol and its
// "copia e cola" text after the totals, in the banded report and in the
// 80-column listing; any other quote prints as before, with no code.

#include <gtest/gtest.h>

#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>

#include "dates.h"
#include "order_listing.h"
#include "order_listing_reader.h"
#include "order_listing_tab.h"
#include "order_pix_print.h"
#include "order_printout_fixture.h"
#include "pix_code.h"
#include "quote_report.h"
#include "report.h"
#include "scripted_dialogs.h"
#include "text_listing.h"
#include "widget_find.h"

using namespace morven;
using namespace morven::test;

namespace {

class OrderPixPrintTest : public OrderPrintoutFixture {
  protected:
    OrderPixPrintTest() {
        pix = db->insert(QStringLiteral("FormaPagto"),
                         {{QStringLiteral("CdTipo"), Value::integer(1)},
                          {QStringLiteral("Nome"), Value::text(QStringLiteral("PIX"))},
                          {QStringLiteral("Ativo"), Value::boolean(true)}});
        order = addShopOrder();
    }
    void configure(const QString& key = QStringLiteral("lojasaojorge@exemplo.com.br")) {
        db->insert(QStringLiteral("ConfigPix"),
                   {{QStringLiteral("Chave"), Value::text(key)},
                    {QStringLiteral("Nome"), Value::text(u8("Loja São Jorge Ferragens"))},
                    {QStringLiteral("Cidade"), Value::text(u8("São Paulo"))},
                    {QStringLiteral("CdFormaPagto"), Value::integer(pix)}});
    }
    void payWith(std::int64_t method) {
        db->execute(QStringLiteral("Update Pedido Set CdFormaPagto = :m Where Cod = :c"),
                    {{QStringLiteral("m"), Value::integer(method)},
                     {QStringLiteral("c"), Value::integer(order)}});
    }
    // The code the customer must pay: the stored total 225,25 to the shop.
    QString expectedCode() const {
        PixPayload payload;
        payload.key = QStringLiteral("lojasaojorge@exemplo.com.br");
        payload.amount = *Money::parse(QStringLiteral("225,25"));
        payload.name = u8("Loja São Jorge Ferragens");
        payload.city = u8("São Paulo");
        payload.transactionId = QStringLiteral("PEDIDO%1").arg(order, 5, 10, QLatin1Char('0'));
        return pixCode(payload);
    }

    // The quote report of the order as its screens print it.
    QString quotePdf() {
        openOrder(order);
        auto report = quoteReport(&PedidoItens, &Pedido, &company, QStringLiteral("Nome_Vendedor"),
                                  orderPixCode(db.connection(), Pedido));
        return renderPdf(*report, QStringLiteral("orcamento.pdf"));
    }
    // The listing as the order screen's tab prints it.
    QString listingPdf(int extraItems = 0) {
        openOrder(order);
        OrderListing listing =
            readOrderListing(Pedido, PedidoItens, company, QStringLiteral("PIX"));
        listing.items.resize(listing.items.size() + static_cast<std::size_t>(extraItems),
                             listing.items.front());
        listing.pixCode = orderPixCode(db.connection(), Pedido);
        OrderListingTab tab;
        tab.setLines(orderListingLines(listing, ListingForm::Print, Dates::now()), listing.pixCode);
        QString pdf;
        dialogs.onPrint = [&](PageSource& pages) {
            pdf = renderPdf(pages, QStringLiteral("pedido.pdf"));
        };
        test::child<QPushButton>(&tab, "Button5")->click();
        EXPECT_FALSE(pdf.isEmpty());
        return pdf;
    }

    // What a phone's reader finds on a page of the PDF (1-based), empty for
    // nothing.
    QString decoded(const QString& pdf, int page) {
        const QString png = tempPath(QStringLiteral("page"));
        QProcess render;
        render.start(QStringLiteral("pdftoppm"),
                     {QStringLiteral("-r"), QStringLiteral("150"), QStringLiteral("-png"),
                      QStringLiteral("-singlefile"), QStringLiteral("-f"), QString::number(page),
                      QStringLiteral("-l"), QString::number(page), pdf, png});
        EXPECT_TRUE(render.waitForFinished(30000) && render.exitCode() == 0);
        QProcess reader;
        reader.start(zbarimg, {QStringLiteral("--raw"), QStringLiteral("-q"), png + ".png"});
        EXPECT_TRUE(reader.waitForFinished(30000));
        QString read = QString::fromUtf8(reader.readAllStandardOutput());
        if (read.endsWith(QLatin1Char('\n'))) read.chop(1);
        return read;
    }
    static QString withoutBlanks(QString text) {
        text.remove(QRegularExpression(QStringLiteral("\\s")));
        return text;
    }

    void SetUp() override {
        zbarimg = QStandardPaths::findExecutable(QStringLiteral("zbarimg"));
        if (zbarimg.isEmpty())
            GTEST_SKIP() << "zbarimg is not installed (Debian package zbar-tools)";
    }

    ScriptedDialogs dialogs;
    QString zbarimg;
    std::int64_t pix = 0;
    std::int64_t order = 0;
};

TEST_F(OrderPixPrintTest, APixQuoteCarriesItsCodeOnTheReportAndOnTheListing) {
    configure();
    payWith(pix);
    const QString code = expectedCode();
    ASSERT_EQ(orderPixCode(db.connection(), order), code);

    const QString report = quotePdf();
    EXPECT_EQ(pdfPageCount(report), 1);
    EXPECT_EQ(decoded(report, 1), code);
    const QString reportText = pdfText(report);
    EXPECT_TRUE(reportText.contains(QStringLiteral("Pague com PIX")));
    // After the totals.
    EXPECT_GT(reportText.indexOf(QStringLiteral("Pague com PIX")),
              reportText.indexOf(QStringLiteral("TOTAL")));
    EXPECT_TRUE(withoutBlanks(reportText).contains(withoutBlanks(code)))
        << reportText.toStdString();

    const QString listing = listingPdf();
    EXPECT_EQ(pdfPageCount(listing), 1);
    EXPECT_EQ(decoded(listing, 1), code);
    const QString listingText = pdfText(listing);
    EXPECT_TRUE(listingText.contains(QStringLiteral("Pague com PIX - copia e cola:")));
    EXPECT_TRUE(withoutBlanks(listingText).contains(withoutBlanks(code)));
}

TEST_F(OrderPixPrintTest, AListingWithNoRoomLeftPrintsTheCodeOnAPageOfItsOwn) {
    configure();
    payWith(pix);
    // Items enough to leave two free lines at the foot of the first page:
    // the listing of two items is 20 lines long with its code.
    TextListing page;
    page.setFontSize(8);
    const QString pdf = listingPdf(page.linesPerPage() - 20 - 2);
    ASSERT_EQ(pdfPageCount(pdf), 2);
    EXPECT_TRUE(pdfText(pdf, 1).contains(QStringLiteral("Pague com PIX - copia e cola:")));
    EXPECT_EQ(decoded(pdf, 1), QString());
    EXPECT_EQ(pdfText(pdf, 2).trimmed(), QString());
    EXPECT_EQ(decoded(pdf, 2), expectedCode());
}

TEST_F(OrderPixPrintTest, AnyOtherQuotePrintsWithNoCode) {
    const struct {
        const char* why;
        bool configured;
        bool paidByPix;
        const char* key;
    } cases[] = {
        {"another method", true, false, "lojasaojorge@exemplo.com.br"},
        {"no PIX account", false, true, ""},
        {"an account without its key", true, true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        db->execute(QStringLiteral("Delete From ConfigPix"));
        if (c.configured) configure(QString::fromLatin1(c.key));
        payWith(c.paidByPix ? pix : 1);
        EXPECT_EQ(orderPixCode(db.connection(), order), QString());
        for (const QString& pdf : {quotePdf(), listingPdf()}) {
            EXPECT_FALSE(pdfText(pdf).contains(QStringLiteral("PIX - copia")));
            EXPECT_FALSE(pdfText(pdf).contains(QStringLiteral("Pague com")));
            EXPECT_EQ(decoded(pdf, 1), QString());
        }
    }
}

}  // namespace
