// Speed and memory of datasets on a generated encrypted database (a ten-year
// shop: cash book, products, orders and their items): the engine's quick
// check of the whole file as the program runs it at start, opening the cash
// book against a raw engine loop on the same file, the bytes a snapshot
// holds, sort and filter on the snapshot, the same rows held as QVariants, and
// a products table with a lookup field. Prints one "name value" line per
// figure, the open ratio last.
//
//   morven_bench [--dir DIR] [--rows N] [--keep]

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <limits>
#include <memory>
#include <optional>

#include "bench_support.h"
#include "connection.h"
#include "data_error.h"
#include "database.h"
#include "generate.h"
#include "quick_check.h"
#include "raw_load.h"
#include "settings.h"
#include "table.h"
#include "variant_load.h"

using namespace morven;
using namespace morven::bench;

namespace {

struct Options {
    QString dir;  // empty: a temporary folder
    RowCounts counts;
    bool keep = false;
};

Options parseOptions(const QCoreApplication& app) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Mede a abertura, a memória, a ordenação e o filtro dos conjuntos de dados."));
    parser.addHelpOption();
    QCommandLineOption dir(QStringLiteral("dir"),
                           QStringLiteral("Pasta do banco gerado (reaproveitado quando já tem o "
                                          "mesmo número de linhas)."),
                           QStringLiteral("DIR"));
    QCommandLineOption rows(QStringLiteral("rows"),
                            QStringLiteral("Linhas do Caixa (padrão 1000000); Produtos recebe a "
                                           "décima parte, PedidoItens três quartos."),
                            QStringLiteral("N"));
    QCommandLineOption keep(QStringLiteral("keep"),
                            QStringLiteral("Mantém a pasta temporária ao terminar."));
    parser.addOptions({dir, rows, keep});
    parser.process(app);

    Options options;
    options.dir = parser.value(dir);
    options.keep = parser.isSet(keep);
    if (parser.isSet(rows)) {
        bool ok = false;
        const qulonglong n = parser.value(rows).toULongLong(&ok);
        if (!ok || n == 0 || n > 100'000'000) {
            std::fprintf(stderr, "--rows: um número de 1 a 100000000\n");
            std::exit(2);
        }
        options.counts.cash = n;
        options.counts.products = std::max<std::size_t>(1, n / 10);
        options.counts.orderItems = std::max<std::size_t>(1, n * 3 / 4);
        options.counts.orders = std::max<std::size_t>(1, n / 4);
    }
    return options;
}

// Opens the folder's database, generating its rows first when the folder does
// not already hold them.
std::unique_ptr<Connection> openDatabase(const QString& dir, const RowCounts& counts) {
    switch (inspectFolder(dir, counts)) {
        case FolderState::Matching: {
            Settings settings(dir);
            return Database::open(settings, false);
        }
        case FolderState::Foreign:
            throw DataError(QStringLiteral("%1 já tem um banco que não foi gerado por este "
                                           "programa; indique outra pasta.")
                                .arg(dir));
        case FolderState::Different:
            removeGenerated(dir);
            break;
        case FolderState::Empty:
            break;
    }
    Settings settings(dir);
    settings.ensureDatabasePassword();
    std::unique_ptr<Connection> connection;
    const double seconds = timeOnce([&] {
        connection = Database::open(settings, true);
        generateRows(*connection, counts);
    });
    writeMarker(dir, counts);
    printSeconds("generate_seconds", seconds);
    return connection;
}

std::size_t perRow(std::size_t bytes, std::size_t rows) {
    return rows ? bytes / rows : 0;
}

std::size_t countRows(Connection& connection, const QString& table) {
    return static_cast<std::size_t>(
        connection.scalar(QStringLiteral("Select count(*) From %1").arg(table)).toInteger());
}

// Raw loop and dataset open, run in turns so that both meet the same machine
// conditions; each figure is the best of kRuns. Returns the dataset of the
// last run, left open for the sort and filter figures.
std::unique_ptr<Table> measureCashOpen(const Settings& settings, Connection& connection,
                                       double& ratio) {
    const RawDatabase raw(settings);
    double rawBest = std::numeric_limits<double>::max();
    double datasetBest = rawBest;
    std::size_t rssDelta = 0;
    std::unique_ptr<Table> cash;
    for (int run = 0; run < kRuns; ++run) {
        {
            std::vector<RawCashRow> rows;
            rawBest = std::min(rawBest, timeOnce([&] { rows = raw.loadCashBook(); }));
        }
        cash.reset();
        cash = std::make_unique<Table>(&connection, QStringLiteral("Caixa"));
        const std::size_t before = residentBytes();
        datasetBest = std::min(datasetBest, timeOnce([&] { cash->open(); }));
        rssDelta = std::max(rssDelta, residentGrowthSince(before));
    }
    const auto rows = static_cast<std::size_t>(cash->recordCount());
    printSeconds("raw_open_seconds", rawBest);
    printSeconds("dataset_open_seconds", datasetBest);
    printCount("dataset_bytes_per_row", perRow(cash->bytesHeld(), rows));
    printCount("process_rss_delta_bytes_per_row", perRow(rssDelta, rows));
    ratio = datasetBest / rawBest;
    return cash;
}

void measureVariants(Connection& connection) {
    double best = std::numeric_limits<double>::max();
    std::size_t rssDelta = 0, rows = 0;
    for (int run = 0; run < kRuns; ++run) {
        VariantRows variants;
        const std::size_t before = residentBytes();
        best = std::min(
            best, timeOnce([&] { variants = loadVariants(connection, QStringLiteral("Caixa")); }));
        rssDelta = std::max(rssDelta, residentGrowthSince(before));
        rows = variants.size();
    }
    printSeconds("qvariant_open_seconds", best);
    printCount("qvariant_bytes_per_row", perRow(rssDelta, rows));
}

void measureSort(Table& cash) {
    cash.setFilter(QString());
    auto unsorted = [&] { cash.setSort(QString()); };
    printSeconds("sort_two_fields_seconds",
                 bestOf(unsorted, [&] { cash.setSort(QStringLiteral("Data, Cod")); }));
    printSeconds("sort_text_field_seconds",
                 bestOf(unsorted, [&] { cash.setSort(QStringLiteral("Historico")); }));
    cash.setSort(QString());
}

void measureFilter(Table& cash, const char* name, const QString& text) {
    printSeconds(std::string(name) + "_seconds", bestOf({}, [&] { cash.setFilter(text); }));
    printCount(std::string(name) + "_rows", static_cast<std::size_t>(cash.recordCount()));
    cash.setFilter(QString());
}

void measureProducts(Connection& connection) {
    Table suppliers(&connection, QStringLiteral("Cedente"));
    suppliers.open();
    std::unique_ptr<Table> products;
    auto define = [&] {
        products.reset();
        products = std::make_unique<Table>(&connection, QStringLiteral("Produtos"));
        products->addLookupField(QStringLiteral("NomeFornecedor"), QStringLiteral("CdFornecedor"),
                                 &suppliers, QStringLiteral("Cod"), QStringLiteral("Nome"), 50);
    };
    printSeconds("products_open_seconds", bestOf(define, [&] { products->open(); }));
    const int rows = products->recordCount();
    printCount("products_bytes_per_row",
               perRow(products->bytesHeld(), static_cast<std::size_t>(rows)));

    const int lookup = products->fieldIndex(QStringLiteral("NomeFornecedor"));
    std::size_t characters = 0;
    printSeconds("lookup_read_seconds", bestOf({}, [&] {
                     for (int r = 0; r < rows; ++r)
                         characters += static_cast<std::size_t>(
                             products->valueAt(r, lookup).rawText().size());
                 }));
    if (characters == 0) std::fprintf(stderr, "lookup field read no names\n");
}

// The engine's quick check as the program runs it at start: its own
// read-only connection (key derivation included) over the whole file.
void measureQuickCheck(const Settings& settings) {
    printCount("database_bytes",
               static_cast<std::size_t>(QFileInfo(settings.databasePath()).size()));
    QuickCheck::Result result = QuickCheck::Result::NotRun;
    printSeconds("quick_check_seconds",
                 bestOf({}, [&] { result = QuickCheck(settings.connectionParams(false)).run(); }));
    if (result != QuickCheck::Result::Passed) std::fprintf(stderr, "quick check did not pass\n");
}

int run(const Options& options) {
    std::optional<QTemporaryDir> temporary;
    QString dir = options.dir;
    if (dir.isEmpty()) {
        temporary.emplace();
        if (!temporary->isValid()) throw DataError(QStringLiteral("Sem pasta temporária."));
        temporary->setAutoRemove(!options.keep);
        dir = temporary->path();
        if (options.keep) std::fprintf(stderr, "folder: %s\n", qPrintable(dir));
    }
    auto connection = openDatabase(dir, options.counts);
    const Settings settings(dir);
    printCount("caixa_rows", countRows(*connection, QStringLiteral("Caixa")));
    printCount("produtos_rows", countRows(*connection, QStringLiteral("Produtos")));
    printCount("pedido_itens_rows", countRows(*connection, QStringLiteral("PedidoItens")));
    measureQuickCheck(settings);

    double ratio = 0;
    auto cash = measureCashOpen(settings, *connection, ratio);
    measureSort(*cash);
    measureFilter(*cash, "filter", QStringLiteral("Ok = False and CdTipo in (2,3)"));
    measureFilter(*cash, "filter_text", QStringLiteral("Historico like '%venda%'"));
    cash.reset();
    measureVariants(*connection);
    measureProducts(*connection);
    printRatio("dataset_open_vs_raw_ratio", ratio);
    return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const Options options = parseOptions(app);
    try {
        return run(options);
    } catch (const DataError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.fullText()));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
    }
    return 1;
}
