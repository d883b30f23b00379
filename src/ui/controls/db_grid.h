#pragma once

#include <QColor>
#include <QTableView>
#include <initializer_list>
#include <vector>

#include "grid_model.h"

namespace morven {

// A grid over a data source (a GridModel), one line per row. The selected
// line follows the dataset's cursor, and choosing a line (click or keys)
// moves the cursor there. Columns are added by field name; with none added
// every field is shown.
//
// Options: whole-line selection (setRowSelect), read-only or in-place editing
// (editing a cell auto-edits the row and writes through the field), an
// alternate line tint, and sorting by a column title: with setTitleSort(true)
// a click on a title sorts the dataset by that field, a second click on the
// same title sorts it descending. The grid deletes nothing by itself: the
// Delete and Ctrl+Delete keys are reported to the screen.
//
// A list (makeList) fits its columns to what they show whenever its rows are
// read: each column is as wide as the wider of its title and its cells over
// the first rows (a sample, whatever the size of the list), up to about sixty
// characters, and never narrower than the width the screen gave it. The room
// left in the grid's width goes to its name column: the one the screen gave
// the largest width (the widest one when none was given).
//
// Its context menu exports what it shows (the columns not hidden, in the
// order on screen, with their titles, and the rows in the dataset's order and
// filter) as a spreadsheet file, the name asked through the dialogs service.
// A column of a grid as a screen declares it, in a table of columns: the
// field, its title and width, and optionally its alignment and text colour
// (UTF-8 texts).
struct GridColumnSpec {
    const char* field;
    const char* title;
    int width = -1;
    Qt::Alignment alignment = {};
    QColor textColor = {};
};

class DBGrid : public QTableView {
    Q_OBJECT

  public:
    explicit DBGrid(QWidget* parent = nullptr);

    void setDataSource(DataSource* source);
    DataSource* dataSource() const { return model_->dataSource(); }
    GridModel* gridModel() const { return model_; }

    int addColumn(const QString& field, const QString& title = {}, int width = -1,
                  Qt::Alignment alignment = {});
    // The columns of the table, in order.
    void addColumns(std::initializer_list<GridColumnSpec> columns);
    void setColumnTextColor(int column, const QColor& color);
    void setColumnBackground(int column, const QColor& color);
    void clearColumns();

    void setRowSelect(bool on);
    bool rowSelect() const { return selectionBehavior() == QAbstractItemView::SelectRows; }
    void setReadOnly(bool on);
    bool isReadOnly() const { return model_->isReadOnly(); }
    void setAutoEdit(bool on) { model_->setAutoEdit(on); }
    // An invalid colour turns the alternate tint off.
    void setAlternateRowColor(const QColor& color);
    void setTitleSort(bool on) { titleSort_ = on; }
    // A list to look at rows: read-only, whole rows selected, the columns
    // fitted to what they show and the name column taking the room left.
    void makeList();
    // Whether the columns are fitted to what they show (on for lists).
    void setFitColumns(bool on);
    bool fitColumns() const { return fitColumns_; }
    // The column that takes the room left (-1 while none is shown).
    int nameColumn() const { return nameColumn_; }
    bool titleSort() const { return titleSort_; }

  public slots:
    void exportToSpreadsheet();

  signals:
    void deletePressed();
    void ctrlDeletePressed();
    void rowDoubleClicked(int row);
    void titleClicked(const QString& field);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void followDataset(int row);
    void applyWidths();
    int fittedWidth(int column, int sampleRows, int widest) const;
    void chooseNameColumn();
    void giveRoomToNameColumn();
    void onTitleClicked(int section);
    void updateSortIndicator();
    QList<int> columnsOnScreen() const;
    QString suggestedFileName() const;

    GridModel* model_ = nullptr;
    bool titleSort_ = false;
    bool following_ = false;
    bool fitColumns_ = false;
    std::vector<int> fitted_;  // per column; 0 for a hidden one
    int nameColumn_ = -1;
};

}  // namespace morven
