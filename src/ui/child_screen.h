#pragma once

#include <QWidget>
#include <vector>

#include "change_refresh.h"

class QKeyEvent;
class QMdiSubWindow;

namespace morven {

class ChangeNotices;
class Dataset;
class ScreenKeys;
class ScreenRegistry;
class TypedChanges;

// A screen shown as a child window of the main window. It follows the
// keyboard rules of every screen (Esc closes, Enter moves on) and, when it
// closes, runs FormClose (its own datasets) and is freed, which empties its
// registry entry. Esc on a screen holding typed changes that are not stored
// (TypedChanges) first asks whether to drop them. Its lists show what is stored: each screen
// declares which of its datasets show which stored tables (refreshOn), and they are read again
// whenever one of those tables changes, on this workstation or another.
class ChildScreen : public QWidget {
    Q_OBJECT

  public:
    explicit ChildScreen(QWidget* parent = nullptr);
    ~ChildScreen() override;

    // Fixed size (single border, minimize box, no maximize) unless resizable.
    void setResizable(bool on) { resizable_ = on; }
    bool isResizable() const { return resizable_; }
    ScreenKeys& keys() const { return *keys_; }

    // The MDI frame hosting the screen, if any.
    QMdiSubWindow* subWindow() const;
    // Closes the screen (its frame when hosted).
    void closeScreen();
    // Esc: closes the screen. With typed changes it first asks
    // kDropChangesQuestion: Sim drops them and closes, Não leaves the screen
    // as it was.
    void escape();
    // True while a row of the screen is being inserted or edited with changes
    // typed into it.
    bool hasTypedChanges() const;
    // Cancels the edits that hold typed changes.
    void dropTypedChanges();
    // The stored tables the screen's lists show, and those lists (empty
    // before refreshOn).
    QStringList refreshedTables() const;
    QList<Dataset*> refreshedDatasets() const;
    // True while changes wait for an edit of the screen to end.
    bool refreshWaiting() const;

  signals:
    void closing();

  protected:
    // The screen's refresh table: for each row, its datasets (masters
    // first) are read again on their rows when one of its tables changes,
    // then its follow-up runs. A failure shows the engine's text. Once, in
    // the screen's constructor, after its datasets exist.
    void refreshOn(ChangeNotices& notices, std::vector<ChangeRefresh::Row> rows);
    // The screen's own keys, seen before its controls; true when handled.
    virtual bool previewKey(QKeyEvent*) { return false; }
    // The close handler: the screen's own datasets and shared refreshes.
    virtual void FormClose() {}
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    ScreenKeys* keys_ = nullptr;
    TypedChanges* typed_ = nullptr;
    ChangeRefresh* refresh_ = nullptr;
    bool resizable_ = false;
    bool closed_ = false;
};

// The question asked before typed changes are dropped.
extern const char* const kDropChangesQuestion;

// Whether the main window may close with the registry's screens open. When
// some of them hold typed changes, the first of them comes to the front and
// kDropChangesQuestion is asked once: Sim drops the typed changes of every
// screen and returns true; Não changes nothing and returns false.
bool mayCloseScreens(const ScreenRegistry& registry, QWidget* parent);

}  // namespace morven
