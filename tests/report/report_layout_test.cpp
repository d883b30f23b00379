/*
 * Tests the layout from database rows to the finished page: page breaks, skipped rows, stretching
 * bands, master and detail, landscape and errors. Most tests insert rows, build the bands, render
 * a PDF and then look up words by their text and their place in millimetres. The fixture's
 * customers dataset is both the source of the rows and what the band callbacks read, so a callback
 * sees the row being printed. Counts and totals are read after the render, which fills them.
 */
#include <gtest/gtest.h>

#include <QSet>

#include "company_header.h"
#include "report.h"
#include "report_error.h"
#include "report_test_support.h"

using namespace morven;
using namespace morven::test;

namespace {

class ReportLayoutTest : public ReportFixture {};

TEST_F(ReportLayoutTest, CustomerListPrintsHeaderColumnsRowsAndCountAndKeepsTheCursor) {
    addCustomers({u8("Zé Ninguém"), u8("Ângela Araújo"), u8("João Conceição")});
    // Starting on the middle row shows up a cursor left at the first row as well as one left at
    // the last.
    customers.setRecNo(2);
    Report report(QStringLiteral("Clientes"));
    buildCustomerList(report);
    QString pdf = renderPdf(report);
    EXPECT_EQ(customers.recNo(), 2);

    QString text = pdfText(pdf);
    for (const char* expected :
         {"Loja São Jorge", "Rua das Acácias, 12 - Centro", "Clientes", "Telefone", "Celular",
          "Ângela Araújo", "João Conceição", "Zé Ninguém", "3 clientes", "Página 1 de 1"})
        EXPECT_TRUE(text.contains(u8(expected))) << expected << "\n" << text.toStdString();

    // Places, in millimetres from the sheet's corner: margins of 10 mm,
    // the title at the right margin, columns under their titles.
    auto words = pdfWords(pdf);
    // findWord compares single words, so the first word of the company name stands for the whole
    // line.
    const PdfWord* name = findWord(words, u8("Loja"));
    // The comparison is case-sensitive, so the "clientes" in the summary line is not taken for the
    // title.
    const PdfWord* title = findWord(words, u8("Clientes"));
    const PdfWord* phoneTitle = findWord(words, u8("Telefone"));
    // Phones are numbered in the order of insertion, so 0001 belongs to Zé, who is printed last.
    // Only its left edge matters here.
    const PdfWord* phone = findWord(words, u8("3333-0001"));
    ASSERT_TRUE(name && title && phoneTitle && phone);
    EXPECT_NEAR(name->mm.left(), 10, 0.8);
    EXPECT_NEAR(name->mm.top(), 10, 2);
    EXPECT_NEAR(title->mm.right(), 200, 1.5);
    // Column offset 106 plus the 10 mm margin.
    EXPECT_NEAR(phoneTitle->mm.left(), 116, 0.8);
    EXPECT_NEAR(phone->mm.left(), 116, 0.8);
    // Rows in the dataset's order (pt-BR: Â next to A).
    const PdfWord* angela = findWord(words, u8("Ângela"));
    const PdfWord* joao = findWord(words, u8("João"));
    const PdfWord* ze = findWord(words, u8("Zé"));
    ASSERT_TRUE(angela && joao && ze);
    EXPECT_LT(phoneTitle->mm.bottom(), angela->mm.top());
    // Boxes of words in neighbouring rows may touch or overlap a little, hence the half
    // millimetre.
    EXPECT_LT(angela->mm.bottom(), joao->mm.top() + 0.5);
    EXPECT_LT(joao->mm.bottom(), ze->mm.top() + 0.5);
}

TEST_F(ReportLayoutTest, ReportWithoutRowsPrintsHeaderAndSummary) {
    Report report(QStringLiteral("Clientes"));
    // No customers were added, so the count in the summary is 0 while the header and column titles
    // still print.
    buildCustomerList(report);
    QString pdf = renderPdf(report);
    EXPECT_EQ(report.pageCount(), 1);
    EXPECT_EQ(report.detailCount(), 0);
    QString text = pdfText(pdf);
    for (const char* expected : {"Loja São Jorge", "Clientes", "Nome", "0 clientes"})
        EXPECT_TRUE(text.contains(u8(expected))) << expected << "\n" << text.toStdString();
}

TEST_F(ReportLayoutTest, LongListBreaksPagesRepeatsHeadersAndNumbersThem) {
    QStringList names;
    // Padding to three digits makes the sorted order equal the numeric one, with Cliente002 before
    // Cliente010. Without a space, each name also comes back from the PDF as one word.
    for (int i = 1; i <= 130; ++i)
        names << QStringLiteral("Cliente%1").arg(i, 3, 10, QLatin1Char('0'));
    addCustomers(names);
    Report report(QStringLiteral("Clientes"));
    buildCustomerList(report);
    QString pdf = renderPdf(report);

    int pages = report.pageCount();
    // 130 rows of 5 mm need 650 mm, well over the 277 mm between the margins of one page.
    ASSERT_GE(pages, 2);
    EXPECT_EQ(pdfPageCount(pdf), pages);
    EXPECT_EQ(report.detailCount(), 130);
    auto words = pdfWords(pdf);
    for (int page = 1; page <= pages; ++page) {
        QString text = pdfText(pdf, page);
        EXPECT_TRUE(text.contains(u8("Loja São Jorge"))) << page;
        EXPECT_TRUE(text.contains(u8("Telefone"))) << page;
        EXPECT_TRUE(text.contains(QStringLiteral("Página %1 de %2").arg(page).arg(pages))) << page;
        // The search is limited to this page, since each page has a footer of its own to compare
        // its rows with.
        const PdfWord* footer = findWord(words, u8("Página"), page);
        ASSERT_TRUE(footer);
        for (const PdfWord& w : words) {
            if (w.page != page) continue;
            // Everything inside the margins; no row runs into the footer.
            EXPECT_GE(w.mm.left(), 9.5) << w.text.toStdString();
            EXPECT_LE(w.mm.right(), 200.5) << w.text.toStdString();
            EXPECT_GE(w.mm.top(), 9.5) << w.text.toStdString();
            // The bottom margin lies at 297 - 10 = 287 mm; the other half millimetre is tolerance.
            EXPECT_LE(w.mm.bottom(), 287.5) << w.text.toStdString();
            // The title "Clientes" passes this filter too, which does no harm because it also
            // stands above the footer.
            if (w.text.startsWith(QLatin1String("Cliente"))) {
                EXPECT_LT(w.mm.bottom(), footer->mm.top()) << w.text.toStdString();
            }
        }
    }
    // Every customer exactly once, in order; the summary at the end.
    QStringList printed;
    // The title repeats on each page and starts with the same letters, so it has to be left out of
    // the list of rows.
    for (const PdfWord& w : words)
        if (w.text.startsWith(QLatin1String("Cliente")) && w.text != QLatin1String("Clientes"))
            printed << w.text;
    // Comparing whole lists shows a row that was lost, doubled or moved at a page break.
    EXPECT_EQ(printed, names);
    EXPECT_TRUE(pdfText(pdf, pages).contains(QStringLiteral("130 clientes")));
}

TEST_F(ReportLayoutTest, BeforePrintLeavesOutOneRowAndItsChildBand) {
    addCustomers({QStringLiteral("Ana"), QStringLiteral("Bruno"), QStringLiteral("Carla")});
    Report report;
    report.setDataset(&customers);
    Band& detail = report.detail();
    detail.setHeight(5).addField({0, 0, 60, 0}, QStringLiteral("Nome"));
    // Called with the cursor already on the row about to print. Returning false drops the band for
    // that row, and with it the child band, the afterPrint call and the row's part in the counts.
    detail.beforePrint = [this] {
        return customers.field(QStringLiteral("Nome")).asString() != "Bruno";
    };
    // The child has no field of its own: its text is computed from the same current row as its
    // parent's.
    detail.addChild().setHeight(5).addText({0, 0, 60, 0}, [this] {
        return QStringLiteral("fone de ") + customers.field(QStringLiteral("Nome")).asString();
    });
    int afterPrints = 0;
    detail.afterPrint = [&afterPrints] { ++afterPrints; };
    Total& count = detail.count();
    report.summary().addTotal({0, 0, 40, 0}, count);

    QString text = pdfText(renderPdf(report));
    EXPECT_TRUE(text.contains(QStringLiteral("fone de Ana")));
    EXPECT_TRUE(text.contains(QStringLiteral("fone de Carla")));
    EXPECT_FALSE(text.contains(QStringLiteral("Bruno")));
    // Ana and Carla were printed; Bruno reached neither the callback nor the two counts below.
    EXPECT_EQ(afterPrints, 2);
    EXPECT_EQ(count.count(), 2);
    EXPECT_EQ(report.detailCount(), 2);
}

TEST_F(ReportLayoutTest, WrappedTextStretchesItsBandAndFixedBandsCutIt) {
    QString longName = u8("Distribuidora Irmãos Albuquerque e Filhos Centro");
    // The names sort in this order, so the long one has a row after it whose position shows how
    // much room it took.
    addCustomers({QStringLiteral("Aaa Primeiro"), longName, QStringLiteral("Zzz Ultimo")});
    for (bool stretch : {true, false}) {
        SCOPED_TRACE(stretch ? "stretch" : "fixed");
        Report report;
        report.setDataset(&customers);
        Band& detail = report.detail();
        detail.setHeight(5).setStretch(stretch);
        // The name is far wider than 30 mm and must break into several lines.
        detail.addField({0, 0, 30, 0}, QStringLiteral("Nome")).setWordWrap();
        detail.addField({120, 0, 30, 0}, QStringLiteral("Fone"));
        // A separate file name for each round keeps the second PDF from replacing the first.
        QString pdf = renderPdf(report, stretch ? "stretch.pdf" : "fixed.pdf");
        auto words = pdfWords(pdf);
        const PdfWord* distribuidora = findWord(words, QStringLiteral("Distribuidora"));
        const PdfWord* centro = findWord(words, QStringLiteral("Centro"));
        const PdfWord* last = findWord(words, QStringLiteral("Zzz"));
        // "Centro" is left out of this check because it is expected to be absent when the band is
        // fixed.
        ASSERT_TRUE(distribuidora && last);
        for (const PdfWord& w : words) {  // wrapped within its 30 mm column
            // Names start at 10 mm and phones at 10 + 120 = 130 mm, so 100 separates the two
            // columns.
            if (w.mm.left() < 100) {
                EXPECT_LE(w.mm.right(), 10 + 30 + 0.5) << w.text.toStdString();
            }
        }
        if (stretch) {
            ASSERT_TRUE(centro);
            EXPECT_GT(centro->mm.top(), distribuidora->mm.bottom());
            // The next row starts only after the last wrapped line, give or take 0.2 mm.
            EXPECT_GT(last->mm.top(), centro->mm.bottom() - 0.2);
        } else {
            EXPECT_FALSE(centro);  // the lines below the band are left out
            // Both words are first lines of their rows, so their distance is the band height of 5
            // mm.
            EXPECT_NEAR(last->mm.top() - distribuidora->mm.top(), 5, 0.3);
        }
    }
}

TEST_F(ReportLayoutTest, SubDetailPrintsTheItemsOfEachMasterRow) {
    // Items of 1,50 and 2,50 make 4,00. The second order has no items, and the third adds
    // 1.234,56, which brings the running sum to 1.238,56.
    int first =
        addOrder(QStringLiteral("Primeiro"), {Money::fromUnits(15000), Money::fromUnits(25000)});
    addOrder(QStringLiteral("Segundo"), {});
    int third = addOrder(QStringLiteral("Terceiro"), {Money::fromUnits(12345600)});
    Table orders(&db.connection(), QStringLiteral("Pedido"));
    orders.open();

    // The items follow the order by a master/detail link, or are read again
    // by a callback for each order.
    Table linked(&db.connection(), QStringLiteral("PedidoItens"));
    // The link pairs the order's Cod with the items' CdPedido, so moving the order table selects
    // its items.
    linked.setMaster(&orders, QStringLiteral("Cod"), QStringLiteral("CdPedido"));
    linked.open();
    // Not opened here: the parameter has no value until the refresh callback sets it for an order.
    Query refreshed(&db.connection(),
                    {QStringLiteral("Select * From PedidoItens Where CdPedido = :Pedido")});

    for (Dataset* items : std::initializer_list<Dataset*>{&linked, &refreshed}) {
        SCOPED_TRACE(items == &linked ? "linked" : "refreshed");
        Report report;
        report.setDataset(&orders);
        Band& detail = report.detail();
        detail.setHeight(6);
        detail.addField({0, 0, 30, 0}, QStringLiteral("Contato"));
        detail.addField({40, 0, 20, 0}, QStringLiteral("Cod")).setFormat(QStringLiteral("00000"));
        SubDetail& sub = report.addSubDetail(items);
        // Only the query needs a callback, since the linked table follows its master by itself.
        if (items == &refreshed)
            sub.setRefresh([&] {
                // Closing first makes the later open run the select again with the new order
                // number.
                refreshed.close();
                refreshed.setParam(QStringLiteral("Pedido"),
                                   orders.field(QStringLiteral("Cod")).value());
                refreshed.open();
            });
        sub.band().setHeight(5).addField({10, 0, 30, 0}, QStringLiteral("VrTotal")).alignRight();
        // The footer shows the sum kept by the item band. That sum is not reset between orders, so
        // each footer prints the total so far.
        sub.footer().setHeight(5).addTotal({50, 0, 30, 0},
                                           sub.band().sum(QStringLiteral("VrTotal")));

        QString text = pdfText(renderPdf(report));
        QString order1 = QStringLiteral("%1").arg(first, 5, 10, QLatin1Char('0'));
        QString order3 = QStringLiteral("%1").arg(third, 5, 10, QLatin1Char('0'));
        // The text is extracted in page order, so a larger index means further down the page. The
        // checks below use this to place each amount between two order names.
        int p1 = text.indexOf(QStringLiteral("Primeiro")),
            p2 = text.indexOf(QStringLiteral("Segundo")),
            p3 = text.indexOf(QStringLiteral("Terceiro"));
        ASSERT_TRUE(p1 >= 0 && p2 > p1 && p3 > p2) << text.toStdString();
        EXPECT_TRUE(text.contains(order1) && text.contains(order3));
        int a = text.indexOf(QStringLiteral("1,50")), b = text.indexOf(QStringLiteral("2,50")),
            c = text.indexOf(QStringLiteral("1.234,56"));
        EXPECT_TRUE(p1 < a && a < p2 && p1 < b && b < p2) << text.toStdString();
        EXPECT_TRUE(p3 < c) << text.toStdString();
        // The running sum of the items: 4,00 after the first order, and
        // no footer for an order without items.
        EXPECT_TRUE(text.indexOf(QStringLiteral("4,00")) > b &&
                    text.indexOf(QStringLiteral("4,00")) < p2);
        EXPECT_TRUE(text.contains(QStringLiteral("1.238,56")));
    }
}

TEST_F(ReportLayoutTest, LandscapeUsesTheLongSideAcross) {
    addCustomers({QStringLiteral("Ana")});
    Report report(QStringLiteral("Caixa"));
    // Set before any band is built, because the width and content size checked next depend on it.
    report.setLandscape(true);
    // 297 mm less two margins of 10; the height below is 210 - 20 = 190.
    EXPECT_NEAR(report.bandWidth(), 277, 0.01);
    EXPECT_NEAR(report.contentSize().height(), 190, 0.01);
    addCompanyHeader(report, &company, QStringLiteral("Caixa"));
    report.setDataset(&customers);
    // The box ends at 250 + 27 = 277, the full band width, so the text's right edge is at 287 mm
    // on the sheet.
    report.detail().addField({250, 0, 27, 0}, QStringLiteral("Nome")).alignRight();

    QString pdf = renderPdf(report);
    QSizeF size = pdfPageSizeMm(pdf);
    EXPECT_NEAR(size.width(), 297, 0.5);
    EXPECT_NEAR(size.height(), 210, 0.5);
    auto words = pdfWords(pdf);
    const PdfWord* title = findWord(words, QStringLiteral("Caixa"));
    const PdfWord* ana = findWord(words, QStringLiteral("Ana"));
    ASSERT_TRUE(title && ana);
    EXPECT_NEAR(title->mm.right(), 287, 1.5);
    EXPECT_NEAR(ana->mm.right(), 287, 0.8);

    std::vector<QImage> images = report.renderToImages(50);
    ASSERT_EQ(images.size(), 1u);
    EXPECT_GT(images[0].width(), images[0].height());
    // 297 mm at 50 dpi is about 584.6 pixels, and an image has a whole number of them.
    EXPECT_NEAR(images[0].width(), 297 / 25.4 * 50, 1);
}

TEST_F(ReportLayoutTest, MissingFieldIsAReportErrorAndTheCursorComesBack) {
    addCustomers({QStringLiteral("Ana"), QStringLiteral("Bruno")});
    customers.setRecNo(2);
    Report report;
    report.setDataset(&customers);
    // The unknown name is accepted at this point; the error is expected from prepare, where the
    // field is needed.
    report.detail().addField({0, 0, 30, 0}, QStringLiteral("NaoExiste"));
    try {
        report.prepare();
        // FAIL returns from the test, so the cursor check below is not reached when no error was
        // thrown.
        FAIL() << "no error";
    } catch (const ReportError& e) {
        EXPECT_TRUE(e.text().contains(QStringLiteral("NaoExiste")));
    }
    // Row 2 has to be current again even though prepare was left by an exception.
    EXPECT_EQ(customers.recNo(), 2);
}

}  // namespace
