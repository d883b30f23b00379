#include "simple_register.h"

#include <QToolButton>
#include <QVBoxLayout>

#include "db_edit.h"
#include "db_grid.h"
#include "db_navigator.h"
#include "record_editor.h"
#include "tab.h"
#include "table.h"

namespace morven {

SimpleRegister::SimpleRegister(TTab& tab, Table* table, DataSource* source, const QString& caption,
                               const RegisterForm::Options& options, const Check& check,
                               QWidget* parent)
    : ChildScreen(parent),
      tab_(tab),
      table_(table),
      form_(new RegisterForm(source, options, this)),
      editor_(new RecordEditor(this, tab.connection(), source)) {
    setWindowTitle(caption);
    table_->open();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(form_);

    editor_->bindButtons(form_->newButton(), form_->cancelButton(), form_->saveButton());
    editor_->enableWhileBrowsing({form_->navigator(), form_->grid()});
    editor_->setFirstBox(form_->nameBox());
    editor_->setNewRow(RecordEditor::NewRow::Insert);
    addNameCheck(*editor_, tab.connection(), check, form_->codeBox(), form_->nameBox());
    editor_->setBeforePost([this] { beforeSave(); });

    connect(form_->newButton(), &QToolButton::clicked, this, &SimpleRegister::ToolButton6Click);
    connect(form_->cancelButton(), &QToolButton::clicked, this, &SimpleRegister::ToolButton7Click);
    connect(form_->saveButton(), &QToolButton::clicked, this, &SimpleRegister::ToolButton8Click);
    connect(form_->exitButton(), &QToolButton::clicked, this, &SimpleRegister::ToolButton9Click);
}

void SimpleRegister::dsDataChange() {
    editor_->updateState();
}

void SimpleRegister::ToolButton6Click() {
    editor_->startNew();
}

void SimpleRegister::ToolButton7Click() {
    editor_->cancel();
}

void SimpleRegister::ToolButton8Click() {
    editor_->save();
}

void SimpleRegister::ToolButton9Click() {
    closeScreen();
}

void SimpleRegister::FormClose() {
    editor_->close();
}

}  // namespace morven
