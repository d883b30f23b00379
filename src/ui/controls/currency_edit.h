#pragma once

#include <optional>

#include "checked_line_edit.h"
#include "money.h"

namespace morven {

class DataSource;
class FieldLink;

// A number box (the calculator and currency boxes of the screens): shows its
// value with a display format (",0.00" unless set, or the field's own format)
// and, while it has the focus, as plain pt-BR text ("1234,56"). Accepts
// "1.234,56", "1234,56" and up to decimals() decimals.
//
// Bounds (setMinValue, setMaxValue): a value outside them is refused when the
// box is left, with a message, the focus staying here; nothing is written. So
// is a value beyond what an amount of money holds, bounds or not.
//
// Bound to a numeric field, every acceptable change is written at once
// (auto-edit as DBEdit); a null field shows empty and an emptied box writes
// null. Unbound, it holds a value; an emptied box reads 0.
class CurrencyEdit : public CheckedLineEdit {
    Q_OBJECT

  public:
    explicit CurrencyEdit(QWidget* parent = nullptr);

    void setDataSource(DataSource* source);
    DataSource* dataSource() const;
    void setDataField(const QString& field);
    QString dataField() const;
    void setAutoEdit(bool on);
    bool autoEdit() const;
    void setReadOnly(bool on);  // the control's own setting
    FieldLink* link() const { return link_; }

    void setDisplayFormat(const QString& format);
    QString displayFormat() const;
    void setDecimals(int decimals);
    int decimals() const { return decimals_; }
    void setMinValue(long double min) { min_ = min; }
    void setMaxValue(long double max) { max_ = max; }
    void clearBounds();
    std::optional<long double> minValue() const { return min_; }
    std::optional<long double> maxValue() const { return max_; }

    long double value() const { return value_.value_or(0); }
    Money money() const { return Money::fromDouble(value()); }
    bool isEmpty() const { return !value_.has_value(); }
    // Sets the value by code; bound, it is written while the row is being
    // edited, otherwise shown until the record changes.
    void setValue(long double value);
    void setMoney(Money value) { setValue(value.toLongDouble()); }
    void clearValue();

    QString inputError() const override { return error_; }

  signals:
    void valueChanged();  // a new acceptable value was typed or set

  protected:
    void focusInEvent(QFocusEvent* event) override;
    void inputAccepted() override;

  private:
    void load();
    void updateAccess();
    void display(std::optional<long double> value);
    void onEdited(const QString& text);
    bool assign(std::optional<long double> value);
    QString boundsError(long double value) const;

    FieldLink* link_ = nullptr;
    QString format_;
    int decimals_ = 2;
    std::optional<long double> min_, max_, value_;
    QString error_;
};

}  // namespace morven
