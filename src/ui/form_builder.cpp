#include "form_builder.h"

#include <QLabel>

#include "currency_edit.h"
#include "data_source.h"
#include "db_check_box.h"
#include "db_date_edit.h"
#include "db_edit.h"
#include "db_lookup_combo_box.h"
#include "db_text.h"
#include "plus_label.h"
#include "screen_registry.h"

namespace morven {

FormBuilder::FormBuilder(QWidget* screen, DataSource* source, ScreenRegistry* registry)
    : screen_(screen), source_(source), registry_(registry) {}

template <class T>
T* FormBuilder::bound(T* control, QAnyStringView name, QAnyStringView field, int width) {
    control->setObjectName(name.toString());
    control->setDataSource(source_);
    control->setDataField(field.toString());
    if (width > 0) control->setFixedWidth(width);
    return control;
}

DBEdit* FormBuilder::edit(QAnyStringView name, QAnyStringView field, int width) {
    return bound(new DBEdit(screen_), name, field, width);
}

DBEdit* FormBuilder::shownEdit(QAnyStringView name, QAnyStringView field, int width) {
    DBEdit* box = edit(name, field, width);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::ClickFocus);  // skipped by Tab
    return box;
}

DBEdit* FormBuilder::shownAmount(QAnyStringView name, QAnyStringView field, int width) {
    DBEdit* box = shownEdit(name, field, width);
    box->setAlignment(Qt::AlignRight);
    box->setFocusPolicy(Qt::NoFocus);
    return box;
}

DBText* FormBuilder::text(QAnyStringView name, QAnyStringView field) {
    auto* t = new DBText(screen_);
    t->setObjectName(name.toString());
    t->setDataSource(source_);
    t->setDataField(field.toString());
    return t;
}

DBLookupComboBox* FormBuilder::lookup(QAnyStringView name, QAnyStringView field, DataSource* list,
                                      int minimumWidth) {
    auto* box = new DBLookupComboBox(screen_);
    box->setListSource(list);
    box->setKeyField(QStringLiteral("Cod"));
    box->setListField(QStringLiteral("Nome"));
    if (minimumWidth > 0) box->setMinimumWidth(minimumWidth);
    return bound(box, name, field, 0);
}

DBCheckBox* FormBuilder::checkBox(QAnyStringView name, QAnyStringView field,
                                  QAnyStringView caption) {
    return bound(new DBCheckBox(caption.toString(), screen_), name, field, 0);
}

DBDateEdit* FormBuilder::dateEdit(QAnyStringView name, QAnyStringView field, int width) {
    return bound(new DBDateEdit(screen_), name, field, width);
}

CurrencyEdit* FormBuilder::currencyEdit(QAnyStringView name, QAnyStringView field, int width) {
    auto* box = bound(new CurrencyEdit(screen_), name, field, width);
    box->setDisplayFormat(QStringLiteral(",0.00"));
    return box;
}

DBGrid* FormBuilder::listGrid(QAnyStringView name, DataSource* rows,
                              std::initializer_list<GridColumnSpec> columns, QSize minimum) {
    auto* grid = new DBGrid(screen_);
    grid->setObjectName(name.toString());
    grid->setDataSource(rows);
    grid->addColumns(columns);
    grid->makeList();
    if (minimum.isValid()) grid->setMinimumSize(minimum);
    return grid;
}

QLabel* FormBuilder::label(QAnyStringView text) {
    return new QLabel(text.toString(), screen_);
}

PlusLabel* FormBuilder::plus(QAnyStringView name, QAnyStringView caption,
                             QAnyStringView screenClass) {
    auto* label = new PlusLabel(caption.toString(), registry_, screenClass.toString(), screen_);
    label->setObjectName(name.toString());
    return label;
}

}  // namespace morven
