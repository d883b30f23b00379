#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "column_store.h"
#include "connection.h"
#include "field.h"
#include "field_def.h"

namespace morven {

class DataError;
class FilterExpr;
struct OrderClause;

// A table or query read whole into memory (a snapshot) with a cursor, the
// edit states of a desktop database dataset, a filter, a sort order and a
// master/detail link worked out on the snapshot, lookup and calculated
// fields, and events. Edited rows are written back by key, with parameters,
// and only while they still hold what was read: when another copy of the
// program changed or removed a row meanwhile, post() and remove() write
// nothing, show the row as it is now stored and throw a DataError of kind
// Conflict.
class Dataset : public QObject {
    Q_OBJECT

  public:
    enum class State { Inactive, Browse, Edit, Insert };
    using Event = std::function<void(Dataset&)>;

    explicit Dataset(Connection* connection = nullptr, QObject* parent = nullptr);
    ~Dataset() override;

    void setConnection(Connection* connection) { connection_ = connection; }
    Connection* connection() const { return connection_; }

    // ---- definition ------------------------------------------------------
    // Sort fields, "Data, Cod" or "Nome DESC"; applied on the snapshot.
    void setSort(const QString& fields);
    QString sort() const { return sort_; }
    // Filter text such as "Concluido = True and Pago = False"; an empty text
    // shows every row. An unparseable text throws and changes nothing.
    void setFilter(const QString& text);
    QString filter() const { return filterText_; }
    // Shows only the rows whose detailFields equal the master's current
    // masterFields; new rows take the master's values.
    void setMaster(Dataset* master, const QString& masterFields, const QString& detailFields);
    Dataset* master() const { return master_; }
    // A detail table that holds only the rows of its master's current row,
    // read again at every move of the master, instead of the whole table:
    // for the items of an order or a purchase, where the table is large and
    // one row's items are few. Not for a dataset that is also a lookup list
    // (its other rows would not be found). For a Table; set before opening.
    void setMasterRowsOnly(bool on) { masterRowsOnly_ = on; }
    // Gives a result column a type the engine cannot tell (an expression).
    void setFieldType(const QString& field, FieldType type);
    void addLookupField(const QString& name, const QString& keyField, Dataset* list,
                        const QString& listKeyField, const QString& resultField, int size = 0);
    void addCalculatedField(const QString& name, FieldType type, int size = 0);
    // Presentation options kept across reopenings.
    void setDisplayFormat(const QString& field, const QString& format);
    void setDisplayLabel(const QString& field, const QString& label);
    void setEditMask(const QString& field, const QString& mask);
    void setFieldReadOnly(const QString& field, bool readOnly);
    void setFieldRequired(const QString& field, bool required);
    void setReadOnly(bool readOnly) { readOnly_ = readOnly; }
    bool isReadOnly() const { return readOnly_ || baseTable_.isEmpty(); }
    virtual QString tableName() const { return baseTable_; }

    // ---- opening ---------------------------------------------------------
    void open();   // does nothing when already open (the current row stays)
    void close();  // unsaved edits are discarded
    bool isActive() const { return state_ != State::Inactive; }
    void setActive(bool active) { active ? open() : close(); }
    // Reads the rows again; the cursor returns to the row with the same key
    // when it still exists.
    void refresh();
    State state() const { return state_; }
    bool isEditing() const { return state_ == State::Edit || state_ == State::Insert; }

    // ---- navigation ------------------------------------------------------
    void first();
    void last();
    void next();
    void prior();
    void moveBy(int distance);
    bool bof() const { return bof_; }
    bool eof() const { return eof_; }
    bool isEmpty() const { return rows_.empty(); }
    int recordCount() const;
    int recNo() const { return cur_ + 1; }  // 1-based; 0 when empty
    void setRecNo(int recNo);
    // Moves to the first visible row whose fields equal the values; false
    // (cursor unchanged) when there is none. Texts compare without regard to
    // case; partialKey matches texts that begin with the value.
    bool locate(const QString& fields, const std::vector<Value>& values, bool partialKey = false);
    bool locate(const QString& field, const Value& value, bool partialKey = false) {
        return locate(field, std::vector<Value>{value}, partialKey);
    }

    // ---- editing ---------------------------------------------------------
    void append();
    void insert();
    void edit();
    void post();
    void cancel();
    void remove();
    // Posts an edited row (used before moving and by data links).
    void checkBrowseMode();

    // ---- fields ----------------------------------------------------------
    int fieldCount() const { return static_cast<int>(fields_.size()); }
    const FieldDef& fieldDef(int index) const { return fields_[static_cast<size_t>(index)]; }
    int fieldIndex(const QString& name) const;  // -1 when absent (case-insensitive)
    Field field(const QString& name);           // throws when absent
    Field field(int index) { return Field(this, index); }
    QStringList fieldNames() const;
    bool hasField(const QString& name) const { return fieldIndex(name) >= 0; }

    Value value(int fieldIndex) const;                  // current row
    Value valueAt(int row, int fieldIndex) const;       // visible row, 0-based
    void setValue(int fieldIndex, const Value& value);  // in edit or insert state
    // What a data field of the row being edited held when its edit began (as
    // it was read; nothing for a new row); the value itself otherwise.
    Value oldValue(int fieldIndex) const;
    bool isModified() const { return modified_; }

    // Reads a field of a stored row regardless of filter and master link
    // (used by lookups); -1 when no row has the key.
    long findStorageRow(int fieldIndex, const Value& key) const;
    Value storageValue(std::size_t storageRow, int fieldIndex) const;

    // ---- events (one handler each, as a screen assigns them) ----------------
    Event beforeOpen, afterOpen, beforeClose, afterClose;
    Event beforeInsert, afterInsert, onNewRecord;
    Event beforeEdit, afterEdit, beforePost, afterPost, beforeCancel, afterCancel;
    Event beforeDelete, afterDelete, beforeScroll, afterScroll;
    // Runs when the database refuses a row being posted (a unique index, a
    // row changed elsewhere); it may throw an error in the screen's words
    // instead. The row stays as it was.
    std::function<void(Dataset&, const DataError&)> onPostError;
    // Calculated fields: set them for the row being read with setCalcValue.
    Event onCalcFields;
    void setCalcValue(const QString& field, const Value& value);

    // Runs inside the transaction of a row's write or removal, after
    // beforePost and the field checks, just before the row is written: a
    // check of what the write relies on (the row's order still open), which
    // another copy of the program may have changed. It throws DataError to
    // refuse (nothing is written, the row stays in edit); it never asks the
    // user anything.
    Event checkWrite;
    // Runs inside the same transaction just after a row is written (not
    // removed), the row still in edit with what was written (a new row's key
    // included) and what it held before (oldValue): what must be stored with
    // the row or not at all. It throws DataError to undo the write.
    Event afterWrite;

    std::size_t bytesHeld() const;
    std::uint64_t version() const { return version_; }
    // The connection's change epoch when the rows were last read.
    std::uint64_t loadedEpoch() const { return loadedEpoch_; }

  signals:
    void stateChanged();
    void recordChanged();          // scroll, post, cancel, reload of the current row
    void fieldChanged(int field);  // a field of the current row was set
    void rowsChanged();            // open, close, filter, sort, insert, delete

  protected:
    // The statement that reads the snapshot, in the shop's dialect, and its
    // parameters.
    virtual QString selectSql() const = 0;
    virtual Params selectParams() const { return {}; }
    // The link a table reading only its master's rows puts in its statement:
    // the detail fields and the master's current values (null: no row).
    bool readsMasterRowsOnly() const { return masterRowsOnly_ && master_; }
    const QStringList& detailLinkFields() const { return detailFields_; }
    const std::vector<Value>& masterLinkValues() const { return masterValues_; }

  private:
    friend class Field;
    friend class FilterExpr;
    static constexpr std::uint32_t kPendingRow = 0xFFFFFFFFu;

    // "A, B; C" as its field names.
    static QStringList splitFields(const QString& list);
    std::unique_ptr<Statement> prepareSelect(const QString& sql) const;
    void loadRows();
    // Whether the snapshot sorts itself instead of the engine (loadRows).
    bool snapshotOrders(const OrderClause& clause) const;
    // Puts the stored rows in the order of the sort text.
    void orderSnapshot(const QString& sortFields);
    void buildFields(Statement& st, const QString& sql);
    void rebuildRows();
    bool rowPasses(std::uint32_t storageRow) const;
    void sortRows();
    std::function<bool(std::uint32_t, std::uint32_t)> rowOrder(const QString& sortFields) const;
    void placeSorted(int row);
    void checkActive() const;
    void scrollTo(int row);
    void setState(State s);
    void afterMasterChanged();
    std::vector<Value> currentMasterValues() const;
    // Reads the rows of the master's new row; on failure the dataset stays
    // open without rows and the next move of the master reads again.
    void readMasterRows();
    // Shows the rows again (filter, link, sort) with the cursor on the first.
    void showFromFirstRow();
    Value dataValue(std::uint32_t storageRow, const FieldDef& f) const;
    Value lookupValue(const FieldDef& f, int row) const;
    Value calcValue(const FieldDef& f, int row) const;
    Value rawValue(int row, int fieldIndex) const;
    void validateRow();
    void writeRow();
    void deleteStoredRow(std::uint32_t storageRow);
    // Reads the current row again by its key, leaving edit state; a row no
    // longer stored leaves the view.
    void reloadRow(const Value& key);
    static DataError changedElsewhere();
    std::vector<Value> currentRowValues() const;
    std::uint32_t storageRowAt(int row) const { return rows_[static_cast<size_t>(row)]; }
    int findFieldOrThrow(const QString& name) const;

    Connection* connection_ = nullptr;
    State state_ = State::Inactive;
    bool readOnly_ = false;
    QString baseTable_;
    int keyField_ = -1;

    std::vector<FieldDef> fields_;
    std::vector<ColumnStore> columns_;
    std::vector<std::uint8_t> deleted_;
    std::vector<std::uint32_t> rows_;  // visible rows, storage indexes in display order
    int cur_ = -1;
    bool bof_ = true;
    bool eof_ = true;

    std::vector<Value> buffer_;    // working copy of the data fields of the edited row
    std::vector<Value> original_;  // saved copy
    bool modified_ = false;
    int insertRow_ = -1;

    QString sort_;
    QString filterText_;
    std::unique_ptr<FilterExpr> filter_;
    Dataset* master_ = nullptr;
    QStringList masterFields_, detailFields_;
    std::vector<Value> masterValues_;
    bool masterRowsOnly_ = false;
    QMetaObject::Connection masterLink_;
    QList<Dataset*> details_;  // datasets whose master this is

    std::map<QString, FieldType> typeOverrides_;
    std::vector<FieldDef> extraFields_;  // lookup and calculated definitions
    struct FieldOptions {
        std::optional<QString> displayFormat, displayLabel, editMask;
        std::optional<bool> readOnly, required;
    };
    std::map<QString, FieldOptions> fieldOptions_;  // presentation kept across openings

    // Calculated values of the row being read.
    mutable long calcRow_ = -2;
    mutable std::uint64_t calcVersion_ = 0;
    mutable std::vector<Value> calcValues_;
    mutable bool inCalc_ = false;
    mutable int calcTarget_ = -1;

    // Lookup index: key → storage row, rebuilt when the version changes.
    struct KeyIndex {
        std::uint64_t version = ~std::uint64_t(0);
        std::unordered_map<std::int64_t, std::uint32_t> rows;
    };
    mutable std::unordered_map<int, KeyIndex> keyIndex_;
    std::uint64_t version_ = 0;
    std::uint64_t loadedEpoch_ = 0;
};

}  // namespace morven
