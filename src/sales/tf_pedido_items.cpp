// Tab 1 of the order screen: the new order, the item row and its stores.

#include <QLineEdit>

#include "command.h"
#include "command_runner.h"
#include "currency_edit.h"
#include "data_error.h"
#include "db_edit.h"
#include "db_grid.h"
#include "db_lookup_combo_box.h"
#include "dialogs.h"
#include "query.h"
#include "screen_registry.h"
#include "state_binder.h"
#include "tf_pedido.h"

namespace morven {

namespace {

const QString kCod = QStringLiteral("Cod");
const QString kReg = QStringLiteral("Reg");

}  // namespace

void TFPedido::dsPedidoItensDataChange() {
    if (itemState_) itemState_->update();
}

void TFPedido::TabSheet1Hide() {
    if (TbPedidoItens->isEditing()) TbPedidoItens->cancel();
}

void TFPedido::ButPedidoClick() {
    // A new order not yet stored is the one the user is on.
    if (TbPedido->state() == Dataset::State::Insert) return;
    try {
        TbPedido->last();
        // The last open order without items is used instead of a second one.
        if (!TbPedido->isEmpty() && !TbPedido->field(kCod).isNull() &&
            TbPedidoItens->recordCount() == 0)
            return;
        startNewOrder();
    } catch (const DataError& e) {
        showError(e.fullText());
    }
}

void TFPedido::ButNovoClick() {
    if (TbPedidoItens->isEditing()) return;
    try {
        if (TbPedido->isEmpty()) startNewOrder();
        if (!storeHeader()) return;
        DBEdit1_->setFocus();
        TbPedidoItens->append();
        Edit3_->clear();
        Edit3_->setFocus();
    } catch (const DataError& e) {
        showError(e.fullText());
    }
}

void TFPedido::Edit3Exit() {
    const QString code = Edit3_->text().trimmed();
    if (code.isEmpty() || !TbPedidoItens->isEditing()) return;
    bool number = false;
    const qint64 cod = code.toLongLong(&number);
    if (!number || !QryProdutos->locate(kCod, Value::integer(cod))) {
        Dialogs::instance().message(this, QStringLiteral("Produto não Localizado!"));
        return;
    }
    try {
        const Value reg = QryProdutos->field(kReg).value();
        TbPedidoItens->field(QStringLiteral("CdItem")).setValue(reg);
        DBLookupComboBox3Click();
        rejectDuplicate(reg);
    } catch (const DataError& e) {
        showError(e.fullText());
    }
}

void TFPedido::DBLookupComboBox3Click() {
    // The product picked is the current product: its price on the item.
    if (!TbPedidoItens->isEditing()) return;
    try {
        const Value reg = TbPedidoItens->field(QStringLiteral("CdItem")).value();
        if (reg.isNull() || !positionProduct(reg)) return;
        const Money price = QryProdutos->field(QStringLiteral("VrVenda")).asMoney();
        TbPedidoItens->field(QStringLiteral("VrUnitario")).setAsMoney(price);
        const double qtd = TbPedidoItens->field(QStringLiteral("Qtd")).asFloat();
        TbPedidoItens->field(QStringLiteral("VrTotal")).setAsMoney(price.times(qtd));
    } catch (const DataError& e) {
        showError(e.fullText());
    }
}

void TFPedido::DBLookupComboBox3Exit() {
    if (!TbPedidoItens->isEditing()) return;
    rejectDuplicate(DBLookupComboBox3_->keyValue());
}

void TFPedido::RxDBCalcEdit6Exit() {
    if (TbPedidoItens->isEditing()) ButSalvarClick();
}

void TFPedido::ButSalvarClick() {
    if (!TbPedidoItens->isEditing()) return;
    if (!checkFocusedInput()) return;
    if (TbPedidoItens->field(QStringLiteral("Qtd")).asFloat() == 0) {
        Dialogs::instance().information(this, QStringLiteral("Digite a Quantidade!"));
        RxDBCalcEdit6_->setFocus();
        return;
    }
    runItemStore([this] {
        // The item is priced at the product's sale price of this moment.
        TbPedidoItens->field(QStringLiteral("CdCliente"))
            .setValue(TbPedido->field(QStringLiteral("CdCliente")).value());
        TbPedidoItens->field(QStringLiteral("CdVendedor"))
            .setValue(TbPedido->field(QStringLiteral("CdVendedor")).value());
        const Value reg = TbPedidoItens->field(QStringLiteral("CdItem")).value();
        if (!reg.isNull() && positionProduct(reg)) {
            TbPedidoItens->field(QStringLiteral("CdFatric"))
                .setValue(QryProdutos->field(QStringLiteral("CdFabricante")).value());
            TbPedidoItens->field(QStringLiteral("VrUnitario"))
                .setValue(QryProdutos->field(QStringLiteral("VrVenda")).value());
        }
        TbPedidoItens->post();
    });
}

void TFPedido::ButCancelarClick() {
    if (TbPedidoItens->isEditing()) TbPedidoItens->cancel();
}

void TFPedido::ButDeleteClick() {
    if (TbPedidoItens->isEditing() || !TbPedidoItens->isActive() || TbPedidoItens->isEmpty())
        return;
    if (!Dialogs::instance().confirm(
            this, QStringLiteral("Tem Certeza Que Deseja Excluir Este Registro?")))
        return;
    try {
        TbPedidoItens->remove();
    } catch (const DataError& e) {
        showError(e.fullText());
        showStoredIfClosed();
    }
}

void TFPedido::DBGrid1KeyDown() {
    ButDeleteClick();
}

void TFPedido::RxDBCalcEdit2Exit() {
    ButtonSumClick();
}

void TFPedido::ButtonSumClick() {
    if (TbPedido->isEmpty()) return;
    try {
        if (!TbPedido->isEditing()) TbPedido->edit();
        TbPedido->post();  // the totals are recomputed before every store
    } catch (const DataError& e) {
        showError(e.fullText());
        showStoredIfClosed();
    }
}

}  // namespace morven
