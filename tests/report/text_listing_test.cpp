/*
 * Checks how a text listing is cut into pages, first by asking the listing for its own line and
 * page counts, then by reading back the PDF it renders to. One test overfills a page by a few
 * full-width lines; the other renders a listing that was given no lines.
 */
#include <gtest/gtest.h>

#include "report_test_support.h"
#include "text_listing.h"

using namespace morven;
using namespace morven::test;

namespace {

class TextListingTest : public ReportFixture {};

QString dashes() {
    return QString(TextListing::kColumns, QLatin1Char('-'));
}

TEST_F(TextListingTest, LinesRunOnToTheNextPageInAFixedPitchFont) {
    TextListing listing({}, QStringLiteral("PEDIDO"));
    const int perPage = listing.linesPerPage();
    ASSERT_GT(perPage, 40);
    // Every line 80 columns wide, numbered, with accents.
    QStringList lines;
    for (int i = 1; i <= perPage + 5; ++i)
        lines << (QStringLiteral("Linha %1 açúcar").arg(i, 4, 10, QLatin1Char('0')) +
                  QString(80, QLatin1Char(' ')))
                         .left(70) +
                     QStringLiteral("%1")
                         .arg(i * 1.5, 10, 'f', 2)
                         .replace(QLatin1Char('.'), QLatin1Char(','));
    lines.prepend(dashes());
    listing.setLines(lines);
    for (const QString& l : lines) ASSERT_EQ(l.size(), 80);

    ASSERT_EQ(listing.pageCount(), 2);
    QString pdf = renderPdf(listing);
    EXPECT_EQ(pdfPageCount(pdf), 2);
    QString page1 = pdfText(pdf, 1), page2 = pdfText(pdf, 2);
    // The rule holds index 0, so index n is the line numbered n: page 1 ends with line perPage - 1
    // and page 2 begins with line perPage. Comparing 15 characters is enough, as the four-digit
    // number ends at the tenth.
    QString lastOfPage1 = lines.at(perPage - 1).trimmed();
    QString firstOfPage2 = lines.at(perPage).trimmed();
    EXPECT_TRUE(page1.contains(dashes()));  // the whole 80 columns
    EXPECT_TRUE(page1.contains(lastOfPage1.left(15))) << page1.toStdString();
    EXPECT_FALSE(page1.contains(firstOfPage2.left(15)));
    EXPECT_TRUE(page2.trimmed().startsWith(firstOfPage2.left(15))) << page2.toStdString();
    EXPECT_TRUE(page2.contains(QStringLiteral("açúcar")));
    // The right-aligned value ends the line, at column 80.
    EXPECT_TRUE(page2.contains(lines.last().right(10).trimmed()));

    QStringList fonts = pdfFonts(pdf);
    ASSERT_FALSE(fonts.isEmpty());
    for (const QString& f : fonts)
        EXPECT_TRUE(f.contains(QLatin1String("Mono"))) << f.toStdString();

    // The lines start at the left margin and an 80-column line fits the page.
    auto words = pdfWords(pdf);
    ASSERT_FALSE(words.empty());
    EXPECT_NEAR(words.front().mm.left(), 10, 0.5);
    EXPECT_NEAR(words.front().mm.top(), 10, 1.5);
    EXPECT_LT(words.front().mm.right(), 200);
}

TEST_F(TextListingTest, EmptyListingIsOneBlankPage) {
    TextListing listing;
    // Having no lines still counts as one page, so printing an empty listing gives a sheet rather
    // than a PDF without pages.
    EXPECT_EQ(listing.pageCount(), 1);
    EXPECT_EQ(pdfPageCount(renderPdf(listing)), 1);
}

}  // namespace
