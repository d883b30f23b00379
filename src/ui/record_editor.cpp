#include "record_editor.h"

#include <QWidget>

#include "checked_line_edit.h"
#include "command.h"
#include "command_runner.h"
#include "data_error.h"
#include "data_source.h"
#include "dialogs.h"
#include "state_binder.h"

namespace morven {

RecordEditor::RecordEditor(QWidget* screen, Connection& connection, DataSource* source)
    : QObject(screen),
      screen_(screen),
      connection_(connection),
      source_(source),
      binder_(new StateBinder(source, {}, {}, this)) {}

Dataset* RecordEditor::dataset() const {
    return source_ ? source_->dataset() : nullptr;
}

void RecordEditor::bindButtons(QObject* newButton, QObject* cancelButton, QObject* saveButton) {
    if (newButton) binder_->addWhileBrowsing(newButton);
    if (cancelButton) binder_->addWhileEditing(cancelButton);
    if (saveButton) binder_->addWhileEditing(saveButton);
}

void RecordEditor::enableWhileBrowsing(const QList<QObject*>& items) {
    for (QObject* item : items) binder_->addWhileBrowsing(item);
}

void RecordEditor::updateState() {
    binder_->update();
}

void RecordEditor::setFirstBox(QWidget* box, Focus when) {
    firstBox_ = box;
    focus_ = when;
}

void RecordEditor::startNew() {
    Dataset* d = dataset();
    if (!d) return;
    if (firstBox_ && focus_ == Focus::BeforeNewRow) firstBox_->setFocus();
    try {
        if (!d->isActive()) d->open();
        if (newRow_ == NewRow::Insert)
            d->insert();
        else
            d->append();
    } catch (const DataError& e) {
        Dialogs::instance().error(screen_, e.fullText());
        return;
    }
    if (firstBox_ && focus_ == Focus::AfterNewRow) firstBox_->setFocus();
}

void RecordEditor::cancel() {
    if (Dataset* d = dataset()) d->cancel();
}

bool RecordEditor::save() {
    // The typed text of the focused box is checked first, as when it is left.
    if (!checkFocusedInput()) return false;
    Dataset* d = dataset();
    if (!d || !d->isEditing()) return false;

    QPointer<QWidget> refusalFocus;
    Command command(connection_);
    command.touching(*d);
    command.checking([&]() -> QString {
        for (const Check& check : checks_) {
            if (std::optional<Refusal> refusal = check()) {
                refusalFocus = refusal->focus;
                return refusal->text;
            }
        }
        return {};
    });
    command.doing([&] {
        if (beforePost_) beforePost_();
        d->post();
    });

    switch (runCommand(screen_, command, RefusalBox::Message).outcome) {
        case CommandResult::Outcome::Refused:
            if (refusalFocus) refusalFocus->setFocus();
            return false;
        case CommandResult::Outcome::Failed:
            emit saveFailed();
            return false;
        case CommandResult::Outcome::Done:
            break;
    }
    emit saved();
    return true;
}

void RecordEditor::close() {
    Dataset* d = dataset();
    if (d && d->isEditing()) d->cancel();
}

}  // namespace morven
