#include "customer_search_tab.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "count_panel.h"
#include "data_error.h"
#include "db_grid.h"
#include "form_builder.h"
#include "input_exits.h"
#include "like_pattern.h"
#include "order_screen_parts.h"
#include "query.h"
#include "tf_pedido.h"

namespace morven {

namespace {

// The choices of "Campo" and the customer column each one searches.
const struct {
    const char* choice;
    const char* column;
} kFields[] = {{"Nome", "Nome"},       {"Endereco", "Endereco"}, {"Fone", "Fone"},
               {"Celular", "Celular"}, {"Email", "Email"},       {"CPF / CNPJ", "Cpf"}};

const char* const kModes[] = {"Contenha", "Primeira Letra", "Última Letra", "Exatamente"};

}  // namespace

CustomerSearchTab::CustomerSearchTab(TFPedido& screen) : QWidget(&screen), screen_(screen) {
    setObjectName(QStringLiteral("TabSheet4"));
    ComboBox1_ = new QComboBox(this);
    ComboBox1_->setObjectName(QStringLiteral("ComboBox1"));
    for (const auto& f : kFields) ComboBox1_->addItem(QString::fromUtf8(f.choice));
    ComboBox1_->setMaxVisibleItems(15);
    Edit4_ = lineEdit(this, "Edit4", 0);
    Edit4_->setMinimumWidth(260);
    QWidget* modes = buildModes();

    QPushButton* search = pushButton(this, "BitBtn1", "Pesquisa");
    QPushButton* all = pushButton(this, "BitBtn2", "Todo Cadastro");
    QPushButton* order = pushButton(this, "Button6", "Pedido");
    connect(search, &QPushButton::clicked, this, &CustomerSearchTab::BitBtn1Click);
    connect(all, &QPushButton::clicked, this, &CustomerSearchTab::BitBtn2Click);
    connect(order, &QPushButton::clicked, this, &CustomerSearchTab::Button6Click);
    onSearch(Edit4_, [this] { BitBtn1Click(); });

    FormBuilder form(this, nullptr);
    DBGrid* grid = form.listGrid("DBGrid6", screen.dsClientes,
                                 {{"Cod", "Cod", 60, Qt::AlignCenter},
                                  {"Nome", "Nome", 320},
                                  {"Fone", "Fone", 120},
                                  {"Celular", "Celular", 120}});
    Panel2_ = makeCountPanel(this, 50);
    Panel2_->setObjectName(QStringLiteral("Panel2"));
    Panel2_->setText(QStringLiteral("000"));

    auto* top = new QGridLayout;
    top->addWidget(form.label("Campo"), 0, 0);
    top->addWidget(form.label("Texto"), 0, 1);
    top->addWidget(ComboBox1_, 1, 0);
    top->addWidget(Edit4_, 1, 1);
    top->addWidget(modes, 0, 2, 2, 1);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {search, all, order}) buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(Panel2_);
    top->addLayout(buttons, 2, 0, 1, 3);
    top->setColumnStretch(3, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(grid, 1);
}

QWidget* CustomerSearchTab::buildModes() {
    auto* modes = new QGroupBox(QStringLiteral(" Forma de Pesquisa "), this);
    modes->setObjectName(QStringLiteral("RadioGroup1"));
    auto* modeGrid = new QGridLayout(modes);
    for (int k = 0; k < 4; ++k) {
        modes_[k] = new QRadioButton(QString::fromUtf8(kModes[k]), modes);
        modes_[k]->setObjectName(QStringLiteral("RadioGroup1_%1").arg(k));
        modeGrid->addWidget(modes_[k], k / 2, k % 2);
    }
    modes_[0]->setChecked(true);
    return modes;
}

QString CustomerSearchTab::customerCondition(const QString& column) const {
    // The column is one of the fixed six; the typed text is a parameter.
    if (modes_[3]->isChecked())
        return QStringLiteral("Where (%1 Like :Texto Escape '\\' Or %1 Like :Texto2 Escape '\\')")
            .arg(column);
    return QStringLiteral("Where %1 Like :Texto Escape '\\'").arg(column);
}

void CustomerSearchTab::BitBtn1Click() {
    const QString text = Edit4_->text();
    if (text.isEmpty()) return;
    const int choice = qBound(0, ComboBox1_->currentIndex(), 5);
    const QString column = QString::fromLatin1(kFields[choice].column);
    QString pattern, second;
    if (modes_[1]->isChecked()) {
        pattern = likeBeginsWith(text);
    } else if (modes_[2]->isChecked()) {
        pattern = likeEndsWith(text);
    } else if (modes_[3]->isChecked()) {
        pattern = QStringLiteral("% ") + likeLiteral(text) + QLatin1Char('%');
        second = QLatin1Char('%') + likeLiteral(text) + QStringLiteral(" %");
    } else {
        pattern = likeContains(text);
    }
    Query* customers = screen_.QryClientes;
    try {
        customers->setSqlLine(TFPedido::kWhereLine, customerCondition(column));
        customers->setParam(QStringLiteral("Texto"), Value::text(pattern));
        if (!second.isEmpty()) customers->setParam(QStringLiteral("Texto2"), Value::text(second));
        customers->open();
        Panel2_->setText(
            QStringLiteral("%1").arg(customers->recordCount(), 3, 10, QLatin1Char('0')));
    } catch (const DataError& e) {
        screen_.showError(e.fullText());
    }
}

void CustomerSearchTab::BitBtn2Click() {
    try {
        screen_.QryClientes->setSqlLine(TFPedido::kWhereLine, QStringLiteral("Where Cod > 0"));
        screen_.QryClientes->open();
    } catch (const DataError& e) {
        screen_.showError(e.fullText());
    }
}

void CustomerSearchTab::Button6Click() {
    Query* customers = screen_.QryClientes;
    Query* orders = screen_.TbPedido;
    try {
        const Value customer = customers->isActive() && !customers->isEmpty()
                                   ? customers->field(QStringLiteral("Cod")).value()
                                   : Value();
        if (orders->state() != Dataset::State::Insert) screen_.startNewOrder();
        orders->field(QStringLiteral("CdCliente")).setValue(customer);
        screen_.showTab(0);
    } catch (const DataError& e) {
        screen_.showError(e.fullText());
    }
}

}  // namespace morven
