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
#include <QToolTip>
#include <algorithm>
#include <cmath>

#include "minimum_price.h"

namespace morven {

namespace {

const QColor kThisYear(0x1f, 0x77, 0xb4);
const QColor kLastYear(0xa6, 0xc8, 0xe6);
constexpr int kNameLength = 45;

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

// Labels and tooltips are rich text: a name is shown as typed, "<" and "&"
// included.
QString shortened(const QString& name) {
    return (name.size() <= kNameLength ? name : name.left(kNameLength - 1) + QChar(0x2026))
        .toHtmlEscaped();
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

// The title with the period on its second line.
QChart* newChart(const QString& title, const QDate& first, const QDate& last) {
    QChart* chart = newChart(title + QStringLiteral("<br>") + periodText(first, last));
    chart->legend()->setVisible(false);
    // Room for half of the last money label, centred on the end of the axis.
    chart->setMargins(QMargins(4, 4, 36, 4));
    return chart;
}

// The labels of a money axis, short enough to sit side by side: "R$ 1.250"
// (with cents when the steps have them: "R$ 0,50"), "R$ 7,5 mil",
// "R$ 1,5 mi".
QString axisMoneyText(double value, double step, double top) {
    const QLocale brazil(QLocale::Portuguese, QLocale::Brazil);
    auto scaled = [&](double unit, const char* name) {
        if (value == 0) return QStringLiteral("R$ 0");
        QString number = brazil.toString(value / unit, 'f', 2);
        while (number.endsWith(QLatin1Char('0'))) number.chop(1);
        if (number.endsWith(QLatin1Char(','))) number.chop(1);
        return QStringLiteral("R$ %1 %2").arg(number, QString::fromLatin1(name));
    };
    if (top >= 1e6 && step >= 1e5) return scaled(1e6, "mi");
    if (top >= 1e4 && step >= 1e3) return scaled(1e3, "mil");
    QString text = moneyText(Money::fromDouble(value));
    if (std::fmod(step, 1.0) == 0) text.chop(3);
    return text;
}

// A value axis from low to high in round steps, each labelled with its
// money text.
QCategoryAxis* moneyAxis(double low, double high) {
    low = std::min(low, 0.0);
    high = std::max(high, 0.0);
    if (high - low < 1) high = low + 1;
    const double rough = (high - low) / 4;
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
    const int steps = static_cast<int>(std::lround((to - from) / step));
    for (int i = 0; i <= steps; ++i) {
        const double v = from + i * step;
        axis->append(axisMoneyText(v, step, std::max(std::abs(from), std::abs(to))), v);
    }
    axis->setRange(from, to);
    return axis;
}

void showTip(bool on, const QString& text) {
    if (on)
        QToolTip::showText(QCursor::pos(), text);
    else
        QToolTip::hideText();
}

// A bar of the horizontal bar charts: its label on the left, its length and
// its tooltip.
struct Bar {
    QString label;
    Money value;
    QString tip;
};

// One bar per line, the first of bars on top.
void addHorizontalBars(QChart* chart, const std::vector<Bar>& bars) {
    auto* set = new QBarSet(QString());
    set->setColor(kThisYear);
    QStringList categories;
    double high = 0;
    // The bars go from the bottom up.
    for (std::size_t k = bars.size(); k-- > 0;) {
        const Bar& b = bars[k];
        // Category names must differ: two lines of the same name keep a bar
        // each.
        QString label = b.label;
        while (categories.contains(label)) label += QLatin1Char(' ');
        categories << label;
        *set << b.value.toDouble();
        high = std::max(high, b.value.toDouble());
    }
    QObject::connect(set, &QBarSet::hovered, chart, [bars](bool on, int index) {
        showTip(on, bars[bars.size() - 1 - static_cast<size_t>(index)].tip);
    });
    auto* series = new QHorizontalBarSeries;
    series->append(set);
    series->setBarWidth(0.7);
    chart->addSeries(series);
    auto* names = new QBarCategoryAxis;
    names->append(categories);
    // A smaller font leaves more of the names.
    QFont font = names->labelsFont();
    font.setPointSizeF(font.pointSizeF() - 1);
    names->setLabelsFont(font);
    chart->addAxis(names, Qt::AlignLeft);
    series->attachAxis(names);
    QCategoryAxis* money = moneyAxis(0, high);
    chart->addAxis(money, Qt::AlignBottom);
    series->attachAxis(money);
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
    QChart* chart = newChart(QStringLiteral("Produtos mais vendidos"), first, last);
    if (products.empty()) {
        chart->setTitle(chart->title() + QStringLiteral(": nenhuma venda"));
        return chart;
    }
    std::vector<Bar> bars;
    for (const ProductSales& p : products) {
        const QString name =
            p.name.isEmpty() ? QStringLiteral("Produto %1").arg(p.product) : p.name;
        bars.push_back(
            {QStringLiteral("%1 (qtd %2)").arg(shortened(name), quantityText(p.quantity)), p.value,
             QStringLiteral("%1<br>%2, quantidade %3")
                 .arg(name.toHtmlEscaped(), moneyText(p.value), quantityText(p.quantity))});
    }
    addHorizontalBars(chart, bars);
    return chart;
}

QChart* receiptsChart(const std::vector<MethodReceipts>& methods, const QDate& first,
                      const QDate& last) {
    QChart* chart = newChart(QStringLiteral("Recebimentos por forma de pagamento"), first, last);
    Money total;
    for (const MethodReceipts& m : methods)
        if (m.value > Money()) total += m.value;
    if (total == Money()) {
        chart->setTitle(chart->title() + QStringLiteral(": nenhum recebimento"));
        return chart;
    }
    const QLocale brazil(QLocale::Portuguese, QLocale::Brazil);
    std::vector<Bar> bars;
    for (const MethodReceipts& m : methods) {
        // A share is drawn only for money received.
        if (m.value <= Money()) continue;
        const QString name = m.name.isEmpty() ? QStringLiteral("Forma %1").arg(m.method) : m.name;
        const QString share =
            brazil.toString(100 * m.value.toDouble() / total.toDouble(), 'f', 1) + QLatin1Char('%');
        bars.push_back(
            {QStringLiteral("%1 · %2<br>%3").arg(shortened(name), share, moneyText(m.value)),
             m.value,
             QStringLiteral("<p>%1: %2 (%3)</p>")
                 .arg(name.toHtmlEscaped(), moneyText(m.value), share)});
    }
    addHorizontalBars(chart, bars);
    return chart;
}

}  // namespace morven
