#include "day_panel_bench.h"

#include <cstdio>

#include "bench_support.h"
#include "connection.h"
#include "database.h"
#include "day_panel.h"
#include "settings.h"

namespace morven::bench {

namespace {

std::size_t counted(int count) {
    return count < 0 ? 0 : static_cast<std::size_t>(count);
}

int rowsOf(const std::vector<DayPanel::ByMethod>& lines) {
    int rows = 0;
    for (const DayPanel::ByMethod& line : lines) rows += line.count;
    return rows;
}

}  // namespace

void measureDayPanel(const QString& dir) {
    Settings settings(dir);
    auto connection = Database::open(settings, false);
    const Value last =
        connection->scalar(QStringLiteral("Select Max(Data) From Pedido Where Concluido = True"));
    if (last.isNull()) {
        std::fprintf(stderr, "a loja não tem vendas\n");
        return;
    }
    const QDate day = last.toDateTime().date();
    DayPanel panel;
    printMilliseconds("day_panel_read_ms",
                      1000 * bestOf({}, [&] { panel = readDayPanel(*connection, day); }));
    printCount("day_panel_sales", counted(panel.salesCount()));
    printCount("day_panel_receipt_rows", counted(rowsOf(panel.receipts)));
    printCount("day_panel_till_orders", counted(panel.tillOrders));
    printCount("day_panel_bills_late", counted(panel.billsLate.count));
}

}  // namespace morven::bench
