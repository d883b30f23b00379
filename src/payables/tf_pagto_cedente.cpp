#include "tf_pagto_cedente.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "db_check_box.h"
#include "db_edit.h"
#include "db_grid.h"
#include "db_navigator.h"
#include "form_builder.h"
#include "tab.h"

namespace morven {

TFPagtoCedente::TFPagtoCedente(TTab& tab, QWidget* parent) : ChildScreen(parent), tab_(tab) {
    setObjectName(QStringLiteral("FPagtoCedente"));
    setWindowTitle(QStringLiteral("Cadastro de Cedentes / Fornecedor"));
    tab.TbCedente->open();

    FormBuilder controls(this, tab.dsCedente);
    DBEdit* code = controls.shownEdit("DBEdit1", "Cod", 70);
    DBEdit* name = controls.edit("DbEditCedente", "Nome");
    name->setMinimumWidth(300);
    DBEdit* contact = controls.edit("DBEdit3", "Contato");
    DBEdit* phone = controls.edit("DBEdit4", "Fone", 160);
    DBCheckBox* active = controls.checkBox("DBCheckBox1", "Ativo", "Ativo");
    DBCheckBox* supplier = controls.checkBox("DBCheckBox2", "Fornecedor", "Fornecedor");

    DBGrid* grid = controls.listGrid("DBGrid1", tab.dsCedente,
                                     {{"Cod", "Cod", 60, Qt::AlignRight}, {"Nome", "Nome", 260}},
                                     QSize(380, 200));

    auto* navigator = new DBNavigator(this);
    navigator->setObjectName(QStringLiteral("DBNavigator1"));
    navigator->setVisibleButtons(DBNavigator::kMoveButtons | DBNavigator::Insert |
                                 DBNavigator::Edit | DBNavigator::Post | DBNavigator::Cancel);
    navigator->setDataSource(tab.dsCedente);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Código"), code);
    form->addRow(QStringLiteral("Nome"), name);
    form->addRow(QStringLiteral("Contato"), contact);
    form->addRow(QStringLiteral("Fone"), phone);
    auto* flags = new QHBoxLayout;
    flags->addWidget(active);
    flags->addWidget(supplier);
    flags->addStretch();
    form->addRow(QString(), flags);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(grid, 1);
    layout->addWidget(navigator, 0, Qt::AlignLeft);

    // A new creditor starts with the focus in the name box.
    connect(&tab, &TTab::creditorInsertStarting, name, [name] { name->setFocus(); });
}

void TFPagtoCedente::FormClose() {
    // No half-typed creditor is left behind in the shared table.
    if (tab_.TbCedente->isEditing()) tab_.TbCedente->cancel();
}

}  // namespace morven
