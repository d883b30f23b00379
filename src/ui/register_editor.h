#pragma once

#include <QStringList>
#include <functional>

class QWidget;

namespace morven {

class Connection;
class Query;
class RegisterForm;
class Table;

// What the New, Cancel and Save buttons of a small register do to its
// table: New focuses the name box and inserts a row; Save checks the typed
// text of the focused box and the duplicate name, then posts; refusals are
// shown and the row stays in edit.
class RegisterEditor {
  public:
    struct Check {
        QStringList lines;  // the check query; empty: no duplicate check
        QString message;    // shown for a duplicate
        bool excludeOwnRow = true;
    };

    RegisterEditor(QWidget* owner, Connection& connection, Table* table, RegisterForm* form,
                   const Check& check);

    void startNew();
    void cancel();
    // beforePost runs after the check, just before the row is posted.
    void save(const std::function<void()>& beforePost = {});
    // Closing: a pending edit is cancelled and the check query closed.
    void close();

  private:
    QWidget* owner_;
    Table* table_;
    RegisterForm* form_;
    Query* check_ = nullptr;
    Check rule_;
};

}  // namespace morven
