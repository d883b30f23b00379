#include "simple_register.h"

#include <QToolButton>
#include <QVBoxLayout>

#include "data_source.h"
#include "db_grid.h"
#include "db_navigator.h"
#include "tab.h"
#include "table.h"

namespace morven {

SimpleRegister::SimpleRegister(TTab& tab, Table* table, DataSource* source, const QString& caption,
                               const RegisterForm::Options& options, const Check& check,
                               QWidget* parent)
    : ChildScreen(parent),
      tab_(tab),
      table_(table),
      source_(source),
      form_(new RegisterForm(source, options, this)),
      editor_(this, tab.connection(), table, form_, check) {
    setWindowTitle(caption);
    table_->open();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(form_);
    connect(form_->newButton(), &QToolButton::clicked, this, &SimpleRegister::ToolButton6Click);
    connect(form_->cancelButton(), &QToolButton::clicked, this, &SimpleRegister::ToolButton7Click);
    connect(form_->saveButton(), &QToolButton::clicked, this, &SimpleRegister::ToolButton8Click);
    connect(form_->exitButton(), &QToolButton::clicked, this, &SimpleRegister::ToolButton9Click);
    connect(source, &DataSource::dataChanged, this, &SimpleRegister::dsDataChange);
    connect(source, &DataSource::stateChanged, this, &SimpleRegister::dsDataChange);
    dsDataChange();
}

void SimpleRegister::dsDataChange() {
    bool browsing = table_->state() == Dataset::State::Browse;
    bool editing = table_->isEditing();
    form_->newButton()->setEnabled(browsing);
    if (form_->navigator()) form_->navigator()->setEnabled(browsing);
    form_->grid()->setEnabled(browsing);
    form_->cancelButton()->setEnabled(editing);
    form_->saveButton()->setEnabled(editing);
}

void SimpleRegister::ToolButton6Click() {
    editor_.startNew();
}

void SimpleRegister::ToolButton7Click() {
    editor_.cancel();
}

void SimpleRegister::ToolButton8Click() {
    editor_.save([this] { beforeSave(); });
}

void SimpleRegister::ToolButton9Click() {
    closeScreen();
}

void SimpleRegister::FormClose() {
    editor_.close();
}

}  // namespace morven
