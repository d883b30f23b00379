// Another copy of the program on the same shop, as a process of its own: it
// opens the data folder's database and runs one command, then ends. Exit
// code 0 when the work is stored, 2 when refused, 3 on a failure; the
// command's message on standard output.
//
//   morven_other_copy DIR conclude-order COD
//   morven_other_copy DIR receive-order COD
//   morven_other_copy DIR close-cash YYYY-MM-DD
//   morven_other_copy DIR sql STATEMENT

#include <QCoreApplication>
#include <QDate>
#include <cstdio>
#include <memory>

#include "cash_closing.h"
#include "connection.h"
#include "data_error.h"
#include "database.h"
#include "dates.h"
#include "order_conclusion.h"
#include "order_receipt.h"
#include "settings.h"

using namespace morven;

namespace {

int finish(const CommandResult& result) {
    std::fputs(result.message.toUtf8().constData(), stdout);
    switch (result.outcome) {
        case CommandResult::Outcome::Done:
            return 0;
        case CommandResult::Outcome::Refused:
            return 2;
        case CommandResult::Outcome::Failed:
            return 3;
    }
    return 3;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 4) {
        std::fputs("uso: morven_other_copy PASTA COMANDO ARGUMENTO\n", stderr);
        return 64;
    }
    try {
        Settings settings(args[1]);
        std::unique_ptr<Connection> c = Database::open(settings, false);
        const QString& command = args[2];
        const QString& arg = args[3];
        if (command == QLatin1String("conclude-order")) {
            OrderConclusion conclusion(*c, arg.toLongLong(), Dates::now());
            return finish(conclusion.execute());
        }
        if (command == QLatin1String("receive-order")) {
            OrderReceipt receipt(*c, arg.toLongLong(), Dates::today());
            return finish(receipt.execute());
        }
        if (command == QLatin1String("close-cash")) {
            const Value period =
                c->scalar(QStringLiteral("Select Cod From CaixaFech Where Ativo = True"));
            std::optional<std::int64_t> current;
            if (!period.isNull()) current = period.toInteger();
            CashClosing closing(*c, current, QDate::fromString(arg, Qt::ISODate), std::nullopt);
            return finish(closing.execute());
        }
        if (command == QLatin1String("sql")) {
            std::printf("%d", c->execute(arg));
            return 0;
        }
        std::fputs("comando desconhecido\n", stderr);
        return 64;
    } catch (const DataError& e) {
        std::fputs(e.fullText().toUtf8().constData(), stdout);
        return 3;
    }
}
