#include "account_level_box.h"

#include <QFormLayout>
#include <QVBoxLayout>

#include "db_check_box.h"
#include "db_edit.h"
#include "db_grid.h"
#include "db_lookup_combo_box.h"
#include "db_navigator.h"
#include "form_builder.h"

namespace morven {

namespace {

QString numbered(const char* base, int level) {
    return QString::fromLatin1(base) + QString::number(level);
}

}  // namespace

AccountLevelBox::AccountLevelBox(int level, DataSource* accounts, DataSource* types,
                                 QWidget* parent)
    : QGroupBox(QStringLiteral("Conta %1").arg(level), parent), level_(level) {
    setObjectName(numbered("GroupConta", level));

    FormBuilder form(this, accounts);
    name_ = form.edit(numbered("DBEdit", level), "Nome");
    active_ = form.checkBox(numbered("DBCheckBox", level), "Ativo", "Ativo");
    type_ = form.lookup(numbered("DBLookupComboBox", level), "CdTipo", types);

    // Name and type; wide enough for the usual account names in this font.
    grid_ = form.listGrid(numbered("DBGrid", level), accounts,
                          {{"Nome", "Nome", 200}, {"Ti_po", "Tipo", 70}}, QSize(300, 300));

    navigator_ = new DBNavigator(this);
    navigator_->setObjectName(numbered("DBNavigator", level));
    navigator_->setVisibleButtons(DBNavigator::kMoveButtons | DBNavigator::Insert |
                                  DBNavigator::Edit | DBNavigator::Post | DBNavigator::Cancel);
    navigator_->setHints({QStringLiteral("Primeiro"), QStringLiteral("Anterior"),
                          QStringLiteral("Próximo"), QStringLiteral("Último"),
                          QStringLiteral("Novo"), QStringLiteral("Edite"), QStringLiteral("Salvar"),
                          QStringLiteral("Cancelar")});
    navigator_->setDataSource(accounts);

    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Nome"), name_);
    fields->addRow(QStringLiteral("Tipo"), type_);
    fields->addRow(QString(), active_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(grid_, 1);
    layout->addWidget(navigator_, 0, Qt::AlignLeft);
}

}  // namespace morven
