#include "quotes_tab.h"

#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "db_grid.h"
#include "dialogs.h"
#include "form_builder.h"
#include "order_screen_parts.h"
#include "query.h"
#include "tf_pedido.h"

namespace morven {

QuotesTab::QuotesTab(TFPedido& screen) : QWidget(&screen), screen_(screen) {
    setObjectName(QStringLiteral("TabSheet3"));
    FormBuilder form(this, nullptr);
    QLabel* quotes = form.label("Orçamentos");
    QLabel* products = form.label("Produtos");
    for (QLabel* l : {quotes, products}) l->setStyleSheet(QStringLiteral("font-weight: bold;"));
    QPushButton* remove = pushButton(this, "Button9", "Remover Orçamento");
    connect(remove, &QPushButton::clicked, this, &QuotesTab::Button9Click);
    SpinEdit1_ = new QSpinBox(this);
    SpinEdit1_->setObjectName(QStringLiteral("SpinEdit1"));
    SpinEdit1_->setVisible(false);
    DBGrid* orders = openOrdersGrid(form, "DBGrid3", screen.dsPedido);
    DBGrid* items = orderItemsGrid(form, "DBGrid5", screen.dsPedidoItens, screen.minimumWarning());
    connect(items, &DBGrid::deletePressed, &screen, &TFPedido::DBGrid1KeyDown);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(quotes);
    layout->addWidget(orders, 3);
    layout->addWidget(products);
    layout->addWidget(items, 2);
    layout->addWidget(remove, 0, Qt::AlignLeft);
}

void QuotesTab::Button9Click() {
    if (SpinEdit1_->value() == 0) {
        Dialogs::instance().message(&screen_, QStringLiteral("Aqui você remove o Orçamento!"));
        SpinEdit1_->setValue(1);
        return;
    }
    if (screen_.TbPedido->isEmpty() || screen_.TbPedido->field(QStringLiteral("Cod")).isNull()) {
        Dialogs::instance().message(&screen_, QStringLiteral("Não há Orçamento para Remover!"));
        return;
    }
    if (!Dialogs::instance().confirm(
            &screen_, QStringLiteral("Tem Certeza Que deseja Excluir Este Orçamento?")))
        return;
    screen_.removeCurrentQuote();
}

void QuotesTab::TabSheet3Hide() {
    SpinEdit1_->setValue(0);
}

}  // namespace morven
