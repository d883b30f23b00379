#pragma once

#include <QFlags>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>

class QToolButton;

namespace morven {

class DataSource;

// A row of small buttons that move through and edit the rows of a data
// source: first, prior, next, last, insert, delete, edit, post, cancel and
// refresh, each shown by choice, with Portuguese hints.
//
// Enabled by the dataset's state: moving, inserting, deleting, editing and
// refreshing while browsing (first and prior not on the first row, next and
// last not on the last one, delete and edit not on an empty dataset, the
// editing buttons not on a read-only dataset); post and cancel only while a
// row is being edited or inserted. Delete asks "Excluir o registro?" first.
// Before any action, beforeAction() lets the screen run its own code or stop
// it, and the focused box's typed text is checked (as when it is left).
// Refusals of the dataset are shown through the dialogs service.
class DBNavigator : public QWidget {
    Q_OBJECT

  public:
    enum Button {
        First = 0x001,
        Prior = 0x002,
        Next = 0x004,
        Last = 0x008,
        Insert = 0x010,
        Delete = 0x020,
        Edit = 0x040,
        Post = 0x080,
        Cancel = 0x100,
        Refresh = 0x200,
    };
    Q_ENUM(Button)
    Q_DECLARE_FLAGS(Buttons, Button)
    static constexpr Buttons kAllButtons = Buttons(0x3FF);
    static constexpr Buttons kMoveButtons = Buttons(First | Prior | Next | Last);

    explicit DBNavigator(QWidget* parent = nullptr);

    void setDataSource(DataSource* source);
    DataSource* dataSource() const { return source_; }

    void setVisibleButtons(Buttons buttons);
    Buttons visibleButtons() const { return visible_; }
    // Hints of the shown buttons, in order. A shorter list names the last
    // shown buttons, the others keep their hints: with first, prior, next,
    // last, insert, edit, post and cancel shown, {"Novo", "Edite", "Salvar",
    // "Cancelar"} names the four editing buttons.
    void setHints(const QStringList& hints);
    void setHint(Button button, const QString& hint);
    QString hint(Button button) const;
    // Object names "nbFirst", "nbPrior", ..., "nbRefresh".
    QToolButton* button(Button button) const;

    // Runs a button's action as a click does (if the button is enabled).
    void click(Button button);

  signals:
    // Before the action: set proceed to false to stop it.
    void beforeAction(morven::DBNavigator::Button button, bool& proceed);
    // After the action was carried out.
    void clicked(morven::DBNavigator::Button button);

  private:
    void updateButtons();
    void run(Button button);

    QPointer<DataSource> source_;
    QList<QMetaObject::Connection> links_;
    QList<QToolButton*> buttons_;  // in the order of Button
    Buttons visible_ = kAllButtons;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(DBNavigator::Buttons)

}  // namespace morven
