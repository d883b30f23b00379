#pragma once

#include <QPointer>
#include <array>
#include <memory>

#include "child_screen.h"

class QHBoxLayout;
class QLabel;
class QToolButton;

namespace morven {

class CashBookQueries;
struct CashRowBoxes;
class CurrencyEdit;
class DBGrid;
class OpenCashEntryDeletion;
class Query;
class RecordEditor;
class ScreenRegistry;
class TTab;

// The cash movements "Caixa": the open rows of the cash book, new credits and
// debits and changes to open rows, deletion by blanking (Ctrl+Delete in the
// grid removes a row outright), the balance of the open period, the cash
// report and the way to the closing screen. The account drop-downs offer only
// the accounts of the row's side and the children of the account chosen one
// level up while they have the focus. A row is written only while it is still
// open: one confirmed by a closing meanwhile is refused and shown as stored.
class TFCaixa : public ChildScreen {
    Q_OBJECT

  public:
    TFCaixa(TTab& tab, ScreenRegistry* registry, QWidget* parent = nullptr);
    ~TFCaixa() override;

    CashBookQueries& queries() const { return *queries_; }

  public slots:
    void dsCaixaDataChange();
    void ButNovoCredClick();
    void ButNovoDebiClick();
    void DBLookupComboBox1Click();
    void ButCancelarClick();
    void ButSalvarClick();
    void ToolButton2Click();
    void ToolButton3Click();
    void ToolButton1Click();
    void ToolButton7Click();
    void Label5Click();
    void Label8Click();
    // Ctrl+Delete in the grid.
    void DBGrid1KeyDown();

  protected:
    void FormClose() override;

  private:
    void buildControls();
    QHBoxLayout* buildToolBar();
    void buildRowBoxes();
    void defineEditor();
    void startRow(int kind);
    void afterSave();
    void defineRefresh();
    // After a refused save: a row confirmed or deleted elsewhere is shown as
    // stored (it leaves the list), with the sums and the balance stored now.
    void showStoredIfClosed();
    // The period, the sums and the open rows read again, on the row of the
    // code when it is still listed.
    void showStored(qint64 cod);
    void showPeriod();
    void showCount();
    // Reads the open rows again with the cursor on the row of the code (the
    // first row when it is no longer listed).
    void reopenOn(qint64 cod);
    qint64 currentCod() const;
    // Deletes the current row (blanked or removed) and lists the next one.
    void deleteCurrent(OpenCashEntryDeletion& deletion);
    // The account drop-downs: restricted while focused, every account after.
    void enterAccount(int level);
    void leaveAccount(int level);
    void showAccounts(int level, const QString& line);
    void accountPicked(int level);
    int currentKind() const;

    TTab& tab_;
    QPointer<ScreenRegistry> registry_;
    std::unique_ptr<CashBookQueries> queries_;
    std::unique_ptr<CashRowBoxes> row_;
    RecordEditor* editor_ = nullptr;
    QToolButton* ButNovoCred_ = nullptr;
    QToolButton* ButNovoDebi_ = nullptr;
    QToolButton* ButCancelar_ = nullptr;
    QToolButton* ButSalvar_ = nullptr;
    QToolButton* print_ = nullptr;
    QToolButton* delete_ = nullptr;
    QToolButton* closing_ = nullptr;
    CurrencyEdit* finalBalance_ = nullptr;
    QLabel* count_ = nullptr;
    DBGrid* grid_ = nullptr;
};

}  // namespace morven
