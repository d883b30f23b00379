/*
 * Checks how fields and totals turn database values into printed text. Rows are inserted through
 * the fixture and read back by Table objects, then either formatted one at a time or added up by a
 * detail band. Money is held as a whole number of 1/10000, so 12345600 units are 1.234,56 and sums
 * can be compared exactly. Totals are read after a render or prepare, because the layout pass is
 * what fills them.
 */
#include <gtest/gtest.h>

#include "report.h"
#include "report_test_support.h"
#include "transaction.h"

using namespace morven;
using namespace morven::test;

namespace {

class ReportFieldsTest : public ReportFixture {};

TEST_F(ReportFieldsTest, FieldTextsFollowTheGivenOrTheFieldsDisplayFormat) {
    int order = addOrder(QStringLiteral("Ana"), {Money::fromUnits(12345600)});
    Table items(&db.connection(), QStringLiteral("PedidoItens"));
    items.open();
    Table orders(&db.connection(), QStringLiteral("Pedido"));
    orders.open();
    // The cases below read the current row, so it has to be the order just added.
    ASSERT_EQ(orders.field(QStringLiteral("Cod")).asInteger(), order);
    // addOrder does not set this column; the update makes it null whatever the table's default is.
    db->execute(QStringLiteral("Update Pedido Set VrDesconto = Null"));
    // The table was opened before the update and has to read its rows again.
    orders.refresh();

    // An empty format leaves the choice to the field. In a given format the comma asks for
    // thousands separators: ",0.00" shows 1.234,56 and "#0.00" shows 1234,56. Zeros pad a number,
    // so order 7 under "00000" is 00007.
    struct Case {
        Dataset* dataset;
        const char* field;
        const char* format;
        QString expected;
    } cases[] = {
        {&items, "VrTotal", "", QStringLiteral("1.234,56")},
        {&items, "VrTotal", ",0.00", QStringLiteral("1.234,56")},
        {&items, "VrTotal", "#0.00", QStringLiteral("1234,56")},
        {&items, "VrTotal", "R$ ,0.00", QStringLiteral("R$ 1.234,56")},
        {&orders, "Cod", "00000", QStringLiteral("%1").arg(order, 5, 10, QLatin1Char('0'))},
        {&orders, "Data", "dd/MM/yyyy", QStringLiteral("05/03/2024")},
        {&orders, "Data", "", QStringLiteral("05/03/2024")},
        {&orders, "VrDesconto", ",0.00", QString()},  // empty value, empty text
        {&items, "Qtd", "", QStringLiteral("1")},
    };
    Report report;
    for (const Case& c : cases) {
        TextItem& item =
            report.detail().addField({0, 0, 40, 0}, c.dataset, QString::fromLatin1(c.field));
        item.setFormat(QString::fromLatin1(c.format));
        EXPECT_EQ(item.text(), c.expected) << c.field << " " << c.format;
    }
}

TEST_F(ReportFieldsTest, MoneySumIsExactAndPrintsInTheShopsFormat) {
    // 1000 items of 0,0001 and one of 1.234,4599: every 1/10000 counts.
    std::vector<Money> values(1000, Money::fromUnits(1));
    // 1000 x 1 + 12344599 = 12345599 units, or 1.234,5599, which prints rounded as 1.234,56.
    values.push_back(Money::fromUnits(12344599));
    addOrder(QStringLiteral("Ana"), values);
    Table items(&db.connection(), QStringLiteral("PedidoItens"));
    items.open();

    Report report;
    report.setDataset(&items);
    Band& detail = report.detail();
    // A band with nothing to show still counts its rows.
    Total& sum = detail.sum(QStringLiteral("VrTotal"));
    Total& count = detail.count();
    report.summary().addLabel({0, 0, 20, 0}, QStringLiteral("TOTAL"));
    report.summary().addTotal({100, 0, 90, 0}, sum).alignRight().setFontSize(14);
    report.summary().addTotal({0, 8, 40, 0}, count).setFormat(QStringLiteral("0 itens"));

    // Rendering lays the report out, so it has to come before the totals are read.
    QString text = pdfText(renderPdf(report));
    EXPECT_EQ(sum.value().kind(), Value::Kind::Money);
    EXPECT_EQ(sum.money(), Money::fromUnits(12345599));
    EXPECT_EQ(count.count(), 1001);
    EXPECT_TRUE(text.contains(QStringLiteral("1.234,56"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("1001 itens"))) << text.toStdString();

    // Laying out again starts the totals from zero.
    report.prepare();
    // Totals carried over from the first pass would give 24691198 here.
    EXPECT_EQ(sum.money(), Money::fromUnits(12345599));
}

TEST_F(ReportFieldsTest, EmptySumOfMoneyShowsZeroInTheMoneyFormat) {
    Table items(&db.connection(), QStringLiteral("PedidoItens"));
    items.open();
    Report report;
    report.setDataset(&items);
    Total& sum = report.detail().sum(QStringLiteral("VrTotal"));
    report.prepare();
    // No row supplied a value, yet the sum still has the kind of its column, and so prints as
    // money.
    EXPECT_EQ(sum.value().kind(), Value::Kind::Money);
    EXPECT_EQ(sum.text(), QStringLiteral("0,00"));
    EXPECT_EQ(sum.text(QStringLiteral("#0.00")), QStringLiteral("0,00"));
}

}  // namespace
