#include "tf_cidade.h"

#include "db_edit.h"
#include "db_lookup_combo_box.h"
#include "duplicate_check.h"
#include "form_builder.h"
#include "tab.h"

namespace morven {

namespace {

RegisterForm::Options cityOptions() {
    RegisterForm::Options o;
    o.gridFields = {QStringLiteral("Nome"), QStringLiteral("Nome_Estado"),
                    QStringLiteral("UF_Sigla")};
    o.gridTitles = {QStringLiteral("Nome"), QStringLiteral("Estado"), QStringLiteral("Sigla")};
    return o;
}

}  // namespace

TFCidade::TFCidade(TTab& tab, QWidget* parent)
    : SimpleRegister(
          tab, tab.TbCidade, tab.dsCidade, QStringLiteral("Cidade"), cityOptions(),
          {nameCheckLines(QStringLiteral("Cidade")), QStringLiteral("Cidade já cadastrada!")},
          parent) {
    setObjectName(QStringLiteral("FCidade"));
    tab.TbEstado->open();
    states_ = FormBuilder(this, tab.dsCidade).lookup("DBLookupComboBox1", "CdEstado", tab.dsEstado);
    form()->addRow(QStringLiteral("Estado"), states_);
    setTabOrder(form()->nameBox(), states_);
}

void TFCidade::beforeSave() {
    // The abbreviation is also kept as text, which the contact book shows.
    Table* city = tab_.TbCidade;
    city->field(QStringLiteral("UF")).setValue(city->field(QStringLiteral("UF_Sigla")).value());
}

}  // namespace morven
