#pragma once

#include <optional>

#include "child_screen.h"
#include "record_editor.h"

class QToolButton;

namespace morven {

class DataSource;
class Dataset;
class DBEdit;
class DBLookupComboBox;
class Table;
class TTab;

// The shop's PIX account, one row: the key the customers pay to, the
// receiver's name and city the code carries, and the payment method that is
// PIX at the till. The screen shows the stored row (a new one when there is
// none) and saves it; the key is checked by its kind and stored as it goes
// into the code.
class TFConfigPix : public ChildScreen {
    Q_OBJECT

  public:
    explicit TFConfigPix(TTab& tab, QWidget* parent = nullptr);

    Table* TbConfigPix = nullptr;
    Table* TbFormaPagto = nullptr;
    DataSource* dsConfigPix = nullptr;
    DataSource* dsFormaPagto = nullptr;

  public slots:
    void ButSalvarClick();
    // A pasted code read back (nothing stored).
    void ButConferirClick();
    void ButSairClick();

  protected:
    void FormClose() override;

  private:
    void buildControls();
    QWidget* buildForm();
    void defineEditor();
    void startRowWhenNone();
    std::optional<RecordEditor::Refusal> keyRefusal() const;
    std::optional<RecordEditor::Refusal> textRefusal() const;
    std::optional<RecordEditor::Refusal> methodRefusal() const;
    std::optional<RecordEditor::Refusal> oneRowRefusal() const;
    void normalize();
    void logSave(Dataset& row);

    TTab& tab_;
    RecordEditor* editor_ = nullptr;
    QToolButton* save_ = nullptr;
    DBEdit* key_ = nullptr;
    DBEdit* name_ = nullptr;
    DBEdit* city_ = nullptr;
    DBLookupComboBox* method_ = nullptr;
};

}  // namespace morven
