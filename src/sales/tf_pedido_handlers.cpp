// The order screen's handlers whose work is done by a tab: each one under
// its name, forwarded to the tab that holds its controls.

#include "customer_search_tab.h"
#include "order_entry_tab.h"
#include "product_picking_tab.h"
#include "quotes_tab.h"
#include "tf_pedido.h"

namespace morven {

void TFPedido::TabSheet1Hide() {
    TabSheet1_->TabSheet1Hide();
}

void TFPedido::dsPedidoItensDataChange() {
    TabSheet1_->dsPedidoItensDataChange();
}

void TFPedido::ButPedidoClick() {
    TabSheet1_->ButPedidoClick();
}

void TFPedido::ButNovoClick() {
    TabSheet1_->ButNovoClick();
}

void TFPedido::Edit3Exit() {
    TabSheet1_->Edit3Exit();
}

void TFPedido::DBLookupComboBox3Click() {
    TabSheet1_->DBLookupComboBox3Click();
}

void TFPedido::DBLookupComboBox3Exit() {
    TabSheet1_->DBLookupComboBox3Exit();
}

void TFPedido::RxDBCalcEdit6Exit() {
    TabSheet1_->RxDBCalcEdit6Exit();
}

void TFPedido::ButSalvarClick() {
    TabSheet1_->ButSalvarClick();
}

void TFPedido::ButCancelarClick() {
    TabSheet1_->ButCancelarClick();
}

void TFPedido::ButDeleteClick() {
    TabSheet1_->ButDeleteClick();
}

void TFPedido::DBGrid1KeyDown() {
    TabSheet1_->DBGrid1KeyDown();
}

void TFPedido::RxDBCalcEdit2Exit() {
    TabSheet1_->RxDBCalcEdit2Exit();
}

void TFPedido::ButtonSumClick() {
    TabSheet1_->ButtonSumClick();
}

void TFPedido::Edit2Enter() {
    TabSheet2_->Edit2Enter();
}

void TFPedido::Edit2Exit() {
    TabSheet2_->Edit2Exit();
}

void TFPedido::Edit5Change() {
    TabSheet2_->Edit5Change();
}

void TFPedido::Button1Click() {
    TabSheet2_->Button1Click();
}

void TFPedido::Button3Click() {
    TabSheet2_->Button3Click();
}

void TFPedido::Button2Click() {
    TabSheet2_->Button2Click();
}

void TFPedido::DBGrid2Enter() {
    TabSheet2_->DBGrid2Enter();
}

void TFPedido::DBGrid2DblClick() {
    TabSheet2_->DBGrid2DblClick();
}

void TFPedido::CurrencyEdit1Change() {
    TabSheet2_->CurrencyEdit1Change();
}

void TFPedido::Button4Click() {
    TabSheet2_->Button4Click();
}

void TFPedido::TabSheet2Hide() {
    TabSheet2_->TabSheet2Hide();
}

void TFPedido::Button9Click() {
    TabSheet3_->Button9Click();
}

void TFPedido::TabSheet3Hide() {
    TabSheet3_->TabSheet3Hide();
}

void TFPedido::BitBtn1Click() {
    TabSheet4_->BitBtn1Click();
}

void TFPedido::BitBtn2Click() {
    TabSheet4_->BitBtn2Click();
}

void TFPedido::Button6Click() {
    TabSheet4_->Button6Click();
}

}  // namespace morven
