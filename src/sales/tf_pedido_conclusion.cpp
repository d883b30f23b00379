// The conclusion of the current order on the order screen.

#include <QFrame>
#include <QProgressBar>
#include <QTabWidget>

#include "command_runner.h"
#include "data_error.h"
#include "dates.h"
#include "db_lookup_combo_box.h"
#include "dialogs.h"
#include "minimum_price.h"
#include "order_conclusion.h"
#include "query.h"
#include "screen_names.h"
#include "screen_registry.h"
#include "table.h"
#include "tf_pedido.h"

namespace morven {

void TFPedido::ButConcluirClick() {
    if (TbPedido->isEmpty() || TbPedidoItens->isEditing() || TbPedidoItens->recordCount() == 0)
        return;
    if (DBLookupForPagto_->keyValue().isNull()) {
        Dialogs::instance().message(this, QStringLiteral("Qual a Forma de Pagamento?"));
        DBLookupForPagto_->setFocus();
        return;
    }
    Gauge1_->setValue(0);
    Gauge1_->setMaximum(TbPedidoItens->recordCount());
    Gauge1_->setStyleSheet(QStringLiteral("QProgressBar::chunk { background: #2e9e3e; }"));
    const std::int64_t cod = TbPedido->field(QStringLiteral("Cod")).asInteger();
    if (Dialogs::instance().confirm(this, QStringLiteral("Concluir Pedido ?")) &&
        concludeBelowMinimum(cod)) {
        showConclusionProgress(true);
        try {
            OrderConclusion conclusion(tab_.connection(), cod, Dates::now());
            // A header being edited (a discount typed) is stored with the rest.
            conclusion.doing([this] {
                if (TbPedido->isEditing()) TbPedido->post();
            });
            conclusion.touching(*TbPedido).touching(*TbPedidoItens);
            conclusion.setProgress([this](OrderConclusion::Pass pass, int ordinal, int) {
                if (pass == OrderConclusion::Pass::Stock && ordinal == 1)
                    Gauge1_->setStyleSheet(
                        QStringLiteral("QProgressBar::chunk { background: #00c8c8; }"));
                Gauge1_->setValue(ordinal);
                // Only the bar is painted: no input or other screen's work may
                // run inside the conclusion's transaction.
                Gauge1_->repaint();
            });
            // The lists are read again by the change notices.
            if (runCommand(this, conclusion).done()) {
                if (registry_ && registry_->isRegistered(screen::TFCaixaReceb))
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
    Gauge1_->setVisible(on);
    if (on) {
        QWidget* page = JvCaptionPanel1_->parentWidget();
        JvCaptionPanel1_->move((page->width() - JvCaptionPanel1_->width()) / 2,
                               (page->height() - JvCaptionPanel1_->height()) / 2);
        JvCaptionPanel1_->raise();
    }
    JvCaptionPanel1_->setVisible(on);
    setEnabled(!on);
    if (on) repaint();
}

}  // namespace morven
