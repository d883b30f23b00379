#include "shown_state.h"

#include <algorithm>

#include "catalog.h"

namespace morven {

namespace {

QString keyFieldOf(const Dataset& dataset) {
    const TableDef* table = Catalog::instance().table(dataset.tableName());
    const ColumnDef* key = table ? table->key() : nullptr;
    if (!key || !dataset.hasField(key->name)) return {};
    return key->name;
}

}  // namespace

ShownState::ShownState(Dataset& dataset)
    : dataset_(&dataset),
      active_(dataset.isActive()),
      state_(dataset.state()),
      version_(dataset.version()) {
    if (!active_) return;
    keyField_ = keyFieldOf(dataset);
    const bool onStoredRow = !dataset.isEmpty() && state_ != Dataset::State::Insert;
    if (onStoredRow && !keyField_.isEmpty()) key_ = dataset.field(keyField_).value();
    recNo_ = dataset.recNo();
    if (!dataset.isEditing()) return;
    for (int i = 0; i < dataset.fieldCount(); ++i) {
        const FieldDef& f = dataset.fieldDef(i);
        if (f.kind == FieldDef::Kind::Data && f.type != FieldType::AutoInc)
            typed_.emplace_back(i, dataset.value(i));
    }
}

bool ShownState::changed() const {
    return dataset_ && (dataset_->version() != version_ || dataset_->state() != state_ ||
                        dataset_->isActive() != active_);
}

void ShownState::dropPendingEdit() {
    if (dataset_ && dataset_->isEditing()) dataset_->cancel();
}

void ShownState::readAgain() {
    if (!dataset_) return;
    if (!active_) {
        dataset_->close();
        return;
    }
    // Rows posted in memory whose writes were undone go away with the reload.
    if (dataset_->isActive())
        dataset_->refresh();
    else
        dataset_->open();
    if (!key_.isNull() && dataset_->locate(keyField_, key_)) return;
    if (recNo_ > 0 && !dataset_->isEmpty())
        dataset_->setRecNo(std::min(recNo_, dataset_->recordCount()));
}

void ShownState::resumeEdit() {
    if (!dataset_ || !dataset_->isActive()) return;
    if (state_ == Dataset::State::Edit && !dataset_->isEmpty()) {
        dataset_->edit();
    } else if (state_ == Dataset::State::Insert) {
        // The new row takes its place again: before the row it stood before,
        // or at the end.
        if (recNo_ <= dataset_->recordCount())
            dataset_->insert();
        else
            dataset_->append();
    } else {
        return;
    }
    for (const auto& [field, value] : typed_) dataset_->setValue(field, value);
}

}  // namespace morven
