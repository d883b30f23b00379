#include "startup.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QScreen>
#include <QTextStream>
#include <QTranslator>
#include <cstdio>
#include <memory>

#include "access_tools.h"
#include "data_error.h"
#include "database.h"
#include "database_start.h"
#include "default_background.h"
#include "demo_data.h"
#include "dialogs.h"
#include "server_database.h"
#include "server_settings.h"
#include "settings.h"
#include "startup_check.h"
#include "tab.h"
#include "tf_menu.h"
#include "version.h"

static void initIconResources() {
    Q_INIT_RESOURCE(icons);
}

namespace morven {

namespace {

void printError(const QString& text) {
    QTextStream err(stderr);
    err << text << Qt::endl;
}

int createDemo(const QString& dir) {
    if (dir.isEmpty()) {
        printError(QStringLiteral("--demo pede a pasta dos dados: --data-dir DIR."));
        return 2;
    }
    if (!demoDataAvailable()) {
        printError(QStringLiteral("Os dados de demonstração ainda não estão disponíveis."));
        return 2;
    }
    try {
        Database::createFolder(dir);
        Database::requireSafeFolder(dir);
        Settings settings(dir);
        if (Database::exists(settings)) {
            printError(
                QStringLiteral(
                    "A pasta %1 já tem um banco de dados; a demonstração pede uma pasta nova.")
                    .arg(QDir::toNativeSeparators(dir)));
            return 2;
        }
        // The demonstration shop is in the database before it is put in place.
        Database::create(settings, [](Connection& connection) { fillDemoShop(connection, 1); });
        QTextStream(stdout) << "Banco de demonstração pronto em "
                            << QDir::toNativeSeparators(settings.databasePath()) << Qt::endl;
        return 0;
    } catch (const DataError& e) {
        printError(e.fullText());
        return 2;
    }
}

int copyToServer(const QString& dir) {
    try {
        Database::requireSafeFolder(dir);
        Settings settings(dir);
        QTextStream out(stdout);
        const QString done =
            ServerDatabase::copyFromFile(settings, [&out](const QString& table, long long rows) {
                out << table << ": " << rows << Qt::endl;
            });
        out << done << Qt::endl;
        return 0;
    } catch (const DataError& e) {
        printError(e.fullText());
        return 2;
    }
}

// The commands that end at once need no display: they run without the
// window system.
bool runsWindowless(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        QByteArray a(argv[i]);
        if (a == "--init" || a == "--version" || a == "--help" || a == "-h" || a == "--demo" ||
            a == "--copy-to-server")
            return true;
    }
    return false;
}

// The application, with Qt's own dialogs (file choosers, print dialog) and
// the numbers and dates in Brazilian Portuguese.
std::unique_ptr<QCoreApplication> makeApplication(int& argc, char** argv, bool windowless) {
    std::unique_ptr<QCoreApplication> application;
    if (windowless)
        application = std::make_unique<QCoreApplication>(argc, argv);
    else
        application = std::make_unique<QApplication>(argc, argv);
    auto* qtTexts = new QTranslator(application.get());
    if (qtTexts->load(QLocale(QLocale::Portuguese, QLocale::Brazil), QStringLiteral("qtbase"),
                      QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qtTexts);
    QCoreApplication::setApplicationName(QStringLiteral("Morven"));
    QCoreApplication::setApplicationVersion(kVersionText);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    return application;
}

// The options of the command line.
struct Options {
    QCommandLineOption dataDir{QStringLiteral("data-dir"),
                               QStringLiteral("Pasta dos dados (padrão: a pasta do programa)."),
                               QStringLiteral("DIR")};
    QCommandLineOption init{QStringLiteral("init"),
                            QStringLiteral("Cria o banco de dados e as configurações e termina.")};
    QCommandLineOption version{QStringLiteral("version"),
                               QStringLiteral("Mostra a versão e termina.")};
    QCommandLineOption demo{
        QStringLiteral("demo"),
        QStringLiteral("Cria em --data-dir um banco novo com uma loja de demonstração e termina.")};
    QCommandLineOption copy{
        QStringLiteral("copy-to-server"),
        QStringLiteral("Copia a loja do arquivo de --data-dir para o servidor de banco de dados "
                       "das configurações (um banco vazio) e termina.")};

    void readFrom(QCommandLineParser& parser, QCoreApplication& app) const {
        parser.setApplicationDescription(QStringLiteral("Gestão comercial da loja"));
        parser.addHelpOption();
        parser.addOptions({dataDir, init, version, demo, copy});
        parser.process(app);
    }
};

// --init: the shared data module creates the database, then the program ends.
int initDatabase(Settings& settings) {
    TTab tab(settings, true);
    QTextStream(stdout) << "Banco de dados pronto em "
                        << (usesServer(settings)
                                ? serverDescription(settings)
                                : QDir::toNativeSeparators(settings.databasePath()))
                        << Qt::endl;
    return 0;
}

// The shared data module, the main window with the areas' screens and its
// background, the engine's quick check once it shows, and the event loop
// until the main window closes.
int runMainWindow(Settings& settings, const AreaRegistration& registerAreas,
                  QCoreApplication& app) {
    if (!prepareDatabaseForStart(settings)) return 1;
    TTab tab(settings, false);
    QApplication::setWindowIcon(programIcon());
    TFMenu menu(tab, ShellSettings::read(settings));
    if (registerAreas) registerAreas(menu.registry(), tab);
    installAccessTools(menu, tab, settings);
    menu.updateActions();
    menu.putBackgroundInPlace();
    if (QScreen* screen = QGuiApplication::primaryScreen())
        menu.setGeometry(screen->availableGeometry());
    menu.showMaximized();
    // The backup window stops the check before it takes the file.
    StartupCheck check(settings, &menu);
    QObject::connect(&tab, &TTab::disconnecting, &check, &StartupCheck::stop);
    check.start();
    return app.exec();
}

}  // namespace

void initAppResources() {
    static bool done = false;
    if (!done) initIconResources();
    done = true;
}

int runMorven(int argc, char** argv, const AreaRegistration& registerAreas) {
    initAppResources();
    const bool windowless = runsWindowless(argc, argv);
    std::unique_ptr<QCoreApplication> application = makeApplication(argc, argv, windowless);
    QCommandLineParser parser;
    const Options options;
    options.readFrom(parser, *application);

    if (parser.isSet(options.version)) {
        QTextStream(stdout) << "Morven " << kVersionText << Qt::endl;
        return 0;
    }
    const QString dir = parser.isSet(options.dataDir) ? parser.value(options.dataDir)
                                                      : QCoreApplication::applicationDirPath();
    if (parser.isSet(options.demo))
        return createDemo(parser.isSet(options.dataDir) ? parser.value(options.dataDir)
                                                        : QString());
    if (parser.isSet(options.copy)) return copyToServer(dir);
    try {
        // Before the settings are read: nothing is opened in a folder that
        // is not safe.
        Database::requireSafeFolder(dir);
        Settings settings(dir);
        if (parser.isSet(options.init)) return initDatabase(settings);
        return runMainWindow(settings, registerAreas, *application);
    } catch (const DataError& e) {
        printError(e.fullText());
        if (!windowless)
            Dialogs::instance().error(
                nullptr,
                QStringLiteral("Não foi possível abrir o banco de dados.\n\n") + e.fullText());
        return parser.isSet(options.init) ? 2 : 1;
    }
}

}  // namespace morven
