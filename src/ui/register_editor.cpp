#include "register_editor.h"

#include "checked_line_edit.h"
#include "data_error.h"
#include "db_edit.h"
#include "dialogs.h"
#include "duplicate_check.h"
#include "query.h"
#include "register_form.h"
#include "table.h"

namespace morven {

RegisterEditor::RegisterEditor(QWidget* owner, Connection& connection, Table* table,
                               RegisterForm* form, const Check& check)
    : owner_(owner), table_(table), form_(form), rule_(check) {
    if (!check.lines.isEmpty()) check_ = new Query(&connection, check.lines, owner);
}

void RegisterEditor::startNew() {
    form_->nameBox()->setFocus();
    try {
        table_->insert();
    } catch (const DataError& e) {
        Dialogs::instance().error(owner_, e.fullText());
    }
}

void RegisterEditor::cancel() {
    table_->cancel();
}

void RegisterEditor::save(const std::function<void()>& beforePost) {
    // The typed text of the focused box is checked first, as when it is left.
    if (!checkFocusedInput()) return;
    if (!table_->isEditing()) return;
    try {
        if (check_) {
            QString code = form_->codeBox() ? form_->codeBox()->text() : QString();
            if (hasDuplicateName(*check_, code, form_->nameBox()->text(), rule_.excludeOwnRow)) {
                Dialogs::instance().message(owner_, rule_.message);
                form_->nameBox()->setFocus();
                return;
            }
        }
        if (beforePost) beforePost();
        table_->post();
        if (check_) check_->close();
    } catch (const DataError& e) {
        // The engine's text; the row stays in edit for correction or cancel.
        Dialogs::instance().error(owner_, e.fullText());
    }
}

void RegisterEditor::close() {
    if (table_->isEditing()) table_->cancel();
    if (check_) check_->close();
}

}  // namespace morven
