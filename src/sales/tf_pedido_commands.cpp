// The commands of the order screen: an item stored with its header, the
// removal of a quote and the conclusion of the current order.

#include "command_runner.h"
#include "data_error.h"
#include "dates.h"
#include "db_lookup_combo_box.h"
#include "dialogs.h"
#include "minimum_price.h"
#include "order_conclusion.h"
#include "order_entry_tab.h"
#include "order_item_store.h"
#include "query.h"
#include "quote_removal.h"
#include "screen_names.h"
#include "screen_registry.h"
#include "tf_pedido.h"

namespace morven {

bool TFPedido::runItemStore(OrderItemStore& store) {
    const bool done = runCommand(this, store).done();
    if (done) {
        reloadSum();
        updateCounter();
    } else {
        showStoredIfClosed();
    }
    return done;
}

bool TFPedido::storeEnteredItem() {
    OrderItemStore store(tab_.connection(), *TbPedido, *TbPedidoItens);
    // The item is priced at the product's sale price of this moment.
    const Value reg = TbPedidoItens->field(QStringLiteral("CdItem")).value();
    if (!reg.isNull() && positionProduct(reg))
        store.pricedFrom(QryProdutos->field(QStringLiteral("CdFabricante")).value(),
                         QryProdutos->field(QStringLiteral("VrVenda")).value());
    return runItemStore(store);
}

bool TFPedido::addItem(const Value& product, double quantity, const Value& price) {
    OrderItemStore store(tab_.connection(), *TbPedido, *TbPedidoItens);
    store.appending(product, quantity, price);
    return runItemStore(store);
}

void TFPedido::removeCurrentQuote() {
    try {
        if (TbPedidoItens->isEditing()) TbPedidoItens->cancel();
        if (TbPedido->isEditing()) TbPedido->cancel();
        QuoteRemoval removal(tab_.connection(), TbPedido->field(QStringLiteral("Cod")).asInteger());
        removal.touching(*TbPedido).touching(*TbPedidoItens);
        if (!runCommand(this, removal).done()) showStoredIfClosed();
    } catch (const DataError& e) {
        showError(e.fullText());
    }
}

void TFPedido::ButConcluirClick() {
    if (TbPedido->isEmpty() || TbPedidoItens->isEditing() || TbPedidoItens->recordCount() == 0)
        return;
    // What the box shows: a code of no method listed shows nothing.
    DBLookupComboBox* payment = TabSheet1_->paymentBox();
    if (payment->keyValue().isNull() || payment->currentText().isEmpty()) {
        Dialogs::instance().message(this, QStringLiteral("Qual a Forma de Pagamento?"));
        payment->setFocus();
        return;
    }
    TabSheet1_->startProgress(TbPedidoItens->recordCount());
    const std::int64_t cod = TbPedido->field(QStringLiteral("Cod")).asInteger();
    if (Dialogs::instance().confirm(this, QStringLiteral("Concluir Pedido ?")) &&
        concludeBelowMinimum(cod)) {
        showConclusionProgress(true);
        try {
            OrderConclusion conclusion(tab_.connection(), cod, Dates::now());
            // A header being edited (a discount typed) is stored with the rest.
            conclusion.storingEdits(*TbPedido);
            conclusion.touching(*TbPedidoItens);
            conclusion.setProgress([this](OrderConclusion::Pass pass, int ordinal, int) {
                TabSheet1_->showProgress(pass == OrderConclusion::Pass::Stock, ordinal);
            });
            // The lists are read again by the change notices.
            if (runCommand(this, conclusion).done()) {
                if (registry_ && registry_->isRegistered(screen::TFCaixaReceb) &&
                    registry_->allows(screen::TFCaixaReceb))
                    registry_->open(screen::TFCaixaReceb);
            } else {
                showStoredIfClosed();
            }
        } catch (const DataError& e) {
            showError(e.fullText());
        }
    }
    showConclusionProgress(false);
}

bool TFPedido::concludeBelowMinimum(std::int64_t order) {
    if (!minimumWarning_) return true;
    try {
        // The minimum the conclusion stores: the products' minimum prices now.
        const Money shortfall = orderBelowMinimum(tab_.connection(), order);
        if (shortfall == Money()) return true;
        return Dialogs::instance().confirm(
            this, QStringLiteral("O pedido está %1 abaixo do preço mínimo. Concluir assim mesmo?")
                      .arg(moneyText(shortfall)));
    } catch (const DataError& e) {
        showError(e.fullText());
        return false;
    }
}

void TFPedido::showConclusionProgress(bool on) {
    TabSheet1_->showWaiting(on);
    setEnabled(!on);
    if (on) repaint();
}

}  // namespace morven
