#include "cash_bench.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

#include "bench_support.h"
#include "cash_balance_recompute.h"
#include "cash_closing.h"
#include "connection.h"
#include "data_error.h"
#include "database.h"
#include "dates.h"
#include "order_receipt.h"
#include "order_return.h"
#include "server_copy.h"
#include "settings.h"

namespace morven::bench {

namespace {

// Leaves exactly the latest n credit and debit rows open in a current period
// that starts on the first of their dates.
void openLatest(Connection& c, int n) {
    c.begin();
    c.executeNative(QStringLiteral("UPDATE Caixa SET Ok = 1 WHERE Ok = 0 AND CdTipo IN (2,3)"));
    c.executeNative(
        QStringLiteral("UPDATE Caixa SET Ok = 0, Saldo = NULL WHERE Cod IN (SELECT Cod FROM Caixa "
                       "WHERE CdTipo IN (2,3) ORDER BY Data DESC, Cod DESC LIMIT :n)"),
        {{QStringLiteral("n"), Value::integer(n)}});
    c.executeNative(
        QStringLiteral("UPDATE CaixaFech SET DataInicial = (SELECT Min(Data) FROM "
                       "Caixa WHERE Ok = 0 AND CdTipo IN (2,3)) WHERE Ativo = 1"));
    c.commit();
}

QDate lastCashDay(Connection& c) {
    return c.scalar(QStringLiteral("Select Max(Data) From Caixa Where CdTipo in (2,3)"))
        .toDateTime()
        .date();
}

// Processor time of this thread, in seconds: the figure to compare on a
// machine busy with other programs.
double threadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}
double p95(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[std::min(v.size() - 1, (v.size() * 95 + 99) / 100 - 1)];
}

void measureClosings(Connection& c) {
    const QDate last = lastCashDay(c);
    double perRow10k = 0;
    for (int n : {10'000, 50'000, 200'000}) {
        double best = 1e9, bestCpu = 1e9;
        std::uint64_t commits = 0;
        std::int64_t lines = 0;
        for (int run = 0; run < kRuns; ++run) {
            openLatest(c, n);
            const std::uint64_t before = c.commitCount();
            const std::int64_t linesBefore = activityLines(c);
            CashClosing closing(c, currentCashPeriod(c), last, std::nullopt);
            CommandResult result;
            const double cpuBefore = threadCpuSeconds();
            best = std::min(best, timeOnce([&] { result = closing.execute(); }));
            bestCpu = std::min(bestCpu, threadCpuSeconds() - cpuBefore);
            if (!result.done()) throw DataError(result.message);
            commits = c.commitCount() - before;
            lines = activityLines(c) - linesBefore;
        }
        const std::string name = "cash_closing_ms_" + std::to_string(n);
        printMilliseconds(name, best * 1000);
        printMilliseconds("cash_closing_cpu_ms_" + std::to_string(n), bestCpu * 1000);
        printCount("cash_closing_commits_" + std::to_string(n), commits);
        printCount("cash_closing_activity_lines_" + std::to_string(n),
                   static_cast<std::size_t>(lines));
        if (n == 10'000) perRow10k = best / n;
        if (n == 200'000 && perRow10k > 0)
            printRatio("cash_closing_200k_vs_linear_ratio", (best / n) / perRow10k);
    }
}

void measureRecompute(Connection& c) {
    const qint64 confirmed =
        c.scalar(QStringLiteral("Select count(*) From Caixa Where Ok = True")).toInteger();
    printCount("cash_atu_saldo_rows", static_cast<std::size_t>(confirmed));
    // The first run rewrites every balance (they start from zero, not from the
    // first period's opening balance); the second finds them all right.
    for (const char* pass : {"first", "again"}) {
        CashBalanceRecompute recompute(c);
        const std::uint64_t before = c.commitCount();
        CommandResult result;
        const double seconds = timeOnce([&] { result = recompute.execute(); });
        if (!result.done()) throw DataError(result.message);
        printMilliseconds(std::string("cash_atu_saldo_ms_") + pass, seconds * 1000);
        printCount(std::string("cash_atu_saldo_rewritten_") + pass,
                   static_cast<std::size_t>(recompute.rowsRewritten()));
        printCount(std::string("cash_atu_saldo_commits_") + pass, c.commitCount() - before);
    }
}

// Orders that the copy turns into concluded, unpaid ones.
std::vector<std::int64_t> ordersToReceive(Connection& c, int count) {
    std::vector<std::int64_t> orders;
    auto st = c.prepare(
        QStringLiteral("Select Cod From Pedido Where Exists (Select 1 From PedidoItens i Where "
                       "i.CdPedido = Pedido.Cod) Order by Cod Desc Limit :n"));
    st->bind(QStringLiteral("n"), Value::integer(count));
    while (st->step()) orders.push_back(st->cellInt(0));
    st.reset();
    c.executeNative(QStringLiteral("UPDATE Pedido SET Concluido = 1, Pago = 0 WHERE Cod >= :c"),
                    {{QStringLiteral("c"), Value::integer(orders.empty() ? 0 : orders.back())}});
    return orders;
}

void measureReceiptAndReturn(Connection& c) {
    constexpr int kOrders = 11;
    std::vector<std::int64_t> orders = ordersToReceive(c, 2 * kOrders);
    if (orders.size() < 2 * kOrders) throw DataError(QStringLiteral("A loja tem poucos pedidos."));
    std::vector<double> receipts, returns;
    std::uint64_t receiptCommits = 0, returnCommits = 0;
    for (int i = 0; i < kOrders; ++i) {
        OrderReceipt receipt(c, orders[static_cast<size_t>(i)], Dates::today());
        std::uint64_t before = c.commitCount();
        CommandResult r;
        receipts.push_back(timeOnce([&] { r = receipt.execute(); }) * 1000);
        if (!r.done()) throw DataError(r.message);
        receiptCommits = c.commitCount() - before;

        OrderReturn orderReturn(c, orders[static_cast<size_t>(kOrders + i)]);
        before = c.commitCount();
        returns.push_back(timeOnce([&] { r = orderReturn.execute(); }) * 1000);
        if (!r.done()) throw DataError(r.message);
        returnCommits = c.commitCount() - before;
    }
    printMilliseconds("cash_receipt_ms_median", median(receipts));
    printMilliseconds("cash_receipt_ms_p95", p95(receipts));
    printCount("cash_receipt_commits", receiptCommits);
    printMilliseconds("cash_return_ms_median", median(returns));
    printMilliseconds("cash_return_ms_p95", p95(returns));
    printCount("cash_return_commits", returnCommits);
}

}  // namespace

void measureCashCommands(const QString& shopDir) {
    const ShopCopy copy(shopDir);
    Settings settings(copy.dir());
    auto connection = Database::open(settings, false);
    // The recomputation rewrites every confirmed row: it goes last, so that
    // the log it leaves behind weighs on no other figure.
    measureClosings(*connection);
    measureReceiptAndReturn(*connection);
    measureRecompute(*connection);
}

}  // namespace morven::bench
