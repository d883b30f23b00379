#include "tf_estoque.h"

#include <QButtonGroup>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <vector>

#include "command_runner.h"
#include "count_panel.h"
#include "data_error.h"
#include "data_source.h"
#include "dates.h"
#include "db_edit.h"
#include "db_grid.h"
#include "dialogs.h"
#include "last_purchase_fill.h"
#include "name_position.h"
#include "price_list_report.h"
#include "prices.h"
#include "product_hand_changes.h"
#include "product_search.h"
#include "query.h"
#include "record_editor.h"
#include "report.h"
#include "report_error.h"
#include "screen_registry.h"
#include "stock_check_clearing.h"
#include "stock_rules.h"
#include "supplier_list.h"

namespace morven {

namespace {

const QString kReg = QStringLiteral("Reg");
const QString kCod = QStringLiteral("Cod");
const QString kNome = QStringLiteral("Nome");
const QString kDuplicate = QStringLiteral("Já consta um produto com este código!\n\n");

}  // namespace

TFEstoque::TFEstoque(TTab& tab, ScreenRegistry* registry, QWidget* parent)
    : ChildScreen(parent), tab_(tab), registry_(registry) {
    setObjectName(QStringLiteral("FEstoque"));
    setWindowTitle(QStringLiteral("Estoque"));
    setResizable(true);

    // FormCreate: the shared lists, then the screen's own queries.
    tab.TbProdutosFabric->open();
    tab.TbCedente->open();
    tab.TbProdutoTipo->open();
    defineQueries();
    QryProdutos->open();
    QryFornec->open();
    buildControls();
    defineEditor();
    // A sale, a return, a purchase or another screen changed the products:
    // the same filter and order, read again (the supplier names too). The
    // stock value of the shop follows every change, this screen's saves
    // included.
    refreshOn(tab.notices(), {{{QryProdutos},
                               {QStringLiteral("Produtos"), QStringLiteral("Cedente")},
                               [this] { updateCounter(); }},
                              // The shop's stock value stays as computed across this screen's
                              // own saves; a sale or purchase elsewhere moves it.
                              {{}, {QStringLiteral("Produtos")}, [this] { showStockValue(); }},
                              {{QryFornec}, {QStringLiteral("Cedente")}}});
    updateCounter();
    showStockValue();
}

void TFEstoque::defineQueries() {
    Connection* c = &tab_.connection();
    QryProdutos = new Query(c, product_search::lines(), this);
    QryProdutos->setObjectName(QStringLiteral("QryProdutos"));
    QryProdutos->addLookupField(QStringLiteral("For_necedor"), QStringLiteral("CdFornecedor"),
                                tab_.TbCedente, kCod, kNome, 50);
    for (const char* f :
         {"QtdEstoque", "VrVenda", "VrTotal", "QtdUltCp", "VrUltCp", "QtdEstoqMin", "VrMinimo"})
        QryProdutos->setDisplayFormat(QString::fromLatin1(f), QStringLiteral(",0.00"));
    QryProdutos->onNewRecord = [](Dataset& d) {
        d.field(QStringLiteral("Ativo")).setAsBoolean(true);
    };
    QryProdutos->beforePost = [this](Dataset&) { setLowStockFlag(); };
    // Prices and stock typed here go to the activity log with the save.
    logHandChanges(*QryProdutos);
    // Another copy of the program may have stored the same code meanwhile.
    QryProdutos->onPostError = [this](Dataset&, const DataError& e) {
        if (!e.isDuplicateOf(QStringLiteral("Produtos"), kCod)) return;
        if (std::optional<QString> other = productWithSameCode())
            throw DataError(kDuplicate + *other);
    };

    QrychkProd = new Query(c, product_search::lines(), this);
    QrychkProd->setObjectName(QStringLiteral("QrychkProd"));
    QrychkProd->setSqlLine(product_search::kSelectLine, QStringLiteral("Select Cod, Nome"));
    QryFornec = supplierList(c, "QryFornec", this);
    QrySumEstokTotal = new Query(
        c, {QStringLiteral("Select Sum(VrTotal)"), QStringLiteral("From Produtos"), QString()},
        this);
    QrySumEstokTotal->setObjectName(QStringLiteral("QrySumEstokTotal"));
    dsProdutos = new DataSource(QryProdutos, this);
    dsFornec = new DataSource(QryFornec, this);
}

void TFEstoque::defineEditor() {
    editor_ = new RecordEditor(this, tab_.connection(), dsProdutos);
    editor_->bindButtons(ButNovo_, ButCancelar_, ButSalvar_);
    QList<QObject*> items;
    for (QWidget* w : whileBrowsing_) items << w;
    editor_->enableWhileBrowsing(items);
    editor_->setFirstBox(code_, RecordEditor::Focus::BeforeNewRow);
    editor_->addCheck([this]() -> std::optional<RecordEditor::Refusal> {
        std::optional<QString> other = productWithSameCode();
        if (!other) return std::nullopt;
        return RecordEditor::Refusal{kDuplicate + *other, code_};
    });
    // The stock value follows the quantity and the price typed; a value
    // typed into "ValorTotal" is replaced.
    editor_->setBeforePost([this] {
        const double qty = QryProdutos->field(QStringLiteral("QtdEstoque")).asFloat();
        const Money price = QryProdutos->field(QStringLiteral("VrVenda")).asMoney();
        QryProdutos->field(QStringLiteral("VrTotal")).setAsMoney(stockValue(qty, price));
    });
    connect(editor_, &RecordEditor::saved, this, [this] { updateCounter(); });
}

std::optional<QString> TFEstoque::productWithSameCode() {
    const QString typed = code_->text().trimmed();
    if (typed.isEmpty()) return std::nullopt;
    const Value reg = QryProdutos->field(kReg).value();
    const qint64 key = reg.isNull() ? 0 : reg.toInteger();
    QrychkProd->close();
    QrychkProd->setSqlLine(product_search::kWhereLine,
                           key <= 0 ? QStringLiteral("Where Reg > 0")
                                    : QStringLiteral("Where Reg <> ") + QString::number(key));
    QrychkProd->open();
    const Value code = QryProdutos->field(kCod).value();
    std::optional<QString> other;
    if (!code.isNull() && QrychkProd->locate(kCod, Value::integer(code.toInteger())))
        other = QrychkProd->field(kNome).asString();
    // Read afresh at every check: it shows nothing in between.
    QrychkProd->close();
    return other;
}

void TFEstoque::setLowStockFlag() {
    const double stock = QryProdutos->field(QStringLiteral("QtdEstoque")).asFloat();
    const double minimum = QryProdutos->field(QStringLiteral("QtdEstoqMin")).asFloat();
    QryProdutos->field(QStringLiteral("EstoqMin")).setAsBoolean(belowMinimumStock(stock, minimum));
}

void TFEstoque::ButNovoClick() {
    editor_->startNew();
}

void TFEstoque::ButCancelarClick() {
    editor_->cancel();
}

void TFEstoque::ButSalvarClick() {
    editor_->save();
}

void TFEstoque::Edit2Enter() {
    codeSearch_->clear();
    if (searches_ > 0) Button2Click();
}

void TFEstoque::Edit2Exit() {
    if (codeSearch_->text().trimmed().isEmpty()) return;
    if (!product_search::toCode(*QryProdutos, codeSearch_->text()))
        Dialogs::instance().message(this, QStringLiteral("Produto não Localizado!"));
}

void TFEstoque::Edit3Enter() {
    if (searches_ > 0) Button2Click();
}

void TFEstoque::Edit3Change() {
    positionAtOrAfter(*QryProdutos, kNome, nameSearch_->text());
}

void TFEstoque::DBGrid1Enter() {
    search_->clear();
    codeSearch_->clear();
}

void TFEstoque::filterBy(const QString& line) {
    try {
        QryProdutos->close();
        QryProdutos->setSqlLine(product_search::kWhereLine, line);
        QryProdutos->open();
    } catch (const DataError& e) {
        Dialogs::instance().error(this, e.fullText());
    }
    updateCounter();
}

void TFEstoque::Button1Click() {
    if (product_search::byNameOn(this, *QryProdutos, search_->text())) ++searches_;
    updateCounter();
}

void TFEstoque::Button3Click() {
    if (product_search::byNameOn(this, *QryProdutos, search_->text(), true)) ++searches_;
    updateCounter();
}

void TFEstoque::Button2Click() {
    filterBy(QStringLiteral("Where Reg > 0"));
    searches_ = 0;
}

void TFEstoque::Button4Click() {
    filterBy(QStringLiteral("Where EstoqMin = True"));
}

void TFEstoque::Button5Click() {
    filterBy(QStringLiteral("Where AtuEstok = True"));
}

void TFEstoque::Button6Click() {
    filterBy(QStringLiteral("Where AtuEstok = False"));
}

void TFEstoque::RadioGroup1Click() {
    static const char* const orders[] = {"Order by Cod", "Order by Nome", "Order by QtdEstoque"};
    const int chosen = order_->checkedId();
    if (chosen < 0) return;
    try {
        QryProdutos->close();
        QryProdutos->setSqlLine(product_search::kOrderLine, QString::fromLatin1(orders[chosen]));
        QryProdutos->open();
    } catch (const DataError& e) {
        Dialogs::instance().error(this, e.fullText());
    }
}

void TFEstoque::DBCheckBox2Click() {
    if (!QryProdutos->isEditing()) return;
    Field date = QryProdutos->field(QStringLiteral("DataAtuEstok"));
    if (QryProdutos->field(QStringLiteral("AtuEstok")).asBoolean())
        date.setAsDateTime(Dates::make(Dates::today()));
    else
        date.clear();
}

void TFEstoque::LimparConferenciaEstoque1Click() {
    if (!Dialogs::instance().warning(
            this, QStringLiteral("Tem Certeza Que deseja Limpara a Conferencia do Estoque?"))) {
        Dialogs::instance().message(this, QStringLiteral("Tarefa Cancelada com sucesso!"));
        return;
    }
    Button5Click();
    if (!QryProdutos->isActive() || QryProdutos->isEmpty()) return;
    StockCheckClearing clearing(tab_.connection());
    clearing.touching(*QryProdutos);
    if (!runCommand(this, clearing).done()) return;
    Button2Click();
    Dialogs::instance().message(this, QStringLiteral("Tarefa executada com sucesso!"));
}

void TFEstoque::Button9Click() {
    if (!QryProdutos->isActive()) return;
    std::vector<std::int64_t> listed;
    listed.reserve(static_cast<size_t>(QryProdutos->recordCount()));
    const int reg = QryProdutos->fieldIndex(kReg);
    for (int row = 0; row < QryProdutos->recordCount(); ++row)
        listed.push_back(QryProdutos->valueAt(row, reg).toInteger());
    LastPurchaseFill fill(tab_.connection(), std::move(listed));
    fill.touching(*QryProdutos);
    // No message: done, the list shows the costs as stored; a failure is
    // shown and the list shows what it showed before.
    if (!runCommand(this, fill).done()) return;
}

void TFEstoque::ToolButton1Click() {
    try {
        std::unique_ptr<Report> report = priceListReport(QryProdutos, tab_.TbMorven);
        Dialogs::instance().preview(this, *report);
    } catch (const ReportError& e) {
        Dialogs::instance().error(this, QString::fromUtf8(e.what()));
    } catch (const DataError& e) {
        Dialogs::instance().error(this, e.fullText());
    }
}

bool TFEstoque::previewKey(QKeyEvent* event) {
    if (event->key() == Qt::Key_F12) {
        lastCost_->setVisible(true);
        return true;
    }
    return false;
}

void TFEstoque::updateCounter() {
    showCount(counter_, *QryProdutos);
}

void TFEstoque::showStockValue() {
    // The stock value of every product, as stored.
    try {
        QrySumEstokTotal->open();
        const Value sum = QrySumEstokTotal->field(0).value();
        const Money total = sum.isNull() ? Money() : QrySumEstokTotal->field(0).asMoney();
        stockValue_->setText(QStringLiteral("R$ ") + total.toDisplayString());
        QrySumEstokTotal->close();
    } catch (const DataError&) {
        stockValue_->clear();
    }
}

void TFEstoque::FormClose() {
    editor_->close();
    QryProdutos->close();
    QryFornec->close();
}

}  // namespace morven
