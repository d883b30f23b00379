#pragma once

#include "child_screen.h"
#include "payment_selection.h"

class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QStatusBar;
class QToolButton;
class QVBoxLayout;

namespace morven {

class DataSource;
class DBDateEdit;
class DBGrid;
class FormBuilder;
class Query;
class RadioGroup;
class SpinEdit;
class TTab;

// The agenda of payments listed by due-date month or range and by state,
// with the amount of each installment and the grand total; the base of the
// general query and of the query by supplier. Nothing is listed until a
// selection is run.
class PaymentAgenda : public ChildScreen {
    Q_OBJECT

  public:
    Query* QryPgto = nullptr;
    Query* QryPgtoSum = nullptr;
    DataSource* dsPgto = nullptr;
    DataSource* dsPgtoSum = nullptr;

  public slots:
    // A month or a state picked: runs the month selection.
    void ComboBox1Click();
    void RadioGroup1Click();
    // The month selection ("Pesquisar Mês").
    void Button1Click();
    // The range selection ("Pesquisa Data").
    void Button2Click();
    // Previews the payables printout of the list.
    void ToolButton2Click();

  protected:
    PaymentAgenda(TTab& tab, QWidget* parent);
    // Builds the controls; extra goes at the start of the selection area.
    void buildControls(QWidget* extra, bool monthButton);
    // The screen's key condition: column and code; false stops the run.
    virtual bool screenKey(QString& column, qint64& key) = 0;
    void FormClose() override;

    TTab& tab_;
    SpinEdit* SpinAno_ = nullptr;
    QComboBox* ComboBox1_ = nullptr;
    DBDateEdit* DateEdit1_ = nullptr;
    DBDateEdit* DateEdit2_ = nullptr;
    RadioGroup* RadioGroup1_ = nullptr;
    DBGrid* DBGridPgto_ = nullptr;
    QStatusBar* StatusBar1_ = nullptr;
    QLabel* StatusPanel2_ = nullptr;
    QToolButton* ToolButton1_ = nullptr;
    QVBoxLayout* layout_ = nullptr;

  private:
    QHBoxLayout* buildToolBar(bool monthButton);
    void buildSelectionBoxes();
    QGroupBox* buildSelection(QWidget* extra, bool monthButton);
    // The navigator, the current installment's remark and payment method,
    // and the total of the list.
    QHBoxLayout* buildFoot(FormBuilder& form);
    void buildStatusBar();
    void run(const QDate& start, const QDate& end, bool leadingZeros);
};

}  // namespace morven
