/*
 * Supplies what the payables screens share for rows of Pagtos: a query of paid or open
 * installments, looked-up names and a computed amount beside each row, a count panel and a
 * confirmed delete. makeInstallmentList builds its query without opening it; showInstallments sets
 * the state again and opens it. The other helpers take a plain Dataset, so PaymentAgenda can use
 * them on a query of its own.
 */
#include "payables_parts.h"

#include <QLabel>

#include "count_panel.h"
#include "data_error.h"
#include "dataset.h"
#include "dialogs.h"
#include "query.h"
#include "tab.h"
#include "table.h"

namespace morven {

namespace {

double number(Dataset& d, const char* field) {
    Field f = d.field(QString::fromLatin1(field));
    return f.isNull() ? 0.0 : f.asFloat();
}

}  // namespace

namespace {

QString stateLine(bool paid) {
    return paid ? QStringLiteral("Where PgtoOk = True") : QStringLiteral("Where PgtoOk = False");
}

}  // namespace

Query* makeInstallmentList(Connection* connection, bool paid, QObject* parent) {
    auto* list = new Query(
        connection, {QStringLiteral("Select *"), QStringLiteral("From Pagtos"), stateLine(paid)},
        parent);
    list->setFilter(paid ? QStringLiteral("PgtoOk=True") : QStringLiteral("PgtoOk=False"));
    list->setSort(QStringLiteral("DataVcto"));
    return list;
}

void showInstallments(Query& list, bool paid) {
    // Index 2, counted from zero, is the Where line given in makeInstallmentList. The filter must
    // change with it, or it would hide the rows just read.
    list.setSqlLine(2, stateLine(paid));
    list.setFilter(paid ? QStringLiteral("PgtoOk=True") : QStringLiteral("PgtoOk=False"));
    list.open();
}

// Matches each code with Cod in a shared table and shows that row's Nome. The tables are not
// opened here; PaymentAgenda opens them itself.
void addInstallmentLookups(Dataset& d, TTab& tab, const QString& paymentField) {
    const QString cod = QStringLiteral("Cod");
    const QString nome = QStringLiteral("Nome");
    d.addLookupField(QStringLiteral("Ce_dente"), QStringLiteral("CdCedente"), tab.TbCedente, cod,
                     nome, 70);
    d.addLookupField(QStringLiteral("Con_ta1"), QStringLiteral("CdConta1"), tab.TbConta1, cod, nome,
                     50);
    d.addLookupField(QStringLiteral("Con_ta2"), QStringLiteral("CdConta2"), tab.TbConta2, cod, nome,
                     50);
    d.addLookupField(QStringLiteral("Con_ta3"), QStringLiteral("CdConta3"), tab.TbConta3, cod, nome,
                     50);
    d.addLookupField(paymentField, QStringLiteral("CdForPgto"), tab.TbFormaPagto, cod, nome, 50);
}

void addInstallmentTotal(Dataset& d, const QString& field, const QString& format) {
    d.addCalculatedField(field, FieldType::Real);
    d.setDisplayFormat(field, format);
    // The handler outlives this call, so it keeps its own copy of field. Valor 100, Juros 5 and an
    // empty Desconto give 105.
    d.onCalcFields = [field](Dataset& row) {
        row.setCalcValue(field, Value::real(number(row, "Valor") + number(row, "Juros") -
                                            number(row, "Desconto")));
    };
}

QLabel* makeCountPanel(QWidget* parent) {
    QLabel* panel = morven::makeCountPanel(parent, 70, QStringLiteral("Quantidade de Registros"));
    panel->setFixedHeight(26);
    return panel;
}

void showCount(QLabel* panel, Dataset& list) {
    panel->setText(QString::number(list.isActive() ? list.recordCount() : 0));
}

void deleteCurrentInstallment(QWidget* screen, Dataset& d) {
    // A closed or empty list, or a row still being edited, ends here without a question.
    if (!d.isActive() || d.isEmpty() || d.isEditing()) return;
    Dialogs& dialogs = Dialogs::instance();
    if (!dialogs.confirmOkCancel(screen, QStringLiteral("Excluir esta parcela?"))) return;
    // Caught here because Qt does not support exceptions leaving a slot, and this runs from a
    // grid's signal.
    try {
        d.remove();
    } catch (const DataError& e) {
        dialogs.error(screen, e.fullText());
    }
}

}  // namespace morven
