// The crash test: every command that writes more than one row, killed
// (SIGKILL) at random moments in a child process working on a copy of the
// demonstration shop; after each kill the copy must open, pass the integrity
// check and show the command applied all or nothing.
//
//   morven_crash_test [--runs N] [--only NAME] [--seed S] [--work DIR]
//
// Prints one line per command: what a run to the end committed (transactions,
// or files for backup, repair and restore), runs killed, kills that found the
// command working, failures; then the problems found. Exits 1 when any run failed.

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTextStream>
#include <cstdio>
#include <random>

#include "crash_case.h"
#include "crash_runner.h"
#include "data_error.h"

using namespace morven;
using namespace morven::crash;

namespace {

std::vector<std::unique_ptr<CrashCase>> allCases() {
    std::vector<std::unique_ptr<CrashCase>> cases;
    for (auto* make : {&salesCases, &stockCases, &cashCases, &fileCases})
        for (auto& c : make()) cases.push_back(std::move(c));
    return cases;
}

int runChild(const QString& name, const QString& dir) {
    for (auto& c : allCases()) {
        if (c->name() != name) continue;
        try {
            c->child(dir);
            return 0;
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(name), e.what());
            return 2;
        }
    }
    std::fprintf(stderr, "comando desconhecido: %s\n", qPrintable(name));
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    QCommandLineOption runsOption(QStringLiteral("runs"), QStringLiteral("Mortes por comando."),
                                  QStringLiteral("N"), QStringLiteral("50"));
    QCommandLineOption onlyOption(QStringLiteral("only"), QStringLiteral("Só estes comandos."),
                                  QStringLiteral("NOME"));
    QCommandLineOption seedOption(QStringLiteral("seed"), QStringLiteral("Semente."),
                                  QStringLiteral("S"));
    QCommandLineOption workOption(QStringLiteral("work"),
                                  QStringLiteral("Pasta de trabalho (mantida)."),
                                  QStringLiteral("DIR"));
    QCommandLineOption childOption(QStringLiteral("child"), QStringLiteral("(interno)"),
                                   QStringLiteral("NOME"));
    QCommandLineOption dirOption(QStringLiteral("dir"), QStringLiteral("(interno)"),
                                 QStringLiteral("DIR"));
    parser.addOptions({runsOption, onlyOption, seedOption, workOption, childOption, dirOption});
    parser.process(app);
    if (parser.isSet(childOption))
        return runChild(parser.value(childOption), parser.value(dirOption));

    const int runs = parser.value(runsOption).toInt();
    const unsigned seed =
        parser.isSet(seedOption) ? parser.value(seedOption).toUInt() : std::random_device()();
    QTemporaryDir temporary;
    const QString work = parser.isSet(workOption) ? parser.value(workOption) : temporary.path();
    const QStringList only = parser.values(onlyOption);
    QTextStream out(stdout);
    out << "seed " << seed << Qt::endl;

    CrashRunner runner(QCoreApplication::applicationFilePath(), work, seed);
    try {
        runner.makeBaseShop();
    } catch (const DataError& e) {
        out << "a loja de demonstração não foi criada: " << e.fullText() << Qt::endl;
        return 1;
    }
    out << QStringLiteral("%1 %2 %3 %4 %5")
               .arg(QStringLiteral("comando"), -22)
               .arg(QStringLiteral("feitos"), 7)
               .arg(QStringLiteral("execuções"), 10)
               .arg(QStringLiteral("no meio"), 8)
               .arg(QStringLiteral("falhas"), 7)
        << Qt::endl;
    int failures = 0;
    QStringList problems;
    for (auto& c : allCases()) {
        if (!only.isEmpty() && !only.contains(c->name())) continue;
        CaseFigures f;
        try {
            f = runner.run(*c, runs);
        } catch (const DataError& e) {
            f.failures = 1;
            f.problems << QStringLiteral("o preparo falhou: %1").arg(e.fullText());
        }
        out << QStringLiteral("%1 %2 %3 %4 %5")
                   .arg(c->name(), -22)
                   .arg(f.committed, 7)
                   .arg(f.runs, 10)
                   .arg(f.killed, 8)
                   .arg(f.failures, 7)
            << Qt::endl;
        failures += f.failures;
        for (const QString& p : f.problems) problems << c->name() + QStringLiteral(": ") + p;
    }
    for (const QString& p : problems) out << p << Qt::endl;
    return failures == 0 ? 0 : 1;
}
