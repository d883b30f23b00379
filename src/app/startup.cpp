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
        QDir().mkpath(dir);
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

}  // namespace

void initAppResources() {
    static bool done = false;
    if (!done) initIconResources();
    done = true;
}

int runMorven(int argc, char** argv, const AreaRegistration& registerAreas) {
    initAppResources();
    // 1. Initialise the application. The commands that end at once need no
    // display, so they run without the window system.
    bool windowless = false;
    for (int i = 1; i < argc; ++i) {
        QByteArray a(argv[i]);
        if (a == "--init" || a == "--version" || a == "--help" || a == "-h" || a == "--demo" ||
            a == "--copy-to-server")
            windowless = true;
    }
    std::unique_ptr<QCoreApplication> application;
    if (windowless)
        application = std::make_unique<QCoreApplication>(argc, argv);
    else
        application = std::make_unique<QApplication>(argc, argv);
    QCoreApplication& app = *application;
    // Qt's own dialogs (file choosers, print dialog) in Portuguese.
    auto* qtTexts = new QTranslator(application.get());
    if (qtTexts->load(QLocale(QLocale::Portuguese, QLocale::Brazil), QStringLiteral("qtbase"),
                      QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qtTexts);
    QCoreApplication::setApplicationName(QStringLiteral("Morven"));
    QCoreApplication::setApplicationVersion(kVersionText);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Gestão comercial da loja"));
    parser.addHelpOption();
    QCommandLineOption dataDir(QStringLiteral("data-dir"),
                               QStringLiteral("Pasta dos dados (padrão: a pasta do programa)."),
                               QStringLiteral("DIR"));
    QCommandLineOption init(QStringLiteral("init"),
                            QStringLiteral("Cria o banco de dados e as configurações e termina."));
    QCommandLineOption version(QStringLiteral("version"),
                               QStringLiteral("Mostra a versão e termina."));
    QCommandLineOption demo(
        QStringLiteral("demo"),
        QStringLiteral("Cria em --data-dir um banco novo com uma loja de demonstração e termina."));
    QCommandLineOption copy(
        QStringLiteral("copy-to-server"),
        QStringLiteral("Copia a loja do arquivo de --data-dir para o servidor de banco de dados "
                       "das configurações (um banco vazio) e termina."));
    parser.addOptions({dataDir, init, version, demo, copy});
    parser.process(app);

    if (parser.isSet(version)) {
        QTextStream(stdout) << "Morven " << kVersionText << Qt::endl;
        return 0;
    }
    QString dir =
        parser.isSet(dataDir) ? parser.value(dataDir) : QCoreApplication::applicationDirPath();

    if (parser.isSet(demo))
        return createDemo(parser.isSet(dataDir) ? parser.value(dataDir) : QString());
    if (parser.isSet(copy)) return copyToServer(dir);

    // 2. Create the shared data module: connect and open the company record.
    try {
        Settings settings(dir);
        if (parser.isSet(init)) {
            TTab tab(settings, true);
            QTextStream(stdout) << "Banco de dados pronto em "
                                << (usesServer(settings)
                                        ? serverDescription(settings)
                                        : QDir::toNativeSeparators(settings.databasePath()))
                                << Qt::endl;
            return 0;
        }
        if (!prepareDatabaseForStart(settings)) return 1;
        TTab tab(settings, false);
        // 3. The main window.
        QApplication::setWindowIcon(programIcon());
        TFMenu menu(tab, ShellSettings::read(settings));
        if (registerAreas) registerAreas(menu.registry(), tab);
        installAccessTools(menu, tab, settings);
        menu.updateActions();
        // 4. The background picture.
        menu.putBackgroundInPlace();
        // 5. The event loop; 6. closing the main window ends it.
        if (QScreen* screen = QGuiApplication::primaryScreen())
            menu.setGeometry(screen->availableGeometry());
        menu.showMaximized();
        // The engine's quick check, once the window shows; the backup window
        // stops it before it takes the file.
        StartupCheck check(settings, &menu);
        QObject::connect(&tab, &TTab::disconnecting, &check, &StartupCheck::stop);
        check.start();
        return app.exec();
    } catch (const DataError& e) {
        printError(e.fullText());
        if (!windowless)
            Dialogs::instance().error(
                nullptr,
                QStringLiteral("Não foi possível abrir o banco de dados.\n\n") + e.fullText());
        return parser.isSet(init) ? 2 : 1;
    }
}

}  // namespace morven
