#pragma once

#include "child_screen.h"
#include "duplicate_check.h"
#include "register_form.h"

namespace morven {

class DataSource;
class RecordEditor;
class Table;
class TTab;

// The family of small registers that keep one list each, told once on the
// district register: New focuses the name box and inserts a row, Cancel
// discards the pending edit, Save checks for a duplicate name and posts,
// Exit closes. New, the navigator and the grid are enabled only while
// browsing; Cancel and Save only while a row is edited or inserted. Closing
// cancels a pending edit of the shared table.
class SimpleRegister : public ChildScreen {
    Q_OBJECT

  public:
    using Check = NameCheck;

    SimpleRegister(TTab& tab, Table* table, DataSource* source, const QString& caption,
                   const RegisterForm::Options& options, const Check& check,
                   QWidget* parent = nullptr);

    RegisterForm* form() const { return form_; }
    Table* table() const { return table_; }
    RecordEditor* editor() const { return editor_; }

  public slots:
    void ToolButton6Click();  // Novo
    void ToolButton7Click();  // Cancelar
    void ToolButton8Click();  // Salvar
    void ToolButton9Click();  // Sair
    void dsDataChange();      // the state rule

  protected:
    void FormClose() override;
    // Work done just before the row is posted (after the check).
    virtual void beforeSave() {}

    TTab& tab_;

  private:
    Table* table_ = nullptr;
    RegisterForm* form_ = nullptr;
    RecordEditor* editor_ = nullptr;
};

}  // namespace morven
