#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QWidget;

namespace morven {

class Connection;
class DataSource;
class Dataset;
class StateBinder;

// What New, Cancel and Save do on a screen that edits one row of a dataset at
// a time, and the state rule of its buttons:
// - New, and what starts work on another row (grid, navigator, printing), are
//   enabled only while the dataset is browsing; Cancel and Save only while a
//   row is edited or inserted.
// - New focuses the screen's first box and starts a new row (opening the
//   dataset when it is closed).
// - Cancel drops the pending edit or insert.
// - Save checks the typed text of the focused box, then runs one command: the
//   screen's checks (a refusal is shown in a message box and the focus goes to
//   the box at fault), the work before the post, the post; after the commit
//   the change notices go out (the screens' other lists of that table are
//   read again). A failure shows the engine's text and the row stays in edit or insert
//   with what was typed.
// - Closing the screen drops a pending edit.
class RecordEditor : public QObject {
    Q_OBJECT

  public:
    struct Refusal {
        QString text;  // never empty
        QWidget* focus = nullptr;
    };
    // Nothing when the row may be saved. Throws DataError.
    using Check = std::function<std::optional<Refusal>()>;
    enum class NewRow { Append, Insert };  // at the end, or at the current row
    enum class Focus { BeforeNewRow, AfterNewRow };

    RecordEditor(QWidget* screen, Connection& connection, DataSource* source);

    Dataset* dataset() const;

    // ---- the state rule ------------------------------------------------------
    // Any of the buttons may be null.
    void bindButtons(QObject* newButton, QObject* cancelButton, QObject* saveButton);
    void enableWhileBrowsing(const QList<QObject*>& items);
    void updateState();

    // ---- New -----------------------------------------------------------------
    void setFirstBox(QWidget* box, Focus when = Focus::BeforeNewRow);
    void setNewRow(NewRow where) { newRow_ = where; }

    // ---- Save ----------------------------------------------------------------
    // Checks run in order, inside the save's transaction.
    void addCheck(Check check) { checks_.push_back(std::move(check)); }
    // Work done after the checks, just before the row is posted.
    void setBeforePost(std::function<void()> work) { beforePost_ = std::move(work); }

  public slots:
    void startNew();
    void cancel();
    // True when the row was stored.
    bool save();
    void close();

  signals:
    // The row is stored; the reloads and notices are done.
    void saved();
    // The data layer or the engine refused the row; it stays in edit.
    void saveFailed();

  private:
    QWidget* screen_ = nullptr;
    Connection& connection_;
    QPointer<DataSource> source_;
    StateBinder* binder_ = nullptr;
    QPointer<QWidget> firstBox_;
    Focus focus_ = Focus::BeforeNewRow;
    NewRow newRow_ = NewRow::Append;
    std::vector<Check> checks_;
    std::function<void()> beforePost_;
};

}  // namespace morven
