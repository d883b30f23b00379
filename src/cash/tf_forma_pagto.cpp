#include "tf_forma_pagto.h"

#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "currency_edit.h"
#include "data_error.h"
#include "data_source.h"
#include "db_check_box.h"
#include "db_edit.h"
#include "db_grid.h"
#include "db_lookup_combo_box.h"
#include "db_navigator.h"
#include "dialogs.h"
#include "form_builder.h"
#include "screen_keys.h"
#include "tab.h"
#include "table.h"

namespace morven {

TFFormaPagto::TFFormaPagto(TTab& tab, QWidget* parent) : ChildScreen(parent), tab_(tab) {
    setObjectName(QStringLiteral("FFormaPagto"));
    setWindowTitle(QStringLiteral("Forma de Pagamento"));
    keys().setEnterMovesFocus(false);

    TbContaTipo = new Table(&tab.connection(), QStringLiteral("ContaTipo"), this);
    TbFormaPagto = new Table(&tab.connection(), QStringLiteral("FormaPagto"), this);
    TbFormaPagto->setSort(QStringLiteral("CdTipo"));
    TbFormaPagto->setMaster(TbContaTipo, QStringLiteral("Cod"), QStringLiteral("CdTipo"));
    TbFormaPagto->onNewRecord = [this](Dataset&) { TbFormaPagtoNewRecord(); };
    dsContaTipo = new DataSource(TbContaTipo, this);
    dsFormaPagto = new DataSource(TbFormaPagto, this);
    TbContaTipo->open();
    TbFormaPagto->open();

    buildControls();

    // On creation the type with code 1 is chosen.
    types_->setKeyValue(Value::integer(1));
    DBLookupComboBox1Click();
    // Methods added or changed at another workstation.
    refreshOn(tab.notices(), {{{TbContaTipo, TbFormaPagto},
                               {QStringLiteral("ContaTipo"), QStringLiteral("FormaPagto")}}});
}

void TFFormaPagto::buildControls() {
    // The type chosen is not stored: it only shows that type's methods.
    types_ = new DBLookupComboBox(this);
    types_->setObjectName(QStringLiteral("DBLookupComboBox1"));
    types_->setListSource(dsContaTipo);
    types_->setKeyField(QStringLiteral("Cod"));
    types_->setListField(QStringLiteral("Nome"));
    connect(types_, &DBLookupComboBox::picked, this, &TFFormaPagto::DBLookupComboBox1Click);
    FormBuilder controls(this, dsFormaPagto);
    name_ = controls.edit("EditFormaPagto", "Nome");
    expense_ = controls.currencyEdit("CurrencyEdit1", "Despesa");
    expense_->setMaxValue(100);
    active_ = controls.checkBox("DBCheckBox1", "Ativo", "Ativo");
    // Only the edit button of the navigator starts an edit.
    name_->setAutoEdit(false);
    expense_->setAutoEdit(false);
    active_->setAutoEdit(false);
    grid_ = controls.listGrid("DBGrid1", dsFormaPagto,
                              {{"Nome", "Nome", 220}, {"Despesa", "Despesa", 90, Qt::AlignRight}},
                              QSize(360, 200));
    buildNavigator();

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Lançamentos"), types_);
    form->addRow(QStringLiteral("Formas de Pagto"), name_);
    form->addRow(QStringLiteral("Despesa"), expense_);
    form->addRow(QString(), active_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(grid_, 1);
    layout->addWidget(navigator_, 0, Qt::AlignLeft);
    for (const char* help :
         {"Neutro: serão mostrados nos recebimentos e pagametnos",
          "Crédito: serão mostrados nos recebimentos", "Débitos: serão mostrados nos pagamentos"}) {
        auto* label = new QLabel(QString::fromUtf8(help), this);
        label->setStyleSheet(QStringLiteral("color: #1d3b5c;"));
        layout->addWidget(label);
    }
}

void TFFormaPagto::buildNavigator() {
    navigator_ = new DBNavigator(this);
    navigator_->setObjectName(QStringLiteral("DBNavigator1"));
    navigator_->setVisibleButtons(DBNavigator::kMoveButtons | DBNavigator::Insert |
                                  DBNavigator::Edit | DBNavigator::Post | DBNavigator::Cancel);
    navigator_->setHint(DBNavigator::Insert, QStringLiteral("Novo"));
    navigator_->setHint(DBNavigator::Edit, QStringLiteral("Edite"));
    navigator_->setHint(DBNavigator::Post, QStringLiteral("Salvar"));
    navigator_->setHint(DBNavigator::Cancel, QStringLiteral("Cancelar"));
    navigator_->setDataSource(dsFormaPagto);
    connect(navigator_, &DBNavigator::beforeAction, this, [this](DBNavigator::Button b, bool&) {
        if (b == DBNavigator::Insert) types_->setFocus();
    });
}

void TFFormaPagto::DBLookupComboBox1Click() {
    try {
        if (!types_->keyValue().isNull())
            TbContaTipo->locate(QStringLiteral("Cod"), types_->keyValue());
    } catch (const DataError& e) {
        Dialogs::instance().error(this, e.fullText());
    }
}

void TFFormaPagto::TbFormaPagtoNewRecord() {
    // The master link already gives the chosen type as CdTipo.
    TbFormaPagto->field(QStringLiteral("Ativo")).setAsBoolean(true);
}

void TFFormaPagto::FormClose() {
    if (TbFormaPagto->isEditing()) TbFormaPagto->cancel();
    TbFormaPagto->close();
    TbContaTipo->close();
    // Other screens see the methods added meanwhile.
    tab_.TbFormaPagto->close();
    tab_.TbFormaPagto->open();
}

}  // namespace morven
