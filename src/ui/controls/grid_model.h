#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QList>
#include <QPointer>
#include <vector>

#include "data_source.h"

class QWidget;

namespace morven {

// A column of a grid: a field by name, with its presentation.
struct GridColumn {
    QString field;
    QString title;                 // empty: the field's label
    int width = -1;                // pixels; -1: the grid's default
    Qt::Alignment alignment = {};  // empty: the field's alignment
    QColor textColor;              // invalid: the grid's
    QColor background;             // invalid: the grid's (and its alternate tint)
    bool readOnly = false;
};

// The rows of a data source's dataset as a table: one row per visible row of
// the dataset (a row being inserted included), one column per grid column,
// or per field of the dataset when no column was added. Cells are read on
// demand (Dataset::valueAt and the field's display format), so a dataset of
// any size costs only the rows on screen. The rows are reset when the
// dataset's rows change, and the current row is refreshed when a field of it
// changes.
//
// Editing a cell puts the row into edit (unless auto-edit is off) and writes
// the typed text through the field; a refusal is shown through the dialogs
// service and nothing is written.
class GridModel : public QAbstractTableModel {
    Q_OBJECT

  public:
    explicit GridModel(QObject* parent = nullptr);

    void setDataSource(DataSource* source);
    DataSource* dataSource() const { return source_; }
    Dataset* dataset() const;

    int addColumn(const GridColumn& column);
    void setColumnTextColor(int column, const QColor& color);
    void setColumnBackground(int column, const QColor& color);
    void setColumnReadOnly(int column, bool readOnly);
    void clearColumns();
    // The columns shown now (the added ones, or one per field).
    const std::vector<GridColumn>& columns() const { return shown_; }
    QString fieldAt(int column) const;
    int columnOfField(const QString& field) const;  // -1 when not shown
    // The field of a column and the stored value of a cell (a visible row,
    // 0-based); null when the column has no field.
    const FieldDef* fieldDefAt(int column) const;
    Value valueAt(int row, int column) const;

    void setReadOnly(bool on) { readOnly_ = on; }
    bool isReadOnly() const { return readOnly_; }
    void setAutoEdit(bool on) { autoEdit_ = on; }
    bool autoEdit() const { return autoEdit_; }
    // The widget that parents the messages of refused edits.
    void setMessageParent(QWidget* widget) { messageParent_ = widget; }

    // The dataset's current row; -1 when there is none.
    int currentRow() const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

  signals:
    // The dataset's cursor moved, or the rows were reset.
    void currentRowChanged(int row);

  private:
    void reset();
    void rebuildColumns();
    int visibleRows() const;
    void refreshCurrentRow();
    void checkRows();
    int fieldIndexAt(int column) const;
    bool editable(int column) const;

    QPointer<DataSource> source_;
    std::vector<GridColumn> added_;
    std::vector<GridColumn> shown_;
    std::vector<int> fieldIndexes_;
    int rows_ = 0;
    bool readOnly_ = false;
    bool autoEdit_ = true;
    QPointer<QWidget> messageParent_;
    QList<QMetaObject::Connection> links_;
};

}  // namespace morven
