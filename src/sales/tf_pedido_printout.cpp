// The order screen's printouts: the 80-column listing and the quote report.

#include <QTabWidget>

#include "data_error.h"
#include "dates.h"
#include "db_lookup_combo_box.h"
#include "dialogs.h"
#include "order_entry_tab.h"
#include "order_listing.h"
#include "order_listing_print.h"
#include "order_listing_reader.h"
#include "order_listing_tab.h"
#include "order_pix_print.h"
#include "query.h"
#include "quote_report.h"
#include "report.h"
#include "report_error.h"
#include "tf_pedido.h"

namespace morven {

namespace {

QStringList listingLines(Dataset& order, Dataset& items, Dataset& company,
                         const QString& paymentName, const QString& pixCode, ListingForm form) {
    OrderListing listing = readOrderListing(order, items, company, paymentName);
    listing.pixCode = pixCode;
    return orderListingLines(listing, form, Dates::now());
}

}  // namespace

void TFPedido::ToolButton1Click() {
    try {
        const QString pixCode = orderPixCode(tab_.connection(), *TbPedido);
        TabSheet5_->setLines(
            listingLines(*TbPedido, *TbPedidoItens, *tab_.TbMorven,
                         TabSheet1_->paymentBox()->text(), pixCode, ListingForm::Preview),
            pixCode);
        PageControl1_->setCurrentWidget(TabSheet5_);
    } catch (const DataError& e) {
        showError(e.fullText());
    }
}

void TFPedido::ButPrintClick() {
    if (!Dialogs::instance().confirm(this, QStringLiteral("Deseja Imprimir Este Pedido?"))) return;
    try {
        const QString pixCode = orderPixCode(tab_.connection(), *TbPedido);
        TabSheet5_->setLines(
            listingLines(*TbPedido, *TbPedidoItens, *tab_.TbMorven,
                         TabSheet1_->paymentBox()->text(), pixCode, ListingForm::Print),
            pixCode);
        printOrderListing(this, TabSheet5_->lines(), TabSheet5_->pixCode());
    } catch (const DataError& e) {
        showError(e.fullText());
    }
}

void TFPedido::Button7Click() {
    try {
        std::unique_ptr<Report> report =
            quoteReport(TbPedidoItens, TbPedido, tab_.TbMorven, QStringLiteral("Nome_Vendedor"),
                        orderPixCode(tab_.connection(), *TbPedido));
        Dialogs::instance().preview(this, *report);
    } catch (const DataError& e) {
        showError(e.fullText());
    } catch (const ReportError& e) {
        showError(e.text());
    }
}

}  // namespace morven
