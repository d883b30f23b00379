#include "tf_caixa_receb.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>
#include <utility>

#include "calculator.h"
#include "change_notices.h"
#include "checked_line_edit.h"
#include "command.h"
#include "command_runner.h"
#include "currency_edit.h"
#include "data_error.h"
#include "data_source.h"
#include "dates.h"
#include "db_edit.h"
#include "db_grid.h"
#include "db_navigator.h"
#include "db_text.h"
#include "dialogs.h"
#include "form_builder.h"
#include "order_receipt.h"
#include "order_return.h"
#include "pix_settings.h"
#include "query.h"
#include "reload.h"
#include "status_messages.h"
#include "tab.h"
#include "table.h"
#include "tf_pix_qr.h"
#include "tool_button.h"

namespace morven {

namespace {

const QString kCod = QStringLiteral("Cod");
const QString kNome = QStringLiteral("Nome");

QLabel* caption(const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setStyleSheet(QStringLiteral("color: #444;"));
    return l;
}

}  // namespace

TFCaixaReceb::TFCaixaReceb(TTab& tab, QWidget* parent)
    : ChildScreen(parent),
      showPix([](TFPixQr& dialog) { return dialog.exec() == QDialog::Accepted; }),
      tab_(tab) {
    setObjectName(QStringLiteral("FCaixaReceb"));
    setWindowTitle(QStringLiteral("Caixa: Recebimentos de Vendas"));
    for (Table* shared :
         {tab.TbClientes, tab.TbFormaPagto, tab.TbVendedor, tab.TbProdutos, tab.TbProdutosFabric})
        shared->open();
    defineTables();
    TbPedido->open();
    TbPedidoItens->open();
    buildControls();
    showLastConcluded();
    // Before the lists are read again: what is not listed yet.
    connect(&tab.notices(), &ChangeNotices::changed, this, &TFCaixaReceb::noteArriving);
    // Orders concluded at the counter, received or returned elsewhere, and
    // the names they show (customer, seller, payment method, products).
    refreshOn(tab.notices(), {{{TbPedido, TbPedidoItens},
                               {QStringLiteral("Pedido"), QStringLiteral("PedidoItens"),
                                QStringLiteral("Clientes"), QStringLiteral("Vendedor"),
                                QStringLiteral("FormaPagto"), QStringLiteral("Produtos"),
                                QStringLiteral("ProdutosFabric")},
                               [this] {
                                   if (!showArrived()) CurrencyEdit1Change();
                               }}});
}

void TFCaixaReceb::defineTables() {
    Connection* c = &tab_.connection();
    // Only the concluded, unpaid orders are read (the engine finds them by
    // index); the rows and their order are those of the filtered table.
    TbPedido = new Query(
        c,
        {QStringLiteral("Select *"), QStringLiteral("From Pedido"),
         QStringLiteral("Where Concluido = True and Pago = False"), QStringLiteral("Order by Cod")},
        this);
    TbPedido->setObjectName(QStringLiteral("TbPedido"));
    TbPedido->setReadOnly(true);
    TbPedido->addLookupField(QStringLiteral("Nome_Cliente"), QStringLiteral("CdCliente"),
                             tab_.TbClientes, kCod, kNome, 50);
    TbPedido->addLookupField(QStringLiteral("Forma_Pagto"), QStringLiteral("CdFormaPagto"),
                             tab_.TbFormaPagto, kCod, kNome, 30);
    TbPedido->addLookupField(QStringLiteral("Nome_Vendedor"), QStringLiteral("CdVendedor"),
                             tab_.TbVendedor, kCod, kNome, 40);
    for (const char* account : {"Conta1", "Conta2", "Conta3"}) {
        const QString field = QString::fromLatin1(account);
        TbPedido->addLookupField(QStringLiteral("Conta_") + field.right(1),
                                 QStringLiteral("CdVendedor"), tab_.TbVendedor, kCod, field);
    }
    TbPedido->setDisplayFormat(kCod, QStringLiteral("00000"));
    TbPedido->setDisplayFormat(QStringLiteral("VrTotal"), QStringLiteral(",0.00"));

    // The items of those orders only; the link shows the current order's.
    TbPedidoItens = new Query(
        c,
        {QStringLiteral("Select *"), QStringLiteral("From PedidoItens"),
         QStringLiteral("Where CdPedido In (Select Cod From Pedido Where Concluido = True and "
                        "Pago = False)"),
         QStringLiteral("Order by CdPedido, Cod")},
        this);
    TbPedidoItens->setObjectName(QStringLiteral("TbPedidoItens"));
    TbPedidoItens->setMaster(TbPedido, kCod, QStringLiteral("CdPedido"));
    TbPedidoItens->setReadOnly(true);
    TbPedidoItens->addLookupField(QStringLiteral("Nome_Item"), QStringLiteral("CdItem"),
                                  tab_.TbProdutos, QStringLiteral("Reg"), kNome, 48);
    TbPedidoItens->addLookupField(QStringLiteral("Cod_Prod"), QStringLiteral("CdItem"),
                                  tab_.TbProdutos, QStringLiteral("Reg"), kCod);
    TbPedidoItens->addLookupField(QStringLiteral("Fabri_cante"), QStringLiteral("CdFatric"),
                                  tab_.TbProdutosFabric, kCod, kNome, 30);
    for (const char* money : {"VrUnitario", "VrTotal"})
        TbPedidoItens->setDisplayFormat(QString::fromLatin1(money), QStringLiteral(",0.00"));
    TbPedidoItens->setDisplayFormat(QStringLiteral("Qtd"), QStringLiteral(",0.00"));

    dsPedido = new DataSource(TbPedido, this);
    dsPedidoItens = new DataSource(TbPedidoItens, this);
}

void TFCaixaReceb::buildControls() {
    QHBoxLayout* bar = buildToolBar();
    FormBuilder form(this, dsPedido);
    QGridLayout* head = buildHead(form);
    QGridLayout* money = buildAmounts(form);

    orders_ = form.listGrid("DBGrid1", dsPedido,
                            {{"Cod", "Cod", 60, Qt::AlignCenter, QColor(0x80, 0, 0)},
                             {"Data", "Data", 140},
                             {"Nome_Cliente", "Cliente", 260},
                             {"VrTotal", "Valor Total", 100, Qt::AlignRight, Qt::blue},
                             {"Forma_Pagto", "Forma Pagto", 130},
                             {"DataVecto", "Data Vecto", 90}},
                            QSize(760, 170));
    connect(orders_, &QAbstractItemView::clicked, this, &TFCaixaReceb::DBGrid1CellClick);
    DBGrid* items = form.listGrid("DBGrid2", dsPedidoItens,
                                  {{"Cod_Prod", "Cod", 60, Qt::AlignRight},
                                   {"Nome_Item", "Produto", 280},
                                   {"Fabri_cante", "Fabricante", 140},
                                   {"Qtd", "Qtd", 60, Qt::AlignRight},
                                   {"VrUnitario", "Valor Unitario", 100, Qt::AlignRight},
                                   {"VrTotal", "Sub Total", 100, Qt::AlignRight}},
                                  QSize(760, 150));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addLayout(head);
    layout->addLayout(money);
    layout->addWidget(orders_, 1);
    layout->addWidget(items, 1);
}

QHBoxLayout* TFCaixaReceb::buildToolBar() {
    using Caption = ToolRow::Caption;
    ToolRow bar(this);
    bar.add("ToolButton2", "Atualizar", ActionIcon::Refresh, this, &TFCaixaReceb::ToolButton2Click,
            Caption::Hint);
    bar.add("ToolButton1", "Calculadora", ActionIcon::Calculator, this,
            &TFCaixaReceb::ToolButton1Click);
    bar.add("ButConcluir", "Retornar Pedido", ActionIcon::ReturnOrder, this,
            &TFCaixaReceb::ButConcluirClick, Caption::Hint);
    bar.add("ButSalvar", "Confirma Recebimento", ActionIcon::ConfirmReceipt, this,
            &TFCaixaReceb::ButSalvarClick, Caption::Hint);
    bar.addSpacing(16);
    bar.add("ButSair", "Sair", ActionIcon::Exit, this, &TFCaixaReceb::closeScreen, Caption::Hint);
    auto* navigator = new DBNavigator(this);
    navigator->setObjectName(QStringLiteral("DBNavigator1"));
    navigator->setVisibleButtons(DBNavigator::kMoveButtons);
    navigator->setHints({QStringLiteral("Primeiro"), QStringLiteral("Anterior"),
                         QStringLiteral("Próximo"), QStringLiteral("Último")});
    navigator->setDataSource(dsPedido);
    bar.addStretch();
    bar.addWidget(navigator);
    return bar.layout();
}

QGridLayout* TFCaixaReceb::buildHead(FormBuilder& form) {
    DBText* customer = form.text("DBText1", "Nome_Cliente");
    customer->setStyleSheet(QStringLiteral("font-size: 18pt; font-weight: bold; color: teal;"));
    auto* head = new QGridLayout;
    head->addWidget(customer, 0, 0, 4, 1);
    int row = 0;
    for (auto [label, name, field] : {std::tuple{"Vendedor", "DBText2", "Nome_Vendedor"},
                                      {"Data", "DBText3", "Data"},
                                      {"Froma Pagto", "DBText4", "Forma_Pagto"},
                                      {"Vencimento", "DBText5", "DataVecto"}}) {
        head->addWidget(caption(QString::fromUtf8(label), this), row, 1, Qt::AlignRight);
        DBText* shown = form.text(name, field);
        shown->setStyleSheet(QStringLiteral("font-size: 13pt; font-weight: bold;"));
        head->addWidget(shown, row, 2);
        ++row;
    }
    head->setColumnStretch(0, 1);
    return head;
}

QGridLayout* TFCaixaReceb::buildAmounts(FormBuilder& form) {
    DBEdit* total = form.edit("DBEdit1", "VrTotal");
    total->setReadOnly(true);
    total->setAlignment(Qt::AlignRight);
    total->setStyleSheet(QStringLiteral("font-size: 16pt; font-weight: bold; color: blue;"));
    paid_ = new CurrencyEdit(this);
    paid_->setObjectName(QStringLiteral("CurrencyEdit1"));
    paid_->setStyleSheet(QStringLiteral("font-size: 16pt; font-weight: bold; color: green;"));
    change_ = new CurrencyEdit(this);
    change_->setObjectName(QStringLiteral("CurrencyEdit2"));
    change_->setReadOnly(true);
    change_->setStyleSheet(QStringLiteral("font-size: 16pt; font-weight: bold;"));
    connect(paid_, &CurrencyEdit::valueChanged, this, &TFCaixaReceb::CurrencyEdit1Change);
    auto* money = new QGridLayout;
    int col = 0;
    for (auto [label, box] : {std::pair<const char*, QWidget*>{"Valor Total", total},
                              {"Valor Pago", paid_},
                              {"Troco", change_}}) {
        money->addWidget(caption(QString::fromUtf8(label), this), 0, col);
        box->setMinimumWidth(170);
        money->addWidget(box, 1, col++);
    }
    money->setColumnStretch(col, 1);
    return money;
}

std::int64_t TFCaixaReceb::currentOrder() const {
    if (!TbPedido->isActive() || TbPedido->isEmpty()) return 0;
    return TbPedido->field(kCod).asInteger();
}

void TFCaixaReceb::clearPayment() {
    paid_->setValue(0);
    change_->setValue(0);
    // The next payment typed replaces the zero.
    if (paid_->hasFocus()) paid_->selectAll();
}

void TFCaixaReceb::showLastConcluded() {
    // The conclusion stamps the order with its moment; the later code
    // breaks a tie, an order without a moment comes first.
    const int cod = TbPedido->fieldIndex(kCod);
    const int moment = TbPedido->fieldIndex(QStringLiteral("Data"));
    int last = -1;
    QDateTime lastMoment;
    for (int r = 0; r < TbPedido->recordCount(); ++r) {
        const QDateTime at = TbPedido->valueAt(r, moment).toDateTime();
        if (last < 0 || !lastMoment.isValid() || (at.isValid() && at >= lastMoment)) {
            last = r;
            lastMoment = at;
        }
    }
    if (last >= 0) TbPedido->locate(kCod, TbPedido->valueAt(last, cod));
}

void TFCaixaReceb::noteArriving(const ChangeSet& set) {
    arriving_.clear();
    // Another workstation's conclusions wait in the list: the cashier may be
    // taking another payment.
    if (set.outside || !TbPedido->isActive()) return;
    const int cod = TbPedido->fieldIndex(kCod);
    for (const Change& change : set.changes) {
        if (change.key == 0 || change.table.compare(QStringLiteral("Pedido"), Qt::CaseInsensitive))
            continue;
        bool listed = false;
        for (int r = 0; r < TbPedido->recordCount() && !listed; ++r)
            listed = TbPedido->valueAt(r, cod).toInteger() == change.key;
        if (!listed) arriving_.push_back(change.key);
    }
}

bool TFCaixaReceb::showArrived() {
    const std::vector<std::int64_t> arriving = std::exchange(arriving_, {});
    for (std::int64_t order : arriving) {
        if (!TbPedido->locate(kCod, Value::integer(order))) continue;
        clearPayment();
        return true;
    }
    return false;
}

void TFCaixaReceb::DBGrid1CellClick() {
    clearPayment();
}

void TFCaixaReceb::CurrencyEdit1Change() {
    // Shown only: negative while the payment is short.
    const Money total =
        currentOrder() ? TbPedido->field(QStringLiteral("VrTotal")).asMoney() : Money();
    change_->setMoney(paid_->money() - total);
}

void TFCaixaReceb::ToolButton2Click() {
    try {
        TbPedido->close();
        TbPedidoItens->close();
        TbPedido->open();
        TbPedidoItens->open();
    } catch (const DataError& e) {
        Dialogs::instance().error(this, e.fullText());
    }
}

void TFCaixaReceb::ToolButton1Click() {
    startCalculator(tab_.settings(), this);
}

void TFCaixaReceb::ButSalvarClick() {
    if (!checkFocusedInput()) return;
    const std::int64_t order = currentOrder();
    if (order == 0) return;
    if (!pixReceived(order)) return;
    if (!Dialogs::instance().confirm(this, QStringLiteral("Deseja Confirmar o Recebimento?")))
        return;
    OrderReceipt receipt(tab_.connection(), order, Dates::today());
    receipt.touching(*TbPedido);
    const CommandResult result = runCommand(this, receipt);
    if (result.done()) {
        clearPayment();
        showStatus(this, QStringLiteral("Recebimento do pedido %1 gravado.")
                             .arg(order, 5, 10, QLatin1Char('0')));
    } else if (result.outcome == CommandResult::Outcome::Refused) {
        // An order received or returned in another copy meanwhile: the list is read again.
        ToolButton2Click();
    }
}

bool TFCaixaReceb::pixReceived(std::int64_t order) {
    Connection& connection = tab_.connection();
    try {
        const std::int64_t method = orderPaymentMethod(connection, order);
        if (!methodMeansPix(connection, method)) return true;
        const std::optional<PixSettings> settings = readPixSettings(connection);
        if (!isPixMethod(settings, method)) {
            Dialogs::instance().error(this, pixNotConfiguredText());
            return false;
        }
        const PixPayload payload = pixPayloadForOrder(connection, *settings, order);
        if (const QString why = pixCodeRefusal(payload); !why.isEmpty()) {
            Dialogs::instance().error(this, why);
            return false;
        }
        TFPixQr dialog(payload, this);
        return showPix(dialog);
    } catch (const DataError& e) {
        Dialogs::instance().error(this, e.fullText());
        return false;
    }
}

void TFCaixaReceb::ButConcluirClick() {
    const std::int64_t order = currentOrder();
    if (order == 0) return;
    if (!Dialogs::instance().confirm(
            this, QStringLiteral("Tem Certeza Que Deseja Retornar o Pedido para o Vendedor?")))
        return;
    OrderReturn orderReturn(tab_.connection(), order);
    orderReturn.touching(*TbPedido);
    if (runCommand(this, orderReturn).outcome == CommandResult::Outcome::Refused)
        ToolButton2Click();
}

void TFCaixaReceb::FormClose() {
    TbPedidoItens->close();
    TbPedido->close();
}

}  // namespace morven
