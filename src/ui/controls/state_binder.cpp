#include "state_binder.h"

#include <QAction>
#include <QWidget>

namespace morven {

StateBinder::StateBinder(DataSource* source, const QList<QObject*>& whileBrowsing,
                         const QList<QObject*>& whileEditing, QObject* parent)
    : QObject(parent ? parent : source), source_(source) {
    for (QObject* o : whileBrowsing) browsing_ << o;
    for (QObject* o : whileEditing) editing_ << o;
    if (source) {
        connect(source, &DataSource::stateChanged, this, &StateBinder::update);
        connect(source, &DataSource::dataChanged, this, [this](int field) {
            if (field < 0) update();
        });
    }
    update();
}

void StateBinder::addWhileBrowsing(QObject* item) {
    browsing_ << item;
    update();
}

void StateBinder::addWhileEditing(QObject* item) {
    editing_ << item;
    update();
}

void StateBinder::setEnabled(QObject* item, bool on) {
    if (auto* w = qobject_cast<QWidget*>(item))
        w->setEnabled(on);
    else if (auto* a = qobject_cast<QAction*>(item))
        a->setEnabled(on);
}

void StateBinder::update() {
    Dataset::State state = source_ ? source_->state() : Dataset::State::Inactive;
    bool browsing = state == Dataset::State::Browse;
    bool editing = state == Dataset::State::Edit || state == Dataset::State::Insert;
    for (const auto& item : browsing_)
        if (item) setEnabled(item, browsing);
    for (const auto& item : editing_)
        if (item) setEnabled(item, editing);
    emit updated();
}

}  // namespace morven
