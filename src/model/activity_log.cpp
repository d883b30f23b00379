#include "activity_log.h"

#include <QFileInfo>

#include "catalog.h"
#include "connection.h"
#include "database.h"
#include "dates.h"
#include "session.h"
#include "settings.h"
#include "transaction.h"

namespace morven {

namespace {

QString cut(const QString& text, const char* column) {
    const ColumnDef* def =
        Catalog::instance().table(QStringLiteral("Atividade"))->column(QString::fromLatin1(column));
    return def && def->length > 0 ? text.left(def->length) : text;
}

Value textOrNull(const QString& text, const char* column) {
    return text.isEmpty() ? Value() : Value::text(cut(text, column));
}

}  // namespace

void writeActivity(Connection& connection, const Activity& activity, const QDateTime& moment) {
    Transaction transaction(connection);
    const QString account = activity.account.value_or(Session::account());
    connection.insert(
        QStringLiteral("Atividade"),
        {{QStringLiteral("Momento"), Value::dateTime(moment.isValid() ? moment : Dates::now())},
         {QStringLiteral("Estacao"), textOrNull(Session::workstation(), "Estacao")},
         {QStringLiteral("Conta"), textOrNull(account, "Conta")},
         {QStringLiteral("Acao"), Value::text(cut(activity.action, "Acao"))},
         {QStringLiteral("Objeto"), textOrNull(activity.object, "Objeto")},
         {QStringLiteral("Chave"), activity.key ? Value::integer(activity.key) : Value()},
         {QStringLiteral("Texto"), textOrNull(activity.text, "Texto")}});
    transaction.commit();
}

QString activityAccountText(const QString& account) {
    return cut(account, "Conta");
}

void writeActivityOn(Settings& settings, const Activity& activity, const QString& file) {
    const bool other = !file.isEmpty() && QFileInfo(file) != QFileInfo(settings.databasePath());
    std::unique_ptr<Connection> connection =
        other ? Database::openFile(settings, file) : Database::open(settings, false);
    writeActivity(*connection, activity);
    connection->close();
}

void installActivityLog(Connection& connection) {
    Connection* c = &connection;
    connection.setBeforeCommit(
        [c](const std::vector<Removal>& removals, const std::vector<Change>& changes) {
            if (removals.empty()) return;
            // A transaction that wrote its own line said what it removed.
            for (const Change& change : changes)
                if (change.table == QLatin1String("Atividade")) return;
            for (const Removal& r : removals) {
                if (r.table == QLatin1String("Atividade")) continue;
                writeActivity(
                    *c, {QStringLiteral("Exclusão"), r.table, r.key,
                         r.rows > 1 ? QStringLiteral("%1 registros").arg(r.rows) : QString()});
            }
        });
}

QString activityMoney(Money amount) {
    return QStringLiteral("R$ ") + amount.toDisplayString();
}

QString activityOrder(std::int64_t order) {
    return QStringLiteral("%1").arg(order, 5, 10, QLatin1Char('0'));
}

QString activityDate(const QDate& date) {
    return date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : QStringLiteral("-");
}

QString activityCount(qint64 count, const QString& one, const QString& many) {
    return QStringLiteral("%1 %2").arg(count).arg(count == 1 ? one : many);
}

}  // namespace morven
