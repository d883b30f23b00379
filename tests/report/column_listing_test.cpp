/*
 * Checks that ColumnListing puts a title and its field in two different bands with the same left
 * edge and width. The test opens the dataset, lets the listing fill the bands, and compares the
 * drawing operations of page 0 directly, so boxes are exact millimetres rather than measurements
 * taken from a PDF.
 */
#include <gtest/gtest.h>

#include "column_listing.h"
#include "report.h"
#include "report_test_support.h"

using namespace morven;
using namespace morven::test;

namespace {

class ColumnListingTest : public ReportFixture {};

// The whole text has to match. The result points into ops and holds only while that container
// does.
const PageOp* textOp(const PageOps& ops, const QString& text) {
    for (const PageOp& op : ops)
        if (op.kind == PageOp::Kind::Text && op.text == text) return &op;
    return nullptr;
}

TEST_F(ColumnListingTest, EachTitleStandsOverItsFieldInTheSameBox) {
    addCustomers({u8("Ângela Araújo")});
    customers.open();
    Report report(QStringLiteral("Clientes"));
    report.setMargins({10, 10, 10, 10});
    Band& titles = report.columnHeader();
    titles.setHeight(7);
    report.setDataset(&customers);
    report.detail().setHeight(5);
    ColumnListing(titles, report.detail(), report.bandWidth())
        .setTops(1.5, 0.5)
        .add(QStringLiteral("Nome"), QStringLiteral("Nome"), 0, 104)
        .add(QStringLiteral("Celular"), QStringLiteral("Celular"), 150);

    const PageOps& ops = report.pageOps(0);
    const PageOp* nameTitle = textOp(ops, QStringLiteral("Nome"));
    const PageOp* name = textOp(ops, u8("Ângela Araújo"));
    const PageOp* mobileTitle = textOp(ops, QStringLiteral("Celular"));
    ASSERT_TRUE(nameTitle && name && mobileTitle);
    EXPECT_TRUE(nameTitle->font.bold());
    EXPECT_FALSE(name->font.bold());
    // Millimetres from the sheet's corner: the left margin is 10 mm.
    EXPECT_DOUBLE_EQ(nameTitle->rect.left(), 10);
    EXPECT_DOUBLE_EQ(name->rect.left(), 10);
    EXPECT_DOUBLE_EQ(nameTitle->rect.width(), 104);
    EXPECT_DOUBLE_EQ(name->rect.width(), 104);
    EXPECT_DOUBLE_EQ(nameTitle->rect.top(), 10 + 1.5);
    // The detail band begins below the 7 mm title band, so the field's top is 10 + 7 + 0.5 = 17.5
    // mm.
    EXPECT_DOUBLE_EQ(name->rect.top(), 10 + 7 + 0.5);
    // A column without a width reaches the right margin.
    EXPECT_DOUBLE_EQ(mobileTitle->rect.left(), 160);
    // Offset 150 plus the 10 mm margin gives 160, so this box is 40 mm wide.
    EXPECT_DOUBLE_EQ(mobileTitle->rect.right(), 200);
}

}  // namespace
