#include "cash_row_boxes.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

#include "cash_book_queries.h"
#include "currency_edit.h"
#include "db_date_edit.h"
#include "db_edit.h"
#include "db_lookup_combo_box.h"
#include "form_builder.h"
#include "screen_names.h"
#include "tab.h"

namespace morven {

namespace {

// The caption of a register's drop-down: with a registry a "+" label that
// opens the register, otherwise a plain label of the same name.
QLabel* registerLabel(FormBuilder& form, ScreenRegistry* registry, const QString& name,
                      const QString& caption, const QString& screenClass) {
    if (registry) return form.plus(name, caption, screenClass);
    QLabel* label = form.label(caption);
    label->setObjectName(name);
    return label;
}

}  // namespace

CashRowBoxes::CashRowBoxes(QWidget* screen, CashBookQueries& q, TTab& tab, ScreenRegistry* registry,
                           bool readOnly) {
    FormBuilder form(screen, q.dsCaixa, registry);
    data = form.dateEdit("DBDateEdit1", "Data", 110);
    doc = form.edit("DBEdit2", "Doc", 110);
    historico = form.edit("DBEdit3", "Historico");
    obs = form.edit("DBEdit4", "Obs");
    makeAccounts(form, q, registry);
    formaPagto = form.lookup("DBLookupComboBox2", "CdFormaPagto", tab.dsFormaPagto, 170);
    formaPagto->setDropDownRows(15);
    formaPagtoLabel = registerLabel(form, registry, QStringLiteral("Label8"),
                                    QStringLiteral("Forma Pagto +"), screen::TFFormaPagto);
    kind = form.lookup("DBLookupComboBox1", "CdTipo", q.dsContaTipo, 110);
    credit = form.currencyEdit("RxDBCalcEdit1", "Credito", 120);
    debit = form.currencyEdit("RxDBCalcEdit2", "Debito", 120);
    credit->setStyleSheet(QStringLiteral("color: green;"));
    debit->setStyleSheet(QStringLiteral("color: maroon;"));
    layOut(screen, form);
    if (readOnly) makeReadOnly();
}

void CashRowBoxes::makeAccounts(FormBuilder& form, CashBookQueries& q, ScreenRegistry* registry) {
    const std::array<DataSource*, 3> lists{q.dsConta1, q.dsConta2, q.dsConta3};
    const char* labelNames[3] = {"Label5", "Label6", "Label7"};
    for (int n = 0; n < 3; ++n) {
        conta[n] = form.lookup(QStringLiteral("DBLookupConta%1").arg(n + 1),
                               QStringLiteral("Conta%1").arg(n + 1), lists[n], 230);
        conta[n]->setDropDownRows(15);
        contaLabel[n] = registerLabel(form, registry, QLatin1String(labelNames[n]),
                                      QStringLiteral("Conta %1 +").arg(n + 1), screen::TFContas);
    }
}

void CashRowBoxes::layOut(QWidget* screen, FormBuilder& form) {
    box = new QGroupBox(screen);
    auto* g = new QGridLayout(box);
    g->addWidget(form.label("Data"), 0, 0);
    g->addWidget(data, 0, 1, Qt::AlignLeft);
    g->addWidget(form.label("Doc"), 0, 2, Qt::AlignRight);
    g->addWidget(doc, 0, 3, Qt::AlignLeft);
    g->addWidget(form.label("Historico"), 1, 0);
    g->addWidget(historico, 1, 1, 1, 3);
    g->addWidget(form.label("Obs"), 2, 0);
    g->addWidget(obs, 2, 1, 1, 3);
    for (int n = 0; n < 3; ++n) {
        g->addWidget(contaLabel[n], n, 4, Qt::AlignRight);
        g->addWidget(conta[n], n, 5);
    }
    g->addWidget(formaPagtoLabel, 3, 4, Qt::AlignRight);
    g->addWidget(formaPagto, 3, 5);
    g->addWidget(form.label("Valor Tipo"), 3, 0);
    g->addWidget(kind, 3, 1, Qt::AlignLeft);
    auto* amounts = new QHBoxLayout;
    amounts->addWidget(form.label("Crédito"));
    amounts->addWidget(credit);
    amounts->addSpacing(12);
    amounts->addWidget(form.label("Débito"));
    amounts->addWidget(debit);
    amounts->addStretch();
    g->addLayout(amounts, 4, 0, 1, 6);
    g->setColumnStretch(3, 1);
    for (QLabel* l : {contaLabel[0], contaLabel[1], contaLabel[2], formaPagtoLabel})
        l->setCursor(Qt::PointingHandCursor);
}

void CashRowBoxes::makeReadOnly() {
    data->setReadOnly(true);
    for (DBEdit* e : {doc, historico, obs}) e->setReadOnly(true);
    for (DBLookupComboBox* c : {conta[0], conta[1], conta[2], formaPagto, kind})
        c->setReadOnly(true);
    credit->setReadOnly(true);
    debit->setReadOnly(true);
}

}  // namespace morven
