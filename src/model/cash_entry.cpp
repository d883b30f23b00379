#include "cash_entry.h"

#include <QDateTime>

#include "catalog.h"
#include "connection.h"
#include "data_error.h"

namespace morven {

namespace {

// A text longer than its column of the cash book, as the catalog declares it.
void checkLength(const QString& field, const QString& text) {
    const int length = Catalog::instance().table(QStringLiteral("Caixa"))->column(field)->length;
    if (text.size() > length)
        throw DataError(
            QStringLiteral("O campo '%1' aceita no máximo %2 caracteres.").arg(field).arg(length));
}

void checkFilled(const QString& field, bool filled) {
    if (!filled) throw DataError(QStringLiteral("O campo '%1' precisa ser preenchido.").arg(field));
}

Value textOrNull(const QString& text) {
    return text.isEmpty() ? Value() : Value::text(text);
}

}  // namespace

std::int64_t storeCashEntry(Connection& connection, const CashEntry& e) {
    checkFilled(QStringLiteral("Data"), e.date.isValid());
    checkFilled(QStringLiteral("Historico"), !e.historico.trimmed().isEmpty());
    checkFilled(QStringLiteral("Conta1"), !e.conta1.isNull());
    checkFilled(QStringLiteral("Conta2"), !e.conta2.isNull());
    checkLength(QStringLiteral("Doc"), e.doc);
    checkLength(QStringLiteral("Historico"), e.historico);
    checkLength(QStringLiteral("Obs"), e.obs);

    const bool credit = e.kind == CashEntry::Kind::Credit;
    return connection.insert(
        QStringLiteral("Caixa"),
        {{QStringLiteral("Data"), Value::dateTime(e.date.startOfDay())},
         {QStringLiteral("Doc"), textOrNull(e.doc)},
         {QStringLiteral("Historico"), Value::text(e.historico)},
         {QStringLiteral("Obs"), textOrNull(e.obs)},
         {QStringLiteral("Conta1"), e.conta1},
         {QStringLiteral("Conta2"), e.conta2},
         {QStringLiteral("Conta3"), e.conta3},
         {QStringLiteral("CdFormaPagto"), e.formaPagto},
         {QStringLiteral("CdTipo"), Value::integer(static_cast<int>(e.kind))},
         {QStringLiteral("Credito"), credit ? Value::money(e.amount.asShown()) : Value()},
         {QStringLiteral("Debito"), credit ? Value() : Value::money(e.amount.asShown())},
         {QStringLiteral("Ok"), Value::boolean(false)}});
}

}  // namespace morven
