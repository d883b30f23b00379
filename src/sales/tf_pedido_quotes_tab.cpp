// Tab 3 "F4 - Orçamentos" of the order screen: the quotes and their removal.

#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "command_runner.h"
#include "data_error.h"
#include "db_grid.h"
#include "dialogs.h"
#include "query.h"
#include "quote_removal.h"
#include "tf_pedido.h"

namespace morven {

QWidget* TFPedido::buildQuotesTab() {
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("TabSheet3"));
    auto* quotes = new QLabel(QStringLiteral("Orçamentos"), page);
    auto* products = new QLabel(QStringLiteral("Produtos"), page);
    for (QLabel* l : {quotes, products}) l->setStyleSheet(QStringLiteral("font-weight: bold;"));
    auto* remove = new QPushButton(QStringLiteral("Remover Orçamento"), page);
    remove->setObjectName(QStringLiteral("Button9"));
    connect(remove, &QPushButton::clicked, this, &TFPedido::Button9Click);
    SpinEdit1_ = new QSpinBox(page);
    SpinEdit1_->setObjectName(QStringLiteral("SpinEdit1"));
    SpinEdit1_->setVisible(false);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(quotes);
    layout->addWidget(ordersGrid("DBGrid3", page), 3);
    layout->addWidget(products);
    layout->addWidget(itemsGrid("DBGrid5", page), 2);
    layout->addWidget(remove, 0, Qt::AlignLeft);
    return page;
}

void TFPedido::Button9Click() {
    // Two clicks in a fresh visit of the tab: the first only arms the button.
    if (SpinEdit1_->value() == 0) {
        Dialogs::instance().message(this, QStringLiteral("Aqui você remove o Orçamento!"));
        SpinEdit1_->setValue(1);
        return;
    }
    if (TbPedido->isEmpty() || TbPedido->field(QStringLiteral("Cod")).isNull()) {
        Dialogs::instance().message(this, QStringLiteral("Não há Orçamento para Remover!"));
        return;
    }
    if (!Dialogs::instance().confirm(
            this, QStringLiteral("Tem Certeza Que deseja Excluir Este Orçamento?")))
        return;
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

void TFPedido::TabSheet3Hide() {
    SpinEdit1_->setValue(0);
}

}  // namespace morven
