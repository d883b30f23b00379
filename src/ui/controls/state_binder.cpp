#include "state_binder.h"

#include <QAction>
#include <QTimer>
#include <QWidget>

namespace morven {

StateBinder::StateBinder(DataSource* source, const QList<QObject*>& whileBrowsing,
                         const QList<QObject*>& whileEditing, QObject* parent)
    : QObject(parent ? parent : source), source_(source) {
    for (QObject* o : whileBrowsing) browsing_ << o;
    for (QObject* o : whileEditing) editing_ << o;
    if (source) {
        connect(source, &DataSource::stateChanged, this, &StateBinder::follow);
        connect(source, &DataSource::dataChanged, this, [this](int field) {
            if (field < 0) follow();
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

void StateBinder::follow() {
    if (!source_ || source_->state() != Dataset::State::Inactive) {
        update();
        return;
    }
    // A list closed by a handler is mostly opened again at once (a new filter
    // or order): its controls are disabled only if it is still closed when
    // the handler is done. Disabling them in between would take the focus
    // from the box the user is typing into.
    if (closing_) return;
    closing_ = true;
    QTimer::singleShot(0, this, [this] {
        closing_ = false;
        update();
    });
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
