/*
 * Narrows the payment agenda to one creditor. The constructor builds a picker over the tab's
 * shared creditor source and passes it to the base's buildControls; screenKey then turns the pick
 * into a column and key, or refuses.
 */
#include "tf_pagto_pesq_fornec.h"

#include <QLabel>
#include <QVBoxLayout>

#include "db_lookup_combo_box.h"
#include "dialogs.h"
#include "tab.h"

namespace morven {

TFPagtoPesqFornec::TFPagtoPesqFornec(TTab& tab, QWidget* parent) : PaymentAgenda(tab, parent) {
    setObjectName(QStringLiteral("FPagtoPesqFornec"));
    setWindowTitle(QStringLiteral("Consulta Agenda de Pagamentos por Fornecedor"));
    auto* box = new QWidget(this);
    auto* v = new QVBoxLayout(box);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(new QLabel(QStringLiteral("Cedente"), box));
    DBLookupCedente_ = new DBLookupComboBox(box);
    DBLookupCedente_->setObjectName(QStringLiteral("DBLookupCedente"));
    DBLookupCedente_->setListSource(tab.dsCedente);
    DBLookupCedente_->setKeyField(QStringLiteral("Cod"));
    DBLookupCedente_->setListField(QStringLiteral("Nome"));
    DBLookupCedente_->setDropDownRows(35);
    DBLookupCedente_->setMinimumWidth(240);
    v->addWidget(DBLookupCedente_);
    // Comes last because the finished picker box is handed over here.
    buildControls(box, true);
}

// On refusal it shows a message, moves focus to the picker and returns false with column and key
// unwritten, so a caller must not use them then.
bool TFPagtoPesqFornec::screenKey(QString& column, qint64& key) {
    // A run needs the creditor picked, not whichever row the shared list
    // happens to stand on.
    if (DBLookupCedente_->keyValue().isNull()) {
        Dialogs::instance().message(this, QStringLiteral("Escolha o Cedente!"));
        DBLookupCedente_->setFocus();
        return false;
    }
    column = QStringLiteral("CdCedente");
    key = DBLookupCedente_->keyValue().toInteger();
    return true;
}

}  // namespace morven
