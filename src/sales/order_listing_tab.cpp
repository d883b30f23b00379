#include "order_listing_tab.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "order_listing_print.h"
#include "order_pix_print.h"
#include "qr_image.h"

namespace morven {

OrderListingTab::OrderListingTab(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TabSheet5"));

    RichEdit1 = new QPlainTextEdit(this);
    RichEdit1->setObjectName(QStringLiteral("RichEdit1"));
    RichEdit1->setReadOnly(true);
    RichEdit1->setFont(orderListingFont());
    RichEdit1->setLineWrapMode(QPlainTextEdit::NoWrap);
    RichEdit1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    RichEdit1->setPlainText(QStringLiteral("Lista do Pedido"));

    PixQr = new QLabel(this);
    PixQr->setObjectName(QStringLiteral("PixQr"));
    PixQr->hide();

    Button5 = new QPushButton(QStringLiteral("Imprimir"), this);
    Button5->setObjectName(QStringLiteral("Button5"));
    connect(Button5, &QPushButton::clicked, this, &OrderListingTab::Button5Click);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Button5);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(RichEdit1, 1);
    layout->addWidget(PixQr);
    layout->addLayout(buttons);
}

void OrderListingTab::setLines(const QStringList& lines, const QString& pixCode) {
    RichEdit1->setPlainText(lines.join(QLatin1Char('\n')));
    pixCode_ = pixCode;
    constexpr int kModulePixels = 3;
    PixQr->setPixmap(pixCode.isEmpty() ? QPixmap()
                                       : QPixmap::fromImage(qrImage(pixCode.toUtf8(), kModulePixels,
                                                                    kPixQrQuietModules)));
    PixQr->setVisible(!pixCode.isEmpty());
}

QStringList OrderListingTab::lines() const {
    return RichEdit1->toPlainText().split(QLatin1Char('\n'));
}

void OrderListingTab::Button5Click() {
    printOrderListing(this, lines(), pixCode_);
}

}  // namespace morven
