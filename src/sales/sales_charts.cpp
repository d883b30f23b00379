#include "sales_charts.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QCursor>
#include <QGraphicsLayout>
#include <QHorizontalBarSeries>
#include <QLocale>
#include <QPieSeries>
#include <QPieSlice>
#include <QToolTip>
#include <algorithm>
#include <cmath>

#include "minimum_price.h"

namespace morven {

namespace {

const QColor kThisYear(0x1f, 0x77, 0xb4);
const QColor kLastYear(0xa6, 0xc8, 0xe6);
constexpr int kNameLength = 30;

QString dayText(const QDate& day) {
    return day.toString(QStringLiteral("dd/MM/yyyy"));
}

QString periodText(const QDate& first, const QDate& last) {
    return QStringLiteral("de %1 a %2").arg(dayText(first), dayText(last));
}

// "12", "2,5", "1.234,125": a quantity without needless decimals.
QString quantityText(double quantity) {
    QString text = QLocale(QLocale::Portuguese, QLocale::Brazil).toString(quantity, 'f', 3);
    while (text.endsWith(QLatin1Char('0'))) text.chop(1);
    if (text.endsWith(QLatin1Char(','))) text.chop(1);
    return text;
}

QString shortened(const QString& name) {
    return name.size() <= kNameLength ? name : name.left(kNameLength - 1) + QChar(0x2026);
}

QChart* newChart(const QString& title) {
    auto* chart = new QChart;
    chart->setTitle(title);
    QFont font = chart->titleFont();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() + 1);
    chart->setTitleFont(font);
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setMargins(QMargins(4, 4, 4, 4));
    chart->layout()->setContentsMargins(0, 0, 0, 0);
    chart->setBackgroundRoundness(0);
    return chart;
}

// A value axis from low to high in round steps, each labelled with its
// money text.
QCategoryAxis* moneyAxis(double low, double high) {
    low = std::min(low, 0.0);
    high = std::max(high, 0.0);
    if (high - low < 1) high = low + 1;
    const double rough = (high - low) / 5;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    double step = 10 * power;
    for (double m : {1.0, 2.0, 2.5, 5.0})
        if (m * power >= rough) {
            step = m * power;
            break;
        }
    const double from = std::floor(low / step) * step, to = std::ceil(high / step) * step;
    auto* axis = new QCategoryAxis;
    axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    // The first label sits on the start of the axis: a start a hair before it.
    axis->setStartValue(from - step / 1000);
    for (double v = from; v <= to + step / 2; v += step)
        axis->append(moneyText(Money::fromDouble(v)), v);
    axis->setRange(from, to);
    return axis;
}

void showTip(bool on, const QString& text) {
    if (on)
        QToolTip::showText(QCursor::pos(), text);
    else
        QToolTip::hideText();
}

}  // namespace

QString chartMonthName(const QDate& month) {
    static const char* const kNames[] = {"jan", "fev", "mar", "abr", "mai", "jun",
                                         "jul", "ago", "set", "out", "nov", "dez"};
    return QStringLiteral("%1/%2")
        .arg(QString::fromLatin1(kNames[month.month() - 1]))
        .arg(month.year() % 100, 2, 10, QLatin1Char('0'));
}

QChart* monthlySalesChart(const std::vector<MonthSales>& months) {
    QChart* chart = newChart(QStringLiteral("Vendas por mês"));
    if (months.empty()) return chart;
    const QString range = QStringLiteral("%1 a %2");
    auto* current = new QBarSet(
        range.arg(chartMonthName(months.front().month), chartMonthName(months.back().month)));
    auto* previous = new QBarSet(range.arg(chartMonthName(months.front().month.addYears(-1)),
                                           chartMonthName(months.back().month.addYears(-1))));
    current->setColor(kThisYear);
    previous->setColor(kLastYear);
    QStringList categories;
    double low = 0, high = 0;
    for (const MonthSales& m : months) {
        categories << chartMonthName(m.month);
        *previous << m.previousYear.toDouble();
        *current << m.sales.toDouble();
        low = std::min({low, m.sales.toDouble(), m.previousYear.toDouble()});
        high = std::max({high, m.sales.toDouble(), m.previousYear.toDouble()});
    }
    auto tip = [months](bool lastYear) {
        return [months, lastYear](bool on, int index) {
            const MonthSales& m = months[static_cast<size_t>(index)];
            showTip(on, lastYear
                            ? QStringLiteral("%1: %2").arg(chartMonthName(m.month.addYears(-1)),
                                                           moneyText(m.previousYear))
                            : QStringLiteral("%1: %2").arg(chartMonthName(m.month),
                                                           moneyText(m.sales)));
        };
    };
    QObject::connect(previous, &QBarSet::hovered, chart, tip(true));
    QObject::connect(current, &QBarSet::hovered, chart, tip(false));

    auto* series = new QBarSeries;
    series->append(previous);
    series->append(current);
    chart->addSeries(series);
    auto* monthsAxis = new QBarCategoryAxis;
    monthsAxis->append(categories);
    chart->addAxis(monthsAxis, Qt::AlignBottom);
    series->attachAxis(monthsAxis);
    QCategoryAxis* money = moneyAxis(low, high);
    chart->addAxis(money, Qt::AlignLeft);
    series->attachAxis(money);
    chart->legend()->setAlignment(Qt::AlignTop);
    return chart;
}

QChart* bestSellingChart(const std::vector<ProductSales>& products, const QDate& first,
                         const QDate& last) {
    QChart* chart =
        newChart(QStringLiteral("Produtos mais vendidos %1").arg(periodText(first, last)));
    chart->legend()->setVisible(false);
    if (products.empty()) {
        chart->setTitle(chart->title() + QStringLiteral(": nenhuma venda"));
        return chart;
    }
    auto* set = new QBarSet(QStringLiteral("Valor vendido"));
    set->setColor(kThisYear);
    QStringList categories;
    double high = 0;
    // The bars go from the bottom up: the best sold last, on top.
    for (auto p = products.rbegin(); p != products.rend(); ++p) {
        const QString name =
            p->name.isEmpty() ? QStringLiteral("Produto %1").arg(p->product) : p->name;
        // Category names must differ: two products of the same name keep
        // their own bars.
        QString label =
            QStringLiteral("%1 (qtd %2)").arg(shortened(name), quantityText(p->quantity));
        while (categories.contains(label)) label += QLatin1Char(' ');
        categories << label;
        *set << p->value.toDouble();
        high = std::max(high, p->value.toDouble());
    }
    QObject::connect(set, &QBarSet::hovered, chart, [products](bool on, int index) {
        const ProductSales& p = products[products.size() - 1 - static_cast<size_t>(index)];
        showTip(on, QStringLiteral("%1\n%2, quantidade %3")
                        .arg(p.name, moneyText(p.value), quantityText(p.quantity)));
    });
    auto* series = new QHorizontalBarSeries;
    series->append(set);
    series->setBarWidth(0.7);
    chart->addSeries(series);
    auto* names = new QBarCategoryAxis;
    names->append(categories);
    chart->addAxis(names, Qt::AlignLeft);
    series->attachAxis(names);
    QCategoryAxis* money = moneyAxis(0, high);
    chart->addAxis(money, Qt::AlignBottom);
    series->attachAxis(money);
    return chart;
}

QChart* receiptsChart(const std::vector<MethodReceipts>& methods, const QDate& first,
                      const QDate& last) {
    QChart* chart = newChart(
        QStringLiteral("Recebimentos por forma de pagamento %1").arg(periodText(first, last)));
    Money total;
    for (const MethodReceipts& m : methods)
        if (m.value > Money()) total += m.value;
    if (total == Money()) {
        chart->legend()->setVisible(false);
        chart->setTitle(chart->title() + QStringLiteral(": nenhum recebimento"));
        return chart;
    }
    auto* series = new QPieSeries;
    const QLocale brazil(QLocale::Portuguese, QLocale::Brazil);
    for (const MethodReceipts& m : methods) {
        // A share is drawn only for money received.
        if (m.value <= Money()) continue;
        const QString name = m.name.isEmpty() ? QStringLiteral("Forma %1").arg(m.method) : m.name;
        const double share = 100 * m.value.toDouble() / total.toDouble();
        auto* slice =
            series->append(QStringLiteral("%1: %2 (%3%)")
                               .arg(name, moneyText(m.value), brazil.toString(share, 'f', 1)),
                           m.value.toDouble());
        QObject::connect(slice, &QPieSlice::hovered, chart, [slice](bool on) {
            slice->setExploded(on);
            showTip(on, slice->label());
        });
    }
    series->setPieSize(0.85);
    chart->addSeries(series);
    chart->legend()->setAlignment(Qt::AlignRight);
    return chart;
}

}  // namespace morven
