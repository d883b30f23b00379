#include "stock_notice.h"

#include "display_format.h"
#include "settings.h"

namespace morven {

namespace {

// Quantities are real numbers: a stock that adds and subtracts fractions may
// hold 2.9999999999 for 3.
constexpr double kTolerance = 1e-9;

}  // namespace

bool stockNoticeWanted(const Settings& settings) {
    return settings.value(QStringLiteral("Vendas/AvisoEstoque"), true).toBool();
}

bool exceedsStock(double quantity, double stock) {
    return quantity > 0 && quantity > stock + kTolerance;
}

QString stockNoticeText(double stock) {
    return QStringLiteral("Estoque: ") + formatNumber(stock, QStringLiteral(",0.00"));
}

}  // namespace morven
