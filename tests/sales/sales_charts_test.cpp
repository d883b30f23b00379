#include <gtest/gtest.h>

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QHorizontalBarSeries>
#include <memory>

#include "sales_charts.h"
#include "test_text.h"

using namespace morven;
using namespace morven::test;

namespace {

Money money(const char* text) {
    return *Money::parse(QString::fromLatin1(text));
}

QStringList labels(QChart& chart, Qt::Orientation orientation) {
    const auto axes = chart.axes(orientation);
    if (axes.isEmpty()) return {};
    if (auto* a = qobject_cast<QBarCategoryAxis*>(axes.first())) return a->categories();
    if (auto* a = qobject_cast<QCategoryAxis*>(axes.first())) return a->categoriesLabels();
    return {};
}

QList<qreal> values(QBarSet* set) {
    QList<qreal> v;
    for (int i = 0; i < set->count(); ++i) v << set->at(i);
    return v;
}

TEST(SalesChartsTest, MonthsAndMoneyAreWrittenInPortuguese) {
    const std::vector<MonthSales> months = {{QDate(2025, 12, 1), money("1234,56"), money("0")},
                                            {QDate(2026, 1, 1), money("0"), money("2500")}};
    std::unique_ptr<QChart> chart(monthlySalesChart(months));
    EXPECT_EQ(labels(*chart, Qt::Horizontal),
              (QStringList{QStringLiteral("dez/25"), QStringLiteral("jan/26")}));
    auto* series = qobject_cast<QBarSeries*>(chart->series().value(0));
    ASSERT_TRUE(series);
    // The year before on the left of each pair.
    ASSERT_EQ(series->count(), 2);
    EXPECT_EQ(series->barSets()[0]->label(), QStringLiteral("dez/24 a jan/25"));
    EXPECT_EQ(values(series->barSets()[0]), (QList<qreal>{0, 2500}));
    EXPECT_EQ(series->barSets()[1]->label(), QStringLiteral("dez/25 a jan/26"));
    EXPECT_EQ(values(series->barSets()[1]), (QList<qreal>{1234.56, 0}));
    // Round steps from zero past the largest value, with cents only when the
    // steps have them.
    EXPECT_EQ(labels(*chart, Qt::Vertical),
              (QStringList{QStringLiteral("R$ 0"), QStringLiteral("R$ 1.000"),
                           QStringLiteral("R$ 2.000"), QStringLiteral("R$ 3.000")}));
    // Larger sums in thousands or millions, so that the labels stay short.
    struct Case {
        const char* largest;
        QStringList labels;
    } cases[] = {{"1,20", {"R$ 0,00", "R$ 0,50", "R$ 1,00", "R$ 1,50"}},
                 {"18.000", {"R$ 0", "R$ 5 mil", "R$ 10 mil", "R$ 15 mil", "R$ 20 mil"}},
                 {"7.400", {"R$ 0", "R$ 2.000", "R$ 4.000", "R$ 6.000", "R$ 8.000"}},
                 {"1.890.000,55", {"R$ 0", "R$ 0,5 mi", "R$ 1 mi", "R$ 1,5 mi", "R$ 2 mi"}}};
    for (const Case& c : cases) {
        std::unique_ptr<QChart> other(
            monthlySalesChart({{QDate(2026, 1, 1), money(c.largest), money("0,35")}}));
        EXPECT_EQ(labels(*other, Qt::Vertical), c.labels) << c.largest;
    }
}

TEST(SalesChartsTest, BestSellersBarsPutTheBestOnTopWithTheirQuantities) {
    const std::vector<ProductSales> products = {
        {7, u8("Furadeira de impacto profissional 220V com maleta"), 2.5, money("900")},
        {3, u8("Fita isolante"), 1234, money("300")},
        {4, u8("Fita isolante"), 1234, money("300")},
        {9, QString(), 1, money("10")},
        {5, u8("Porca & Arruela <M8>"), 1, money("5")}};
    std::unique_ptr<QChart> chart(
        bestSellingChart(products, QDate(2026, 11, 1), QDate(2026, 11, 30)));
    EXPECT_EQ(chart->title(),
              QStringLiteral("Produtos mais vendidos<br>de 01/11/2026 a 30/11/2026"));
    const QStringList names = labels(*chart, Qt::Vertical);
    ASSERT_EQ(names.size(), 5);
    // From the bottom up; a name shows as typed (the labels are rich text);
    // two products of the same name keep a bar each.
    EXPECT_EQ(names[0], QStringLiteral("Porca &amp; Arruela &lt;M8&gt; (qtd 1)"));
    EXPECT_EQ(names[1], QStringLiteral("Produto 9 (qtd 1)"));
    EXPECT_EQ(names[2], QStringLiteral("Fita isolante (qtd 1.234)"));
    EXPECT_EQ(names[3].trimmed(), names[2]);
    EXPECT_NE(names[3], names[2]);
    EXPECT_EQ(names[4], u8("Furadeira de impacto profissional 220V com m… (qtd 2,5)"));
    auto* series = qobject_cast<QHorizontalBarSeries*>(chart->series().value(0));
    ASSERT_TRUE(series);
    EXPECT_EQ(values(series->barSets()[0]), (QList<qreal>{5, 10, 300, 300, 900}));

    std::unique_ptr<QChart> empty(bestSellingChart({}, QDate(2026, 11, 1), QDate(2026, 11, 30)));
    EXPECT_TRUE(empty->series().isEmpty());
    EXPECT_TRUE(empty->title().endsWith(QStringLiteral(": nenhuma venda")));
}

TEST(SalesChartsTest, ReceiptsBarsShowEachMethodsShareOfTheMoneyReceived) {
    const std::vector<MethodReceipts> methods = {{2, u8("Cartão"), money("59")},
                                                 {1, u8("Dinheiro"), money("40")},
                                                 {8, QString(), money("1")},
                                                 {5, u8("Vale"), money("-3")}};
    std::unique_ptr<QChart> chart(receiptsChart(methods, QDate(2026, 11, 1), QDate(2026, 11, 30)));
    // From the bottom up; only money received makes a bar.
    EXPECT_EQ(labels(*chart, Qt::Vertical),
              (QStringList{u8("Forma 8 · 1,0%<br>R$ 1,00"), u8("Dinheiro · 40,0%<br>R$ 40,00"),
                           u8("Cartão · 59,0%<br>R$ 59,00")}));
    auto* series = qobject_cast<QHorizontalBarSeries*>(chart->series().value(0));
    ASSERT_TRUE(series);
    EXPECT_EQ(values(series->barSets()[0]), (QList<qreal>{1, 40, 59}));

    std::unique_ptr<QChart> none(
        receiptsChart({{5, u8("Vale"), money("-3")}}, QDate(2026, 11, 1), QDate(2026, 11, 30)));
    EXPECT_TRUE(none->series().isEmpty());
    EXPECT_TRUE(none->title().endsWith(QStringLiteral(": nenhum recebimento")));
}

}  // namespace
