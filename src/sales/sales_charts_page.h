#pragma once

#include <QDate>
#include <QWidget>

class QChart;
class QChartView;
class QGridLayout;
class QSize;

namespace morven {

class Connection;

// The "Gráficos" tab of the sales summary: sales per month against the year
// before, the best-selling products and the receipts by payment method of a
// period. Nothing is read or drawn until a period is shown, so that the
// summary opens without them; the page asks for the room of its charts from
// the start, so that the summary opens as large as they need.
class SalesChartsPage : public QWidget {
    Q_OBJECT

  public:
    explicit SalesChartsPage(Connection& connection, QWidget* parent = nullptr);

    // Reads the figures of the period (the months end with the last day's
    // month) and draws the three charts again. Throws DataError.
    void showPeriod(const QDate& first, const QDate& last);
    // Whether the charts show this period as stored.
    bool showsPeriod(const QDate& first, const QDate& last) const {
        return !stale_ && first == first_ && last == last_;
    }
    // Whether a period was drawn.
    bool hasPeriod() const { return first_.isValid(); }
    // Reads the period drawn again and draws it. Throws DataError.
    void showAgain() {
        if (hasPeriod()) showPeriod(first_, last_);
    }
    // What the period's figures are built from changed: the next showing of
    // it reads them again.
    void setStale() { stale_ = true; }

    QSize sizeHint() const override { return minimumSizeHint(); }
    QSize minimumSizeHint() const override;

  private:
    QChartView* view(const char* name, int row, int column, int columnSpan, const QSize& minimum);
    static void replaceChart(QChartView* view, QChart* chart);

    Connection& connection_;
    QGridLayout* grid_ = nullptr;
    QChartView* months_ = nullptr;
    QChartView* products_ = nullptr;
    QChartView* receipts_ = nullptr;
    QDate first_, last_;
    bool stale_ = false;
};

}  // namespace morven
