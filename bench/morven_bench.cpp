// Speed and memory on the ten-year shop, a generated encrypted database:
// the open time of every screen of the program, offscreen, from its menu
// entry to its first paint; then the data layer: opening the cash book
// against a raw engine loop on the same file, the bytes a snapshot holds,
// sort and filter on the snapshot, the same rows held as QVariants, and the
// products table with a lookup field; then workstations concluding orders at
// the same time, each a process of its own; then what watching for another
// workstation's changes costs while idle and how soon they are on screen;
// then the reading of the day's panel.
// Prints one "name value" line per figure.
// A folder whose settings name a server (Engine=postgresql) runs the same
// measures on the server, on a database copied from the shop's as a
// template and dropped at the end; the raw loop is then libpq's.
//
//   morven_bench [--dir DIR] [--keep] [--scale F] [--replace]
//                [--only screens|data|workstations|notices|panel] [--screen CLASS]...
//                [--stations N] [--orders N] [--notices-seconds N]
//                [--notices-orders N]

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <optional>

#include "bench_support.h"
#include "cash_bench.h"
#include "connection.h"
#include "data_error.h"
#include "database.h"
#include "dates.h"
#include "day_panel_bench.h"
#include "generate.h"
#include "notices_bench.h"
#include "payables_bench.h"
#include "pg_raw_load.h"
#include "quick_check.h"
#include "raw_load.h"
#include "sales_bench.h"
#include "sales_charts_bench.h"
#include "sales_queries_bench.h"
#include "screen_timing.h"
#include "server_copy.h"
#include "server_settings.h"
#include "settings.h"
#include "stock_bench.h"
#include "table.h"
#include "ten_year_shop.h"
#include "variant_load.h"
#include "workstations_bench.h"

using namespace morven;
using namespace morven::bench;

namespace {

struct Options {
    QString dir;  // empty: a temporary folder
    double scale = 1;
    bool keep = false;
    bool replace = false;
    bool screens = true;
    bool data = true;
    bool workstations = true;
    bool notices = true;
    bool panel = true;  // the day's panel's figures
    int stations = 4;
    int orders = 1000;          // per workstation
    int noticesSeconds = 30;    // each idle and busy interval
    int noticesOrders = 50;     // committed for the delay to the screen
    QStringList screenClasses;  // empty: every registered screen
};

[[noreturn]] void usageError(const char* text) {
    std::fprintf(stderr, "%s\n", text);
    std::exit(2);
}

Options parseOptions(const QCoreApplication& app) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Mede a abertura das telas e os conjuntos de dados na loja de dez anos."));
    parser.addHelpOption();
    QCommandLineOption dir(QStringLiteral("dir"),
                           QStringLiteral("Pasta do banco gerado (reaproveitado quando já tem a "
                                          "loja da mesma escala e do mesmo gerador)."),
                           QStringLiteral("DIR"));
    QCommandLineOption keep(QStringLiteral("keep"),
                            QStringLiteral("Mantém a pasta temporária ao terminar."));
    QCommandLineOption scale(QStringLiteral("scale"),
                             QStringLiteral("Tamanho da loja (padrão 1: 20.000 produtos, "
                                            "150.000 pedidos, 1.000.000 de lançamentos)."),
                             QStringLiteral("F"));
    QCommandLineOption replace(
        QStringLiteral("replace"),
        QStringLiteral("Gera de novo a loja de --dir gerada com outra escala ou outro gerador."));
    QCommandLineOption only(QStringLiteral("only"),
                            QStringLiteral("Só as telas (screens), só os dados (data), só "
                                           "as estações concluindo pedidos (workstations) ou "
                                           "só os avisos de mudança (notices) ou só o "
                                           "painel do dia (panel)."),
                            QStringLiteral("PARTE"));
    QCommandLineOption screen(QStringLiteral("screen"),
                              QStringLiteral("Mede só esta tela (pode repetir)."),
                              QStringLiteral("CLASSE"));
    QCommandLineOption stations(QStringLiteral("stations"),
                                QStringLiteral("Estações concluindo pedidos ao mesmo tempo "
                                               "(padrão 4)."),
                                QStringLiteral("N"));
    QCommandLineOption orders(QStringLiteral("orders"),
                              QStringLiteral("Pedidos concluídos por estação (padrão 1000)."),
                              QStringLiteral("N"));
    QCommandLineOption noticesSeconds(
        QStringLiteral("notices-seconds"),
        QStringLiteral("Segundos de cada medida do processador dos avisos de mudança, parado e "
                       "com outra estação gravando (padrão 30)."),
        QStringLiteral("N"));
    QCommandLineOption noticesOrders(
        QStringLiteral("notices-orders"),
        QStringLiteral("Pedidos concluídos por outra estação para medir o atraso até a tela "
                       "(padrão 50)."),
        QStringLiteral("N"));
    parser.addOptions(
        {dir, keep, scale, replace, only, screen, stations, orders, noticesSeconds, noticesOrders});
    parser.process(app);

    Options options;
    options.dir = parser.value(dir);
    options.keep = parser.isSet(keep);
    options.replace = parser.isSet(replace);
    options.screenClasses = parser.values(screen);
    if (parser.isSet(scale)) {
        bool ok = false;
        options.scale = parser.value(scale).toDouble(&ok);
        if (!ok || !(options.scale > 0) || options.scale > TenYearSizes::kMaxScale)
            usageError("--scale: um número maior que 0 e no máximo 1.5");
    }
    if (parser.isSet(only)) {
        const QString part = parser.value(only);
        if (part != QLatin1String("screens") && part != QLatin1String("data") &&
            part != QLatin1String("workstations") && part != QLatin1String("notices") &&
            part != QLatin1String("panel"))
            usageError("--only: screens, data, workstations, notices ou panel");
        options.screens = part == QLatin1String("screens");
        options.data = part == QLatin1String("data");
        options.workstations = part == QLatin1String("workstations");
        options.notices = part == QLatin1String("notices");
        options.panel = part == QLatin1String("panel");
    }
    for (auto [option, target] :
         {std::pair{&stations, &options.stations}, {&orders, &options.orders}}) {
        if (!parser.isSet(*option)) continue;
        bool ok = false;
        *target = parser.value(*option).toInt(&ok);
        if (!ok || *target < 1 || *target > 1000000)
            usageError("--stations e --orders: um número inteiro de 1 a 1000000");
    }
    for (auto [option, target] : {std::pair{&noticesSeconds, &options.noticesSeconds},
                                  {&noticesOrders, &options.noticesOrders}}) {
        if (!parser.isSet(*option)) continue;
        bool ok = false;
        *target = parser.value(*option).toInt(&ok);
        if (!ok || *target < 1 || *target > 3600)
            usageError("--notices-seconds e --notices-orders: um número inteiro de 1 a 3600");
    }
    return options;
}

// Generates the ten-year shop into the folder unless it already holds it.
void prepareShop(const QString& dir, const Options& options) {
    switch (inspectFolder(dir, options.scale)) {
        case FolderState::Matching:
            std::fprintf(stderr, "loja de %s reaproveitada\n",
                         qPrintable(generatedLastDay(dir).toString(QStringLiteral("dd/MM/yyyy"))));
            return;
        case FolderState::Foreign:
            throw DataError(QStringLiteral("%1 já tem um banco que não foi gerado por este "
                                           "programa; indique outra pasta.")
                                .arg(dir));
        case FolderState::Different:
            if (!options.replace)
                throw DataError(QStringLiteral("%1 tem uma loja gerada com outra escala ou por "
                                               "outra versão do gerador; use --replace para "
                                               "gerá-la de novo.")
                                    .arg(dir));
            removeGenerated(dir);
            break;
        case FolderState::Empty:
            break;
    }
    Settings settings(dir);
    settings.ensureDatabasePassword();
    const QDate lastDay = Dates::today();
    const double seconds = timeOnce([&] {
        auto connection = Database::open(settings, true);
        generateTenYearShop(*connection, options.scale, lastDay);
    });
    writeMarker(dir, options.scale, lastDay);
    printSeconds("generate_seconds", seconds);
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
std::unique_ptr<Table> measureCashOpen(const std::function<std::vector<RawCashRow>()>& rawLoad,
                                       Connection& connection, double& ratio) {
    double rawBest = std::numeric_limits<double>::max();
    double datasetBest = rawBest;
    std::size_t rssDelta = 0;
    std::unique_ptr<Table> cash;
    for (int run = 0; run < kRuns; ++run) {
        {
            std::vector<RawCashRow> rows;
            rawBest = std::min(rawBest, timeOnce([&] { rows = rawLoad(); }));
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

void printShopSize(Connection& connection, const QString& dir, bool server) {
    std::int64_t bytes = 0;
    if (server) {
        auto size =
            connection.prepareNative(QStringLiteral("SELECT pg_database_size(current_database())"));
        if (size->step()) bytes = size->cellInt(0);
    } else {
        bytes = QFileInfo(Settings(dir).databasePath()).size();
    }
    printCount("database_bytes", static_cast<std::size_t>(bytes));
    for (const char* table : {"Produtos", "Clientes", "Pedido", "PedidoItens", "Caixa", "CaixaFech",
                              "Pagtos", "Compras", "ComprasItens", "ConsigColab"})
        printCount(std::string("rows_") + table, countRows(connection, QString::fromLatin1(table)));
}

// The engine's quick check as the program runs it at start: its own
// read-only connection (key derivation included) over the whole file.
void measureQuickCheck(const Settings& settings) {
    QuickCheck::Result result = QuickCheck::Result::NotRun;
    printSeconds("quick_check_seconds",
                 bestOf({}, [&] { result = QuickCheck(settings.connectionParams(false)).run(); }));
    if (result != QuickCheck::Result::Passed) std::fprintf(stderr, "quick check did not pass\n");
}

// The measures on the shop's own connection; those that write make their
// own copy of the shop afterwards (on the server a copy needs the database
// it is made from without connections).
void measureDataset(const QString& dir) {
    Settings settings(dir);
    const bool server = usesServer(settings);
    auto connection = Database::open(settings, false);
    printShopSize(*connection, dir, server);
    // The server checks its own pages; the quick check is the file's.
    if (!server) measureQuickCheck(settings);
    double ratio = 0;
    std::unique_ptr<Table> cash;
    if (server) {
        const PgRawDatabase raw(serverConnection(settings));
        cash = measureCashOpen([&] { return raw.loadCashBook(); }, *connection, ratio);
    } else {
        const RawDatabase raw(settings);
        cash = measureCashOpen([&] { return raw.loadCashBook(); }, *connection, ratio);
    }
    measureSort(*cash);
    measureFilter(*cash, "filter", QStringLiteral("Ok = False and CdTipo in (2,3)"));
    measureFilter(*cash, "filter_text", QStringLiteral("Historico like '%venda%'"));
    cash.reset();
    measureVariants(*connection);
    measureProducts(*connection);
    printRatio("dataset_open_vs_raw_ratio", ratio);
}

void measureData(const QString& dir) {
    measureDataset(dir);
    measureSales(dir);
    measureSalesQueries(dir);
    measureSalesCharts(dir);
    measureStock(dir);
    measurePayables(dir);
}

// The workstations write: they run on a copy of the shop.
void measureWorkstationsOnCopy(const QString& dir, const Options& options) {
    const ShopCopy copy(dir);
    measureWorkstations(copy.dir(), options.stations, options.orders);
}

int measure(const QString& dir, const Options& options) {
    if (options.screens) {
        Settings settings(dir);
        measureScreens(settings, options.screenClasses);
    }
    if (options.data) {
        measureData(dir);
        measureCashCommands(dir);
    }
    if (options.workstations) measureWorkstationsOnCopy(dir, options);
    if (options.notices) measureNotices(dir, options.noticesSeconds, options.noticesOrders);
    if (options.panel) measureDayPanel(dir);
    return 0;
}

int run(const Options& options) {
    if (!options.dir.isEmpty() && usesServer(Settings(options.dir))) {
        std::printf("engine postgresql\n");
        ServerShopCopy copy(options.dir);
        return measure(copy.dir(), options);
    }
    std::printf("engine sqlite\n");
    std::optional<QTemporaryDir> temporary;
    QString dir = options.dir;
    if (dir.isEmpty()) {
        temporary.emplace();
        if (!temporary->isValid()) throw DataError(QStringLiteral("Sem pasta temporária."));
        temporary->setAutoRemove(!options.keep);
        dir = temporary->path();
        if (options.keep) std::fprintf(stderr, "folder: %s\n", qPrintable(dir));
    }
    prepareShop(dir, options);
    return measure(dir, options);
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc > 1 && std::strcmp(argv[1], kWorkstationArgument) == 0) {
        QCoreApplication app(argc, argv);
        return runWorkstation(QCoreApplication::arguments().mid(2));
    }
    // The screens are measured without a display unless one is asked for.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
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
