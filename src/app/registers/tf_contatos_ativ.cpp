#include "tf_contatos_ativ.h"

#include <QToolButton>
#include <QVBoxLayout>

#include "checked_line_edit.h"
#include "data_error.h"
#include "db_edit.h"
#include "dialogs.h"
#include "duplicate_check.h"
#include "query.h"
#include "register_form.h"
#include "screen_keys.h"
#include "tab.h"

namespace morven {

TFContatosAtiv::TFContatosAtiv(TTab& tab, QWidget* parent) : ModalScreen(parent), tab_(tab) {
    setObjectName(QStringLiteral("FContatosAtiv"));
    setWindowTitle(QStringLiteral("Contatos: Atividades"));
    keys().setEnterMovesFocus(false);
    tab.TbContatosAtiv->open();
    check_ = new Query(&tab.connection(),
                       {QStringLiteral("Select *"), QStringLiteral("From ContatosAtiv"),
                        QStringLiteral("Order by Nome")},
                       this);
    RegisterForm::Options o;
    o.codeBox = false;
    form_ = new RegisterForm(tab.dsContatosAtiv, o, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(form_);
    connect(form_->newButton(), &QToolButton::clicked, this, &TFContatosAtiv::ToolButton6Click);
    connect(form_->cancelButton(), &QToolButton::clicked, this, &TFContatosAtiv::ToolButton7Click);
    connect(form_->saveButton(), &QToolButton::clicked, this, &TFContatosAtiv::ToolButton8Click);
    connect(form_->exitButton(), &QToolButton::clicked, this, &TFContatosAtiv::ToolButton9Click);
    setFixedSize(sizeHint());
}

void TFContatosAtiv::ToolButton6Click() {
    form_->nameBox()->setFocus();
    try {
        tab_.TbContatosAtiv->insert();
    } catch (const DataError& e) {
        Dialogs::instance().error(this, e.fullText());
    }
}

void TFContatosAtiv::ToolButton7Click() {
    tab_.TbContatosAtiv->cancel();
}

void TFContatosAtiv::ToolButton8Click() {
    if (!checkFocusedInput()) return;
    Table* t = tab_.TbContatosAtiv;
    if (!t->isEditing()) return;
    try {
        // Every row counts, the edited one too.
        if (hasDuplicateName(*check_, QString(), form_->nameBox()->text(), false)) {
            Dialogs::instance().message(this, QStringLiteral("Atividade já cadastrada!"));
            form_->nameBox()->setFocus();
            return;
        }
        t->post();
        check_->close();
    } catch (const DataError& e) {
        Dialogs::instance().error(this, e.fullText());
    }
}

void TFContatosAtiv::ToolButton9Click() {
    reject();
}

void TFContatosAtiv::FormClose() {
    if (tab_.TbContatosAtiv->isEditing()) tab_.TbContatosAtiv->cancel();
    check_->close();
}

}  // namespace morven
