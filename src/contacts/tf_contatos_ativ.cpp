#include "tf_contatos_ativ.h"

#include <QToolButton>
#include <QVBoxLayout>

#include "db_edit.h"
#include "duplicate_check.h"
#include "record_editor.h"
#include "register_form.h"
#include "screen_keys.h"
#include "tab.h"

namespace morven {

TFContatosAtiv::TFContatosAtiv(TTab& tab, QWidget* parent) : ModalScreen(parent), tab_(tab) {
    setObjectName(QStringLiteral("FContatosAtiv"));
    setWindowTitle(QStringLiteral("Contatos: Atividades"));
    keys().setEnterMovesFocus(false);
    tab.TbContatosAtiv->open();
    RegisterForm::Options o;
    o.codeBox = false;
    form_ = new RegisterForm(tab.dsContatosAtiv, o, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(form_);
    editor_ = new RecordEditor(this, tab.connection(), tab.dsContatosAtiv);
    editor_->setFirstBox(form_->nameBox());
    editor_->setNewRow(RecordEditor::NewRow::Insert);
    // Every row counts in the duplicate check, the edited one too.
    addNameCheck(*editor_, tab.connection(),
                 {{QStringLiteral("Select *"), QStringLiteral("From ContatosAtiv"),
                   QStringLiteral("Order by Nome")},
                  QStringLiteral("Atividade já cadastrada!"),
                  false},
                 nullptr, form_->nameBox());
    connect(form_->newButton(), &QToolButton::clicked, this, &TFContatosAtiv::ToolButton6Click);
    connect(form_->cancelButton(), &QToolButton::clicked, this, &TFContatosAtiv::ToolButton7Click);
    connect(form_->saveButton(), &QToolButton::clicked, this, &TFContatosAtiv::ToolButton8Click);
    connect(form_->exitButton(), &QToolButton::clicked, this, &TFContatosAtiv::ToolButton9Click);
    setFixedSize(sizeHint());
}

void TFContatosAtiv::ToolButton6Click() {
    editor_->startNew();
}

void TFContatosAtiv::ToolButton7Click() {
    editor_->cancel();
}

void TFContatosAtiv::ToolButton8Click() {
    editor_->save();
}

void TFContatosAtiv::ToolButton9Click() {
    reject();
}

void TFContatosAtiv::FormClose() {
    editor_->close();
}

}  // namespace morven
