#pragma once

#include <QDate>
#include <memory>
#include <optional>
#include <vector>

#include "cash_closing.h"
#include "child_screen.h"
#include "closing_chain.h"

class QLabel;

namespace morven {

class CashBookQueries;
struct CashClosingPreview;
class CurrencyEdit;
class DBDateEdit;
class DBGrid;
class TTab;

// The cash closing "Fechamento de Caixa": the current period, the open rows
// (restricted by "Atualizar Dados" to those up to the closing date typed) and
// "Confirmar Lançamentos", which first shows what the closing will confirm
// (the rows, credits, debits, final balance and the credits by payment
// method, as stored) and asks, then confirms the listed rows with their
// running balances, closes the period and opens the next one, as one command,
// and shows the closing's report. "Data Final" starts as today. The list
// follows what is stored; a closing confirms exactly the rows it shows.
// "Relatório do Fechamento" prints the last closing: its rows, its sums, its
// period, its credits by payment method and its seal.
class TFCaixaFech : public ChildScreen {
    Q_OBJECT

  public:
    explicit TFCaixaFech(TTab& tab, QWidget* parent = nullptr);
    ~TFCaixaFech() override;

    CashBookQueries& queries() const { return *queries_; }

  public slots:
    void ToolButton1Click();
    void ToolButton2Click();
    void ToolButton3Click();
    void ToolButton7Click();

  protected:
    void FormClose() override;

  private:
    void buildControls();
    void showCount();
    // "Saldo Final": the opening balance plus the sums of every open row.
    void showFinalBalance();
    // The rows the list shows, for the closing to confirm exactly those.
    std::vector<CashClosing::ListedRow> listedRows() const;
    // The closing date typed, when it is a date not earlier than the period's
    // start that can be closed (CashClosing::closingDateInRange); otherwise
    // the error is shown and nothing is returned.
    std::optional<QDate> checkedClosingDate();
    // The closing's figures asked about; true to go on.
    bool confirmSummary(const CashClosingPreview& preview);
    // After a closing: the new period, its open rows and their sums.
    void showNewPeriod();
    static SealedClosing sealedBy(const CashClosing& closing);
    // The closing's report in the preview, to be printed from there.
    void printClosing(const SealedClosing& closing);

    TTab& tab_;
    std::unique_ptr<CashBookQueries> queries_;
    DBDateEdit* closingDate_ = nullptr;
    CurrencyEdit* finalBalance_ = nullptr;
    QLabel* count_ = nullptr;
    DBGrid* grid_ = nullptr;
    std::optional<QDate> restrictedTo_;  // the date of the last "Atualizar Dados"
};

}  // namespace morven
