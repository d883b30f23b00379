#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>

class QWidget;

namespace morven {

class Dataset;
class FieldLink;

// What a screen knows of the changes the user typed into its rows and has
// not stored yet: a row shown by one of its data-aware controls or grids that
// is being inserted or edited, with a field written by one of the screen's
// controls (a box typed into, an entry picked, a box checked, a grid cell
// edited). Values the screen's own code writes (a new row's defaults, a
// code looked up) are no typing: a new row nothing was typed into is no
// change. The controls are found again whenever the focus enters the
// screen, so that controls added later are watched too.
class TypedChanges : public QObject {
    Q_OBJECT

  public:
    explicit TypedChanges(QWidget* screen);

    // Finds the rows the screen's controls show and watches the new ones.
    void watchControls();
    // True while a watched row holds typed changes.
    bool pending() const;
    // Drops the pending edits that hold typed changes (details before their
    // master).
    void drop();

  private:
    void watch(Dataset* dataset);
    void fieldWritten(Dataset* dataset);
    void cellCommitted(QObject* grid);
    bool controlWriting() const;
    QList<Dataset*> typedRows() const;

    QWidget* screen_;
    QList<QPointer<Dataset>> watched_;
    QList<QPointer<FieldLink>> links_;
    QList<QPointer<QObject>> delegates_;
    QSet<const Dataset*> typed_;
};

}  // namespace morven
