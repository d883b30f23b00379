#pragma once

#include <QIcon>
#include <QString>
#include <QStyle>
#include <optional>

class QAbstractButton;
class QAction;

namespace morven {

// What a button or menu entry does, for its icon: every command of the
// same kind shows the same picture on every screen, and no two kinds share
// one. The main window's entries are named by the screen or tool they open.
enum class ActionIcon {
    None,  // no icon
    // Editing a record.
    New,
    Edit,
    Save,
    Cancel,
    Delete,
    Refresh,
    // Moving through the rows.
    First,
    Prior,
    Next,
    Last,
    // Paper, searches and files.
    Print,
    Preview,
    Search,
    Export,
    Calculator,
    Exit,
    // The screens' own commands.
    NewOrder,
    NewPurchase,
    NewCredit,
    NewDebit,
    Conclude,
    ReturnOrder,
    ConfirmReceipt,
    ConfirmEntries,
    Verify,
    Payables,
    Restore,
    Repair,
    // The screens and tools of the main window.
    Customers,
    Staff,
    Products,
    Stock,
    Contacts,
    Tasks,
    Activities,
    ActivityLog,
    Queries,
    Reports,
    Sales,
    Purchases,
    Consignment,
    CashBook,
    Till,
    Accounts,
    DayPanel,
    Backup,
    BackupFolder,
    Users,
    Picture,
    Windows,
    Help,
    Credits,
    Count  // not an icon: the number of kinds
};

// The icon of a kind of command, made once and shared by every screen
// (otherwise each opening reads and draws the same pictures again): the
// program's own picture (:/icons/<file>.svg), never the desktop theme's, so
// that it is the same on every workstation. None gives a null icon.
QIcon actionIcon(ActionIcon which);
// The picture's file name without its folder and suffix ("novo"); empty for None.
QString actionIconFile(ActionIcon which);

// Gives the button or menu entry the icon of its kind of command and
// remembers the kind.
void setActionIcon(QAbstractButton* button, ActionIcon which);
void setActionIcon(QAction* action, ActionIcon which);
// The kind given by setActionIcon; nothing when none was.
std::optional<ActionIcon> actionIconOf(const QObject* buttonOrAction);

// The style's standard icon, as the widget's style draws it (for the small
// arrows inside controls, which follow the style).
QIcon standardIcon(QStyle::StandardPixmap which, const QWidget* widget);

}  // namespace morven
