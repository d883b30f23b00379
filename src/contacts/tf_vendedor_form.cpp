// The controls of the staff register and their places on the screen.

#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

#include "data_source.h"
#include "db_check_box.h"
#include "db_edit.h"
#include "db_grid.h"
#include "db_lookup_combo_box.h"
#include "db_navigator.h"
#include "form_builder.h"
#include "input_exits.h"
#include "screen_names.h"
#include "tab.h"
#include "tf_vendedor.h"
#include "tool_button.h"

namespace morven {

void TFVendedor::buildControls(ScreenRegistry* registry) {
    FormBuilder form(this, dsVendedor, registry);
    // Tool bar: new, cancel, save, separator, exit.
    ToolRow bar(this);
    ButNovo_ = bar.add("ButNovo", "Novo", ActionIcon::New, this, &TFVendedor::ButNovoClick);
    ButCancelar_ =
        bar.add("ButCancelar", "Cancelar", ActionIcon::Cancel, this, &TFVendedor::ButCancelarClick);
    ButSalvar_ =
        bar.add("ButSalvar", "Salvar", ActionIcon::Save, this, &TFVendedor::ButSalvarClick);
    auto* separator = new QFrame(this);
    separator->setFrameShape(QFrame::VLine);
    separator->setFrameShadow(QFrame::Sunken);
    bar.addWidget(separator);
    QToolButton* exit =
        bar.add("ButSair", "Sair", ActionIcon::Exit, this, &TFVendedor::ButSairClick);
    bar.addStretch();

    QList<QWidget*> order{ButNovo_, ButCancelar_, ButSalvar_, exit};
    QFormLayout* fields = buildFields(form, order);
    grid_ = form.listGrid("DBGrid1", dsVendedor, {{"Nome", "Nome", 240}});
    grid_->setMinimumWidth(260);
    order << grid_;
    QGroupBox* accounts = buildAccounts(form, order);

    navigator_ = new DBNavigator(this);
    navigator_->setObjectName(QStringLiteral("DBNavigator1"));
    navigator_->setVisibleButtons(DBNavigator::kMoveButtons);
    navigator_->setDataSource(dsVendedor);
    DBCheckBox* active = form.checkBox("DBCheckBox1", "Ativo", "Ativo");
    order << navigator_ << active;

    auto* body = new QHBoxLayout;
    body->addLayout(fields, 1);
    body->addWidget(grid_);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(navigator_);
    bottom->addSpacing(24);
    bottom->addWidget(active);
    bottom->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar.layout());
    layout->addLayout(body, 1);
    layout->addWidget(accounts);
    layout->addLayout(bottom);

    // Tab order as the screen lists its controls.
    for (int i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
}

// The "+" labels open the register of what their box lists.
PlusLabel* TFVendedor::plusLabel(FormBuilder& form, const QString& caption, const QString& screen) {
    QString name = QString(caption).remove(QLatin1Char(' ')).remove(QLatin1Char('+'));
    return form.plus(QStringLiteral("Label") + name, caption, screen);
}

// The staff member's name, address, documents and phones.
QFormLayout* TFVendedor::buildFields(FormBuilder& form, QList<QWidget*>& order) {
    auto edit = [&form](int number, const char* field, int width) {
        return form.edit(QStringLiteral("DBEdit%1").arg(number), field, width);
    };
    DBEdit* code = form.shownEdit("DBEdit1", "Cod", 70);
    DBEdit* shortName = edit(2, "NomePedido", 130);
    DBEdit* name = name_ = edit(3, "Nome", 0);
    DBEdit* address = edit(4, "Endereco", 0);
    DBLookupComboBox* district = form.lookup("DBLookupBairro", "CdBairro", tab_.dsBairro, 250);
    DBLookupComboBox* city = form.lookup("DBLookupCidade", "CdCidade", tab_.dsCidade, 250);
    DBEdit* cpf = edit(5, "CPF", 160);
    DBEdit* identity = edit(6, "Identidade", 160);
    DBEdit* phone = edit(7, "Fone", 160);
    DBEdit* mobile = edit(8, "Celular", 160);
    name->setMinimumWidth(300);

    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Cod"), code);
    fields->addRow(QStringLiteral("Nome p/ Pedido"), shortName);
    fields->addRow(QStringLiteral("Nome"), name);
    fields->addRow(QStringLiteral("Endereco"), address);
    fields->addRow(plusLabel(form, QStringLiteral("Bairro +"), screen::TFBairro), district);
    fields->addRow(plusLabel(form, QStringLiteral("Cidade +"), screen::TFCidade), city);
    fields->addRow(QStringLiteral("CPF"), cpf);
    fields->addRow(QStringLiteral("Identidade"), identity);
    fields->addRow(QStringLiteral("Fone"), phone);
    fields->addRow(QStringLiteral("Celular"), mobile);
    order << code << shortName << name << address << district << city << cpf << identity << phone
          << mobile;
    return fields;
}

// The three accounts under which the staff member's sales enter the cash book.
QGroupBox* TFVendedor::buildAccounts(FormBuilder& form, QList<QWidget*>& order) {
    auto* accounts = new QGroupBox(QStringLiteral("Dados para recebimento no caixa"), this);
    auto* accountFields = new QFormLayout(accounts);
    const std::array<DataSource*, 3> lists{new DataSource(QryConta1, this),
                                           new DataSource(QryConta2, this),
                                           new DataSource(QryConta3, this)};
    for (int level = 1; level <= 3; ++level) {
        QString field = QStringLiteral("Conta%1").arg(level);
        DBLookupComboBox* box = form.lookup(QStringLiteral("DBLookupConta%1").arg(level), field,
                                            lists[static_cast<size_t>(level - 1)], 250);
        box->setDropDownRows(15);
        onEnter(box, [this, level] { accountEnter(level); });
        onExit(box, [this, level] { accountExit(level); });
        accountBoxes_[static_cast<size_t>(level - 1)] = box;
        accountFields->addRow(
            plusLabel(form, QStringLiteral("Conta%1 +").arg(level), screen::TFContas), box);
        order << box;
    }
    connect(accountBox(1), &DBLookupComboBox::picked, this, &TFVendedor::DBLookupConta1Click);
    connect(accountBox(2), &DBLookupComboBox::picked, this, &TFVendedor::DBLookupConta2Click);
    connect(accountBox(3), &DBLookupComboBox::picked, this, &TFVendedor::DBLookupConta3Click);
    return accounts;
}

}  // namespace morven
