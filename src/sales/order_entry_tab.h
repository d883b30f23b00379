#pragma once

#include <QWidget>

class QFrame;
class QGridLayout;
class QLabel;
class QLineEdit;
class QProgressBar;
class QToolButton;

namespace morven {

class CurrencyEdit;
class DBEdit;
class DBGrid;
class DBLookupComboBox;
class DBNavigator;
class FormBuilder;
class StateBinder;
class TFPedido;

// Tab 1 "F2 - Pedidos" of the order screen (TabSheet1): the open orders, the
// tool bar, the item row, the current order's items and its header with
// the totals, and the waiting panel of the conclusion. Its handlers work on
// the screen's datasets; storing goes through the screen's commands.
class OrderEntryTab : public QWidget {
    Q_OBJECT

  public:
    explicit OrderEntryTab(TFPedido& screen);

    // The focus to the header, for a new order.
    void focusHeader();
    // The counter of the current order's items.
    void showItemCount();
    DBLookupComboBox* paymentBox() const { return DBLookupForPagto_; }
    // The conclusion's progress over the items: the bar starts, then shows
    // each item the pass reaches (the stock pass in another colour).
    void startProgress(int items);
    void showProgress(bool stockPass, int ordinal);
    // The bar and the waiting panel over the middle of the tab.
    void showWaiting(bool on);

  public slots:
    void TabSheet1Hide();
    void dsPedidoItensDataChange();
    void ButPedidoClick();
    void ButNovoClick();
    void Edit3Exit();
    void DBLookupComboBox3Click();
    void DBLookupComboBox3Exit();
    void RxDBCalcEdit6Exit();
    void ButSalvarClick();
    void ButCancelarClick();
    void ButDeleteClick();
    void DBGrid1KeyDown();
    void RxDBCalcEdit2Exit();
    void ButtonSumClick();

  private:
    QWidget* buildToolBar();
    QWidget* buildItemRow();
    QWidget* buildHeaderBoxes();
    void addSumsRow(QGridLayout* g, FormBuilder& form);
    void addCustomerRows(QGridLayout* g, FormBuilder& form);
    void addTotalsRows(QGridLayout* g, FormBuilder& form);
    void addDeliveryRow(QGridLayout* g, FormBuilder& form);
    void buildWaitPanel();
    // The notice beside the totals while the order's items total is below
    // its minimum total.
    void showMinimumNotice();

    TFPedido& screen_;
    StateBinder* itemState_ = nullptr;

    QProgressBar* Gauge1_ = nullptr;
    QToolButton* ButPedido_ = nullptr;
    DBNavigator* DBNavigator1_ = nullptr;
    QToolButton* ButNovo_ = nullptr;
    QToolButton* ButDelete_ = nullptr;
    QToolButton* ButCancelar_ = nullptr;
    QToolButton* ButSalvar_ = nullptr;
    QToolButton* ButPrint_ = nullptr;
    QToolButton* ButConcluir_ = nullptr;
    QLineEdit* Edit3_ = nullptr;
    DBLookupComboBox* DBLookupComboBox3_ = nullptr;
    CurrencyEdit* RxDBCalcEdit6_ = nullptr;
    DBGrid* DBGrid1_ = nullptr;
    QLabel* Panel1_ = nullptr;
    QLabel* LabelAbaixoMinimo_ = nullptr;
    DBEdit* DBEdit1_ = nullptr;
    // The header's boxes in their Tab order.
    QList<QWidget*> headerOrder_;
    DBLookupComboBox* DBLookupForPagto_ = nullptr;
    QFrame* JvCaptionPanel1_ = nullptr;
};

}  // namespace morven
