#include "workstations_bench.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench_orders.h"
#include "bench_support.h"
#include "connection.h"
#include "data_error.h"
#include "database.h"
#include "dates.h"
#include "order_conclusion.h"
#include "order_totals.h"
#include "query.h"
#include "settings.h"
#include "transaction.h"

namespace morven::bench {

namespace {

constexpr int kSharedProducts = 20;
constexpr int kItemsPerOrder = 5;

// The products every workstation sells: the first active ones.
std::vector<std::int64_t> sharedProducts(Connection& connection) {
    Query q(&connection, {QStringLiteral("Select Reg From Produtos"),
                          QStringLiteral("Where Reg <= 32767 And Ativo = True"),
                          QStringLiteral("Order by Reg")});
    q.open();
    std::vector<std::int64_t> out;
    for (q.first(); !q.eof() && static_cast<int>(out.size()) < kSharedProducts; q.next())
        out.push_back(q.field(0).asInteger());
    return out;
}

std::map<std::int64_t, double> stockOf(Connection& connection,
                                       const std::vector<std::int64_t>& products) {
    std::map<std::int64_t, double> out;
    for (std::int64_t reg : products)
        out[reg] = static_cast<double>(
            connection
                .scalar(QStringLiteral("Select QtdEstoque From Produtos Where Reg = :Reg"),
                        {{QStringLiteral("Reg"), Value::integer(reg)}})
                .toNumber());
    return out;
}

struct Order {
    std::int64_t cod = 0;
    std::vector<std::pair<std::int64_t, double>> items;  // product, quantity
};

// Open orders of this workstation, all written in one transaction before
// the timed part; item k of order n takes a product shifted by station.
std::vector<Order> prepareOrders(Connection& connection, int station, int count,
                                 const std::vector<SaleableProduct>& products) {
    const OrderParties parties = OrderParties::first(connection);
    std::vector<Order> orders;
    Transaction transaction(connection);
    for (int n = 0; n < count; ++n) {
        Order& order = orders.emplace_back();
        std::vector<std::pair<SaleableProduct, double>> items;
        for (int k = 0; k < kItemsPerOrder; ++k) {
            const SaleableProduct& p =
                products[static_cast<std::size_t>(station + n + k * 3) % products.size()];
            const double qtd = 1 + (n + k) % 3;
            items.emplace_back(p, qtd);
            order.items.emplace_back(p.reg, qtd);
        }
        order.cod = insertOpenOrder(connection, parties, items);
    }
    transaction.commit();
    return orders;
}

struct StationOutput {
    std::vector<double> milliseconds;
    std::map<std::int64_t, double> sold;
    int refused = 0;
};

void readStation(QProcess& process, StationOutput& out) {
    while (process.canReadLine()) {
        const QList<QByteArray> parts = process.readLine().trimmed().split(' ');
        if (parts.value(0) == "ms")
            out.milliseconds.push_back(parts.value(1).toDouble());
        else if (parts.value(0) == "qty")
            out.sold[parts.value(1).toLongLong()] += parts.value(2).toDouble();
        else if (parts.value(0) == "refused")
            ++out.refused;
    }
}

}  // namespace

int runWorkstation(const QStringList& arguments) {
    if (arguments.size() < 4) {
        std::fprintf(stderr, "workstation: DIR STATION ORDERS PRODUCTS\n");
        return 2;
    }
    try {
        Settings settings(arguments[0]);
        auto connection = Database::open(settings, false);
        std::vector<SaleableProduct> products;
        for (const QString& reg : arguments[3].split(QLatin1Char(','))) {
            const std::int64_t key = reg.toLongLong();
            products.push_back(
                {key, connection
                          ->scalar(QStringLiteral("Select VrVenda From Produtos Where Reg = :Reg"),
                                   {{QStringLiteral("Reg"), Value::integer(key)}})
                          .toMoney()});
        }
        const std::vector<Order> orders =
            prepareOrders(*connection, arguments[1].toInt(), arguments[2].toInt(), products);
        std::printf("ready\n");
        std::fflush(stdout);
        std::string go;
        std::getline(std::cin, go);

        std::map<std::int64_t, double> sold;
        for (const Order& order : orders) {
            OrderConclusion conclusion(*connection, order.cod, Dates::now());
            CommandResult result;
            const double ms = 1000 * timeOnce([&] { result = conclusion.execute(); });
            if (!result.done()) {
                std::printf("refused %s\n", qPrintable(result.message.simplified()));
                continue;
            }
            std::printf("ms %.3f\n", ms);
            for (const auto& [reg, qtd] : order.items) sold[reg] += qtd;
        }
        for (const auto& [reg, qtd] : sold)
            std::printf("qty %lld %.4f\n", static_cast<long long>(reg), qtd);
        std::fflush(stdout);
        return 0;
    } catch (const DataError& e) {
        std::fprintf(stderr, "workstation %s: %s\n", qPrintable(arguments[1]),
                     qPrintable(e.fullText()));
    }
    return 1;
}

void measureWorkstations(const QString& dir, int stations, int ordersEach) {
    std::vector<std::int64_t> products;
    std::map<std::int64_t, double> before;
    {
        Settings settings(dir);
        auto connection = Database::open(settings, false);
        products = sharedProducts(*connection);
        before = stockOf(*connection, products);
    }
    if (products.empty()) throw DataError(QStringLiteral("A loja não tem produtos ativos."));
    QStringList keys;
    for (std::int64_t reg : products) keys << QString::number(reg);

    std::vector<std::unique_ptr<QProcess>> processes;
    for (int s = 0; s < stations; ++s) {
        auto& process = processes.emplace_back(std::make_unique<QProcess>());
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process->start(QCoreApplication::applicationFilePath(),
                       {QString::fromLatin1(kWorkstationArgument), dir, QString::number(s),
                        QString::number(ordersEach), keys.join(QLatin1Char(','))});
    }
    // Every workstation has its orders ready before any starts concluding.
    for (auto& process : processes) {
        while (!process->canReadLine())
            if (!process->waitForReadyRead(-1))
                throw DataError(
                    QStringLiteral("Uma estação terminou antes de preparar os pedidos."));
        process->readLine();
    }
    QElapsedTimer clock;
    clock.start();
    for (auto& process : processes) {
        process->write("go\n");
        process->closeWriteChannel();
    }
    std::vector<StationOutput> outputs(processes.size());
    for (std::size_t s = 0; s < processes.size(); ++s) {
        while (processes[s]->state() != QProcess::NotRunning) {
            processes[s]->waitForReadyRead(1000);
            readStation(*processes[s], outputs[s]);
        }
        readStation(*processes[s], outputs[s]);
    }
    const double seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;

    std::vector<double> milliseconds;
    std::map<std::int64_t, double> sold;
    int refused = 0;
    for (const StationOutput& out : outputs) {
        milliseconds.insert(milliseconds.end(), out.milliseconds.begin(), out.milliseconds.end());
        for (const auto& [reg, qtd] : out.sold) sold[reg] += qtd;
        refused += out.refused;
    }
    double difference = 0;
    {
        Settings settings(dir);
        auto connection = Database::open(settings, false);
        for (const auto& [reg, after] : stockOf(*connection, products))
            difference += std::fabs(after - (before[reg] - sold[reg]));
    }
    printCount("workstations", static_cast<std::size_t>(stations));
    printCount("workstations_orders_concluded", milliseconds.size());
    printCount("workstations_orders_refused", static_cast<std::size_t>(refused));
    printSeconds("workstations_wall_seconds", seconds);
    printRatio("workstations_orders_per_second",
               seconds > 0 ? static_cast<double>(milliseconds.size()) / seconds : 0);
    printMilliseconds("workstations_conclusion_median_ms", percentile(milliseconds, 0.5));
    printMilliseconds("workstations_conclusion_p95_ms", percentile(milliseconds, 0.95));
    printRatio("workstations_stock_difference", difference);
    printCount("workstations_stock_exact", difference == 0 ? 1 : 0);
}

}  // namespace morven::bench
