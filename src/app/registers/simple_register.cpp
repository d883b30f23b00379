#include "simple_register.h"

#include <QToolButton>
#include <QVBoxLayout>

#include "checked_line_edit.h"
#include "data_error.h"
#include "data_source.h"
#include "db_edit.h"
#include "db_grid.h"
#include "db_navigator.h"
#include "dialogs.h"
#include "duplicate_check.h"
#include "query.h"
#include "tab.h"
#include "table.h"

namespace morven {

SimpleRegister::SimpleRegister(TTab& tab, Table* table, DataSource* source, const QString& caption,
                               const RegisterForm::Options& options, const Check& check,
                               QWidget* parent)
    : ChildScreen(parent), tab_(tab), table_(table), source_(source), checkRule_(check) {
    setWindowTitle(caption);
    table_->open();
    if (!check.lines.isEmpty()) check_ = new Query(&tab.connection(), check.lines, this);
    form_ = new RegisterForm(source, options, this);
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
    form_->nameBox()->setFocus();
    try {
        table_->insert();
    } catch (const DataError& e) {
        Dialogs::instance().error(this, e.fullText());
    }
}

void SimpleRegister::ToolButton7Click() {
    table_->cancel();
}

void SimpleRegister::ToolButton8Click() {
    // The typed text of the focused box is checked first, as when it is left.
    if (!checkFocusedInput()) return;
    if (!table_->isEditing()) return;
    try {
        if (check_) {
            QString code = form_->codeBox() ? form_->codeBox()->text() : QString();
            QString name = form_->nameBox()->text();
            if (hasDuplicateName(*check_, code, name, checkRule_.excludeOwnRow)) {
                Dialogs::instance().message(this, checkRule_.message);
                form_->nameBox()->setFocus();
                return;
            }
        }
        beforeSave();
        table_->post();
        if (check_) check_->close();
    } catch (const DataError& e) {
        // The engine's text; the row stays in edit for correction or cancel.
        Dialogs::instance().error(this, e.fullText());
    }
}

void SimpleRegister::ToolButton9Click() {
    closeScreen();
}

void SimpleRegister::FormClose() {
    if (table_->isEditing()) table_->cancel();
    if (check_) check_->close();
}

}  // namespace morven
