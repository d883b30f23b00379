#include "register_form.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include "db_edit.h"
#include "db_grid.h"
#include "db_navigator.h"
#include "form_builder.h"
#include "tool_button.h"

namespace morven {

RegisterForm::RegisterForm(DataSource* source, const Options& o, QWidget* parent)
    : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);

    auto* bar = new QHBoxLayout;
    const ActionIcon icons[] = {ActionIcon::New, ActionIcon::Cancel, ActionIcon::Save,
                                ActionIcon::Exit};
    for (int i = 0; i < 4; ++i) {
        QToolButton* b = makeToolButton(this, o.buttonNames.value(i), o.hints.value(i), icons[i]);
        buttons_ << b;
        if (i == 3) bar->addStretch();
        bar->addWidget(b);
    }
    layout->addLayout(bar);

    fields_ = new QFormLayout;
    FormBuilder form(this, source);
    if (o.codeBox) {
        code_ = form.shownEdit("DBEdit1", "Cod", 70);
        fields_->addRow(QStringLiteral("Código"), code_);
    }
    name_ = form.edit(o.nameBoxName, "Nome");
    if (o.nameLength > 0) name_->setMaxLength(o.nameLength);
    name_->setMinimumWidth(260);
    fields_->addRow(o.nameLabel, name_);
    layout->addLayout(fields_);

    grid_ = new DBGrid(this);
    grid_->setObjectName(QStringLiteral("DBGrid1"));
    grid_->setDataSource(source);
    for (int i = 0; i < o.gridFields.size(); ++i)
        grid_->addColumn(o.gridFields[i], o.gridTitles.value(i));
    grid_->makeList();
    grid_->setMinimumSize(340, 220);
    layout->addWidget(grid_, 1);

    if (o.navigator) {
        navigator_ = new DBNavigator(this);
        navigator_->setObjectName(QStringLiteral("DBNavigator1"));
        navigator_->setVisibleButtons(DBNavigator::kMoveButtons);
        navigator_->setDataSource(source);
        layout->addWidget(navigator_, 0, Qt::AlignLeft);
    }
}

void RegisterForm::addRow(const QString& label, QWidget* control) {
    fields_->addRow(label, control);
}

}  // namespace morven
