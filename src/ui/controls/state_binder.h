#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

#include "data_source.h"

namespace morven {

// The rule every screen follows for its buttons and controls: some are
// enabled only while the edited dataset is browsing (New, Delete, Print, the
// navigator, the grid, the search boxes), others only while a row is being
// edited or inserted (Save, Cancel). Widgets and actions are kept in step on
// every change of state or of record, and once at once. A dataset that is
// closed is reopened within the same event by most handlers (a new filter or
// order): its controls are disabled when it is still closed once the event
// is handled, so that a reopen never takes the focus from a box.
class StateBinder : public QObject {
    Q_OBJECT

  public:
    StateBinder(DataSource* source, const QList<QObject*>& whileBrowsing,
                const QList<QObject*>& whileEditing, QObject* parent = nullptr);

    void addWhileBrowsing(QObject* item);
    void addWhileEditing(QObject* item);
    // Applies the rule now.
    void update();

  signals:
    // After the rule was applied (a screen adds its own steps here).
    void updated();

  private:
    // The dataset changed its state or its record.
    void follow();
    static void setEnabled(QObject* item, bool on);

    QPointer<DataSource> source_;
    QList<QPointer<QObject>> browsing_, editing_;
    bool closing_ = false;  // a closed dataset's controls are to be disabled
};

}  // namespace morven
