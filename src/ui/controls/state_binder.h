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
// every change of state or of record, and once at once.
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
    static void setEnabled(QObject* item, bool on);

    QPointer<DataSource> source_;
    QList<QPointer<QObject>> browsing_, editing_;
};

}  // namespace morven
