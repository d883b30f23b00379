#include "cash_row_boxes.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

#include "cash_book_queries.h"
#include "currency_edit.h"
#include "db_date_edit.h"
#include "db_edit.h"
#include "db_grid.h"
#include "db_lookup_combo_box.h"
#include "form_builder.h"
#include "screen_names.h"
#include "tab.h"

namespace morven {

CashRowBoxes::CashRowBoxes(QWidget* screen, CashBookQueries& q, TTab& tab, ScreenRegistry* registry,
                           bool readOnly) {
    FormBuilder form(screen, q.dsCaixa, registry);
    data = form.dateEdit("DBDateEdit1", "Data", 110);
    doc = form.edit("DBEdit2", "Doc", 110);
    historico = form.edit("DBEdit3", "Historico");
    obs = form.edit("DBEdit4", "Obs");
    const std::array<DataSource*, 3> lists{q.dsConta1, q.dsConta2, q.dsConta3};
    const char* labelNames[3] = {"Label5", "Label6", "Label7"};
    for (int n = 0; n < 3; ++n) {
        const QString caption = QStringLiteral("Conta %1 +").arg(n + 1);
        conta[n] = form.lookup(QStringLiteral("DBLookupConta%1").arg(n + 1),
                               QStringLiteral("Conta%1").arg(n + 1), lists[n], 230);
        conta[n]->setDropDownRows(15);
        if (registry) {
            contaLabel[n] = form.plus(QLatin1String(labelNames[n]), caption, screen::TFContas);
        } else {
            contaLabel[n] = form.label(caption);
            contaLabel[n]->setObjectName(QLatin1String(labelNames[n]));
        }
    }
    formaPagto = form.lookup("DBLookupComboBox2", "CdFormaPagto", tab.dsFormaPagto, 170);
    formaPagto->setDropDownRows(15);
    if (registry) {
        formaPagtoLabel = form.plus("Label8", "Forma Pagto +", screen::TFFormaPagto);
    } else {
        formaPagtoLabel = form.label("Forma Pagto +");
        formaPagtoLabel->setObjectName(QStringLiteral("Label8"));
    }
    kind = form.lookup("DBLookupComboBox1", "CdTipo", q.dsContaTipo, 110);
    credit = form.currencyEdit("RxDBCalcEdit1", "Credito", 120);
    debit = form.currencyEdit("RxDBCalcEdit2", "Debito", 120);
    credit->setStyleSheet(QStringLiteral("color: green;"));
    debit->setStyleSheet(QStringLiteral("color: maroon;"));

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

    if (readOnly) {
        data->setReadOnly(true);
        for (DBEdit* e : {doc, historico, obs}) e->setReadOnly(true);
        for (DBLookupComboBox* c : {conta[0], conta[1], conta[2], formaPagto, kind})
            c->setReadOnly(true);
        credit->setReadOnly(true);
        debit->setReadOnly(true);
    }
}

void addCashColumns(DBGrid* grid, int historicoWidth, const QString& paymentTitle,
                    bool withBalance) {
    grid->addColumn(QStringLiteral("Data"), QStringLiteral("Data"), 80);
    grid->addColumn(QStringLiteral("Doc"), QStringLiteral("Doc"), 60);
    grid->addColumn(QStringLiteral("Historico"), QStringLiteral("Historico"), historicoWidth);
    grid->addColumn(QStringLiteral("Obs"), QStringLiteral("Obs"), withBalance ? 165 : 190);
    grid->addColumn(QStringLiteral("Forma_Pagto"), paymentTitle, 70);
    int c = grid->addColumn(QStringLiteral("Credito"), QStringLiteral("Credito"),
                            withBalance ? 70 : 100, Qt::AlignRight);
    grid->setColumnTextColor(c, QColor(0, 0x80, 0));
    c = grid->addColumn(QStringLiteral("Debito"), QStringLiteral("Debito"), withBalance ? 70 : 100,
                        Qt::AlignRight);
    grid->setColumnTextColor(c, QColor(0x80, 0, 0));
    if (withBalance)
        grid->addColumn(QStringLiteral("Saldo"), QStringLiteral("Saldo"), 100, Qt::AlignRight);
    grid->setReadOnly(true);
    grid->setRowSelect(true);
}

}  // namespace morven
