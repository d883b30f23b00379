#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "child_screen.h"

class QGridLayout;
class QHBoxLayout;

namespace morven {

class CurrencyEdit;
class DataSource;
class DBGrid;
class DBNavigator;
class FormBuilder;
class Query;
class TFPixQr;
class TTab;

// The till for concluded sales "Caixa: Recebimentos de Vendas": the
// concluded, unpaid orders with the items of the current one, the payment
// typed by the cashier and the change (an aid only, never stored), the
// receipt (one credit in the cash book, the order received) and the return
// of an order to its seller (stock back, order open again). Each of the two
// is one command; the order and stock screens are told to reload.
//
// The till shows the order just concluded: opened, the one concluded last;
// open, an order concluded on this workstation as soon as it is listed. A
// receipt clears the payment and the change and says so on the status bar.
// An order paid by the shop's PIX method shows its PIX code first.
class TFCaixaReceb : public ChildScreen {
    Q_OBJECT

  public:
    explicit TFCaixaReceb(TTab& tab, QWidget* parent = nullptr);

    Query* TbPedido = nullptr;       // concluded, unpaid orders
    Query* TbPedidoItens = nullptr;  // the items of the current order
    DataSource* dsPedido = nullptr;
    DataSource* dsPedidoItens = nullptr;
    // Shows the PIX code of an order paid by PIX before its receipt; true
    // when the cashier says the money arrived. Runs the dialog modally.
    std::function<bool(TFPixQr&)> showPix;

  public slots:
    void DBGrid1CellClick();
    void CurrencyEdit1Change();
    void ToolButton2Click();
    void ToolButton1Click();
    void ButSalvarClick();
    void ButConcluirClick();

  protected:
    void FormClose() override;

  private:
    void defineTables();
    void buildControls();
    QHBoxLayout* buildToolBar();
    // The order's customer, seller, date, payment method and due date.
    QGridLayout* buildHead(FormBuilder& form);
    // "Valor Total", "Valor Pago" and "Troco".
    QGridLayout* buildAmounts(FormBuilder& form);
    std::int64_t currentOrder() const;
    // For an order paid by PIX: its code shown until the cashier says the
    // money arrived (true), or why it cannot be shown. True for other methods.
    bool pixReceived(std::int64_t order);
    // "Valor Pago" and "Troco" back to zero.
    void clearPayment();
    // Makes the order with the latest conclusion the current one.
    void showLastConcluded();
    // The orders this workstation has just changed that the list does not
    // show yet: concluded here, they are shown once it is read again.
    void noteArriving(const ChangeSet& set);
    // True when one of them is listed now and made the current order.
    bool showArrived();

    TTab& tab_;
    CurrencyEdit* paid_ = nullptr;
    CurrencyEdit* change_ = nullptr;
    DBGrid* orders_ = nullptr;
    std::vector<std::int64_t> arriving_;
};

}  // namespace morven
