// Another workstation for the change notices measure: a process of its own
// on the same shop that prepares open orders, then concludes them at the
// pace it is told, each one committed and its moment reported on the clock
// every process of the machine shares (CLOCK_MONOTONIC).
//
//   morven_notices_writer DIR ORDERS
//
// Prepares ORDERS open orders in one transaction and prints "ready FIRST"
// (FIRST: the key of the first of them; the others follow it). Then reads
// commands on its input, one a line:
//   pace PERIOD_MS JITTER_MS COUNT   concludes the next COUNT orders, the
//                                    k-th at PERIOD_MS × k plus a random
//                                    0..JITTER_MS from the command; prints
//                                    "commit COD NANOSECONDS" after each
//                                    commit ("refused COD TEXT" when
//                                    refused), then "done"
//   quit                             ends (so does the end of the input)
// Exit code 0, or 1 on a failure (told on the error output).

#include <time.h>

#include <QCoreApplication>
#include <cstdio>
#include <iostream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "bench_orders.h"
#include "connection.h"
#include "data_error.h"
#include "database.h"
#include "dates.h"
#include "order_conclusion.h"
#include "settings.h"
#include "transaction.h"

using namespace morven;

namespace {

constexpr int kItemsPerOrder = 3;
constexpr int kProducts = 20;

std::int64_t monotonicNs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<std::int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

void sleepUntil(std::int64_t ns) {
    const timespec t{static_cast<time_t>(ns / 1000000000), static_cast<long>(ns % 1000000000)};
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &t, nullptr) != 0) {
    }
}

// Open orders of the first customer, seller and payment method, their keys
// in the order written.
std::vector<std::int64_t> prepareOrders(Connection& connection, int count) {
    const std::vector<bench::SaleableProduct> products =
        bench::saleableProducts(connection, kProducts);
    if (products.empty()) throw DataError(QStringLiteral("A loja não tem produtos ativos."));
    const bench::OrderParties parties = bench::OrderParties::first(connection);
    std::vector<std::int64_t> orders;
    Transaction transaction(connection);
    for (int n = 0; n < count; ++n) {
        std::vector<std::pair<bench::SaleableProduct, double>> items;
        for (int k = 0; k < kItemsPerOrder; ++k)
            items.emplace_back(products[static_cast<std::size_t>(n + k * 7) % products.size()],
                               1 + (n + k) % 3);
        orders.push_back(bench::insertOpenOrder(connection, parties, items));
    }
    transaction.commit();
    return orders;
}

// Concludes the next orders at the pace asked; returns the next unused one.
std::size_t concludeAtPace(Connection& connection, const std::vector<std::int64_t>& orders,
                           std::size_t next, int periodMs, int jitterMs, int count,
                           std::mt19937& random) {
    std::uniform_int_distribution<std::int64_t> jitter(0, std::int64_t{jitterMs} * 1000000);
    const std::int64_t start = monotonicNs();
    for (int k = 0; k < count && next < orders.size(); ++k, ++next) {
        sleepUntil(start + std::int64_t{periodMs} * 1000000 * k + jitter(random));
        OrderConclusion conclusion(connection, orders[next], Dates::now());
        const CommandResult result = conclusion.execute();
        const std::int64_t committed = monotonicNs();
        if (result.done())
            std::printf("commit %lld %lld\n", static_cast<long long>(orders[next]),
                        static_cast<long long>(committed));
        else
            std::printf("refused %lld %s\n", static_cast<long long>(orders[next]),
                        qPrintable(result.message.simplified()));
        std::fflush(stdout);
    }
    std::printf("done\n");
    std::fflush(stdout);
    return next;
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    bool ok = false;
    const int count = args.value(2).toInt(&ok);
    if (args.size() != 3 || !ok || count < 1) {
        std::fprintf(stderr, "uso: morven_notices_writer PASTA PEDIDOS\n");
        return 2;
    }
    try {
        Settings settings(args[1]);
        auto connection = Database::open(settings, false);
        const std::vector<std::int64_t> orders = prepareOrders(*connection, count);
        std::printf("ready %lld\n", static_cast<long long>(orders.front()));
        std::fflush(stdout);

        std::mt19937 random(20240611);
        std::size_t next = 0;
        std::string line;
        while (std::getline(std::cin, line)) {
            std::istringstream words(line);
            std::string command;
            words >> command;
            if (command == "quit") break;
            int periodMs = 0, jitterMs = 0, paced = 0;
            if (command != "pace" || !(words >> periodMs >> jitterMs >> paced)) {
                std::fprintf(stderr, "comando desconhecido: %s\n", line.c_str());
                return 1;
            }
            next = concludeAtPace(*connection, orders, next, periodMs, jitterMs, paced, random);
        }
        return 0;
    } catch (const DataError& e) {
        std::fprintf(stderr, "morven_notices_writer: %s\n", qPrintable(e.fullText()));
    }
    return 1;
}
