#include "typed_changes.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QWidget>
#include <algorithm>

#include "data_error.h"
#include "data_source.h"
#include "db_grid.h"
#include "dialogs.h"
#include "field_link.h"

namespace morven {

namespace {

int masterDepth(const Dataset* dataset) {
    int depth = 0;
    for (const Dataset* m = dataset->master(); m; m = m->master()) ++depth;
    return depth;
}

}  // namespace

TypedChanges::TypedChanges(QWidget* screen) : QObject(screen), screen_(screen) {
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now && screen_->isAncestorOf(now)) watchControls();
    });
}

void TypedChanges::watchControls() {
    watched_.removeAll(QPointer<Dataset>());
    delegates_.removeAll(QPointer<QObject>());
    links_.clear();
    for (FieldLink* link : screen_->findChildren<FieldLink*>()) {
        links_ << link;
        if (Dataset* d = link->dataset()) watch(d);
    }
    for (DBGrid* grid : screen_->findChildren<DBGrid*>()) {
        DataSource* source = grid->dataSource();
        if (Dataset* d = source ? source->dataset() : nullptr) watch(d);
        QAbstractItemDelegate* delegate = grid->itemDelegate();
        if (!delegate || delegates_.contains(delegate)) continue;
        delegates_ << delegate;
        // The grid writes the cell first (its own connection comes first).
        QPointer<DBGrid> g(grid);
        connect(delegate, &QAbstractItemDelegate::commitData, this,
                [this, g] { cellCommitted(g); });
    }
}

void TypedChanges::watch(Dataset* dataset) {
    if (watched_.contains(dataset)) return;
    watched_ << dataset;
    connect(dataset, &Dataset::fieldChanged, this, [this, dataset] { fieldWritten(dataset); });
    connect(dataset, &Dataset::stateChanged, this, [this, dataset] {
        if (!dataset->isEditing()) typed_.remove(dataset);
    });
    connect(dataset, &QObject::destroyed, this, [this, dataset] { typed_.remove(dataset); });
}

bool TypedChanges::controlWriting() const {
    return std::any_of(links_.begin(), links_.end(),
                       [](const QPointer<FieldLink>& link) { return link && link->isWriting(); });
}

void TypedChanges::fieldWritten(Dataset* dataset) {
    if (dataset->isEditing() && controlWriting()) typed_.insert(dataset);
}

void TypedChanges::cellCommitted(QObject* grid) {
    auto* g = qobject_cast<DBGrid*>(grid);
    DataSource* source = g ? g->dataSource() : nullptr;
    Dataset* d = source ? source->dataset() : nullptr;
    if (d && d->isEditing() && d->isModified()) typed_.insert(d);
}

QList<Dataset*> TypedChanges::typedRows() const {
    QList<Dataset*> rows;
    for (const QPointer<Dataset>& d : watched_)
        if (d && d->isEditing() && typed_.contains(d.data())) rows << d.data();
    return rows;
}

bool TypedChanges::pending() const {
    return !typedRows().isEmpty();
}

void TypedChanges::drop() {
    QList<Dataset*> rows = typedRows();
    std::stable_sort(rows.begin(), rows.end(), [](const Dataset* a, const Dataset* b) {
        return masterDepth(a) > masterDepth(b);
    });
    for (Dataset* d : rows) {
        try {
            d->cancel();
        } catch (const DataError& e) {
            Dialogs::instance().error(screen_, e.fullText());
        }
    }
}

}  // namespace morven
