// Tab 4 "F5 - Clientes" of the order screen: the customer search.

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "data_error.h"
#include "db_grid.h"
#include "like_pattern.h"
#include "query.h"
#include "tf_pedido.h"

namespace morven {

namespace {

// The choices of "Campo" and the customer column each one searches.
const struct {
    // The row order is the order of the combo box, whose index picks the column again in
    // BitBtn1Click.
    const char* choice;
    // Placed directly into the SQL, so it has to be a plain column name. Only the last row has a
    // caption that differs from its column.
    const char* column;
} kFields[] = {{"Nome", "Nome"},       {"Endereco", "Endereco"}, {"Fone", "Fone"},
               {"Celular", "Celular"}, {"Email", "Email"},       {"CPF / CNPJ", "Cpf"}};

// The positions match modes_: 1 asks for the beginning, 2 for the end, 3 uses two patterns, and 0
// is the fallback.
const char* const kModes[] = {"Contenha", "Primeira Letra", "Última Letra", "Exatamente"};

}  // namespace

// Builds the page and keeps the widgets the search reads: the field, the text, the four modes and
// the counter. dsClientes must already exist, because the grid is bound to it here.
QWidget* TFPedido::buildCustomersTab() {
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("TabSheet4"));
    ComboBox1_ = new QComboBox(page);
    ComboBox1_->setObjectName(QStringLiteral("ComboBox1"));
    for (const auto& f : kFields) ComboBox1_->addItem(QString::fromUtf8(f.choice));
    ComboBox1_->setMaxVisibleItems(15);
    Edit4_ = new QLineEdit(page);
    Edit4_->setObjectName(QStringLiteral("Edit4"));
    Edit4_->setMinimumWidth(260);

    auto* modes = new QGroupBox(QStringLiteral(" Forma de Pesquisa "), page);
    modes->setObjectName(QStringLiteral("RadioGroup1"));
    auto* modeGrid = new QGridLayout(modes);
    for (int k = 0; k < 4; ++k) {
        // Radio buttons with the same parent exclude one another, so the group box alone keeps a
        // single mode checked.
        modes_[k] = new QRadioButton(QString::fromUtf8(kModes[k]), modes);
        modes_[k]->setObjectName(QStringLiteral("RadioGroup1_%1").arg(k));
        // Fills two columns row by row: button 3 goes to row 1, column 1.
        modeGrid->addWidget(modes_[k], k / 2, k % 2);
    }
    modes_[0]->setChecked(true);

    auto makeButton = [page](const char* name, const char* caption) {
        auto* b = new QPushButton(QString::fromUtf8(caption), page);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    QPushButton* search = makeButton("BitBtn1", "Pesquisa");
    QPushButton* all = makeButton("BitBtn2", "Todo Cadastro");
    QPushButton* order = makeButton("Button6", "Pedido");
    connect(search, &QPushButton::clicked, this, &TFPedido::BitBtn1Click);
    connect(all, &QPushButton::clicked, this, &TFPedido::BitBtn2Click);
    connect(order, &QPushButton::clicked, this, &TFPedido::Button6Click);

    auto* grid = new DBGrid(page);
    grid->setObjectName(QStringLiteral("DBGrid6"));
    grid->setDataSource(dsClientes);
    grid->addColumn(QStringLiteral("Cod"), QStringLiteral("Cod"), 60, Qt::AlignCenter);
    grid->addColumn(QStringLiteral("Nome"), QStringLiteral("Nome"), 320);
    grid->addColumn(QStringLiteral("Fone"), QStringLiteral("Fone"), 120);
    grid->addColumn(QStringLiteral("Celular"), QStringLiteral("Celular"), 120);
    grid->setReadOnly(true);
    grid->setRowSelect(true);
    grid->horizontalHeader()->setStretchLastSection(true);
    Panel2_ = new QLabel(QStringLiteral("000"), page);
    Panel2_->setObjectName(QStringLiteral("Panel2"));
    Panel2_->setFrameShape(QFrame::StyledPanel);
    Panel2_->setAlignment(Qt::AlignCenter);
    Panel2_->setMinimumWidth(50);

    auto* top = new QGridLayout;
    top->addWidget(new QLabel(QStringLiteral("Campo"), page), 0, 0);
    top->addWidget(new QLabel(QStringLiteral("Texto"), page), 0, 1);
    top->addWidget(ComboBox1_, 1, 0);
    top->addWidget(Edit4_, 1, 1);
    top->addWidget(modes, 0, 2, 2, 1);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {search, all, order}) buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(Panel2_);
    top->addLayout(buttons, 2, 0, 1, 3);
    top->setColumnStretch(3, 1);

    auto* layout = new QVBoxLayout(page);
    layout->addLayout(top);
    layout->addWidget(grid, 1);
    return page;
}

// Returns the whole Where line for the mode checked. The backslash declared by Escape has to be
// the one the pattern helpers put before wildcards, or a typed % or _ would not be matched as
// plain text.
QString TFPedido::customerCondition(const QString& column) const {
    // The column is one of the fixed six; the typed text is a parameter.
    if (modes_[3]->isChecked())
        return QStringLiteral("Where (%1 Like :Texto Escape '\\' Or %1 Like :Texto2 Escape '\\')")
            .arg(column);
    return QStringLiteral("Where %1 Like :Texto Escape '\\'").arg(column);
}

// An empty text leaves the current list as it is. The mode is read here for the patterns and again
// in customerCondition for the placeholders, so a new mode has to be added to both.
void TFPedido::BitBtn1Click() {
    const QString text = Edit4_->text();
    if (text.isEmpty()) return;
    // No selection (-1) becomes 0 and searches Nome. The upper bound 5 is the last row of kFields
    // and must grow with that table.
    const int choice = qBound(0, ComboBox1_->currentIndex(), 5);
    const QString column = QString::fromLatin1(kFields[choice].column);
    // The second pattern stays empty except in mode 3, the only one whose condition contains
    // :Texto2.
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
    try {
        QryClientes->setSqlLine(2, customerCondition(column));
        QryClientes->setParam(QStringLiteral("Texto"), Value::text(pattern));
        if (!second.isEmpty()) QryClientes->setParam(QStringLiteral("Texto2"), Value::text(second));
        QryClientes->open();
        // Padded to three digits: 7 shows as 007, and 1250 is shown in full.
        Panel2_->setText(
            QStringLiteral("%1").arg(QryClientes->recordCount(), 3, 10, QLatin1Char('0')));
    } catch (const DataError& e) {
        showError(e.fullText());
    }
}

// Overwrites the same condition line as the search, with no parameter in it. The list takes the
// customers whose Cod is above zero.
void TFPedido::BitBtn2Click() {
    try {
        QryClientes->setSqlLine(2, QStringLiteral("Where Cod > 0"));
        QryClientes->open();
    } catch (const DataError& e) {
        showError(e.fullText());
    }
}

// Carries the listed customer over to an order. With no search made or nothing found the value is
// null, and the order is left without a customer.
void TFPedido::Button6Click() {
    try {
        const Value customer = QryClientes->isActive() && !QryClientes->isEmpty()
                                   ? QryClientes->field(QStringLiteral("Cod")).value()
                                   : Value();
        // An order already being inserted is kept and only receives the customer; in other states
        // a new order is started first, so the customer of a stored order is not replaced.
        if (TbPedido->state() != Dataset::State::Insert) startNewOrder();
        TbPedido->field(QStringLiteral("CdCliente")).setValue(customer);
        // The switch to the order tab comes last, so a DataError leaves the user on the customer
        // list.
        PageControl1_->setCurrentIndex(0);
    } catch (const DataError& e) {
        showError(e.fullText());
    }
}

}  // namespace morven
