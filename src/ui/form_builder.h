#pragma once

#include <QAnyStringView>
#include <QPointer>
#include <QSize>
#include <QWidget>
#include <initializer_list>

#include "db_grid.h"
#include "plus_label.h"

class QLabel;

namespace morven {

class CurrencyEdit;
class DataSource;
class DBCheckBox;
class DBDateEdit;
class DBEdit;
class DBLookupComboBox;
class DBText;
class ScreenRegistry;

// Makes the labels and data-aware controls of a screen's form: each control
// with its object name, bound to a field of the form's data link, with a
// fixed width when one is given (0 leaves it free); the "+" labels that open
// a register through the screen registry. The screen places them.
class FormBuilder {
  public:
    FormBuilder(QWidget* screen, DataSource* source, ScreenRegistry* registry = nullptr);

    DataSource* source() const { return source_; }
    void setSource(DataSource* source) { source_ = source; }

    DBEdit* edit(QAnyStringView name, QAnyStringView field, int width = 0);
    // A box that shows what the user does not type (a code given by the
    // database): read-only and left out of the Tab order.
    DBEdit* shownEdit(QAnyStringView name, QAnyStringView field, int width = 0);
    // A sum or a balance the user only reads: a shown box aligned right that
    // never takes the focus.
    DBEdit* shownAmount(QAnyStringView name, QAnyStringView field, int width = 0);
    // The field's text as a label (a name shown large on a screen).
    DBText* text(QAnyStringView name, QAnyStringView field);
    // A drop-down of the rows of a list (keyed by Cod, showing Nome) that
    // chooses the field's value.
    DBLookupComboBox* lookup(QAnyStringView name, QAnyStringView field, DataSource* list,
                             int minimumWidth = 0);
    DBCheckBox* checkBox(QAnyStringView name, QAnyStringView field, QAnyStringView caption);
    DBDateEdit* dateEdit(QAnyStringView name, QAnyStringView field, int width = 0);
    // A number box shown with the display format (",0.00").
    CurrencyEdit* currencyEdit(QAnyStringView name, QAnyStringView field, int width = 0);

    // A list of the rows of a data link (not necessarily the form's): a
    // read-only grid selecting whole rows, with the columns of the table
    // fitted to what they show (the widths given are their least) and the
    // name column taking the room left, at least this size.
    DBGrid* listGrid(QAnyStringView name, DataSource* rows,
                     std::initializer_list<GridColumnSpec> columns, QSize minimum = {});

    QLabel* label(QAnyStringView text);
    // A register's name followed by "+" ("Bairro +") that opens the register.
    PlusLabel* plus(QAnyStringView name, QAnyStringView caption, QAnyStringView screenClass);

  private:
    template <class T>
    T* bound(T* control, QAnyStringView name, QAnyStringView field, int width);

    QWidget* screen_ = nullptr;
    QPointer<DataSource> source_;
    QPointer<ScreenRegistry> registry_;
};

}  // namespace morven
