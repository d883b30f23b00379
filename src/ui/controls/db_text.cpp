#include "db_text.h"

#include "field.h"
#include "field_link.h"

namespace morven {

DBText::DBText(QWidget* parent) : QLabel(parent), link_(new FieldLink(this)) {
    link_->setReadOnly(true);
    connect(link_, &FieldLink::dataChanged, this, &DBText::load);
}

void DBText::setDataSource(DataSource* source) {
    link_->setDataSource(source);
}
DataSource* DBText::dataSource() const {
    return link_->dataSource();
}
void DBText::setDataField(const QString& field) {
    link_->setDataField(field);
}
QString DBText::dataField() const {
    return link_->dataField();
}

void DBText::load() {
    const FieldDef* def = link_->fieldDef();
    setText(def && link_->hasRow() ? formatFieldValue(*def, link_->value()) : QString());
}

}  // namespace morven
