#pragma once

#include <QDateTime>
#include <QString>

#include "catalog.h"
#include "money.h"
#include "value.h"

namespace morven {

class Dataset;
struct FieldDef;

// A handle to one field of a dataset's current row.
class Field {
  public:
    Field(Dataset* dataset, int index) : dataset_(dataset), index_(index) {}

    Dataset* dataset() const { return dataset_; }
    int index() const { return index_; }
    const FieldDef& def() const;
    QString name() const;
    FieldType type() const;
    int size() const;

    Value value() const;
    // Its value when the row's edit began (Dataset::oldValue).
    Value oldValue() const;
    bool isNull() const { return value().isNull(); }
    QString asString() const;  // plain text; dates as dd/MM/yyyy[ HH:mm:ss], numbers unformatted
    std::int64_t asInteger() const;
    double asFloat() const;
    Money asMoney() const;
    QDateTime asDateTime() const;
    bool asBoolean() const;
    // Text as shown: the display format, pt-BR numbers and dates.
    QString displayText() const;

    void setValue(const Value& value);
    void clear() { setValue(Value()); }
    void setAsString(const QString& text);  // pt-BR numbers and dd/MM/yyyy dates accepted
    void setAsInteger(std::int64_t v) { setValue(Value::integer(v)); }
    void setAsFloat(double v) { setValue(Value::real(v)); }
    void setAsMoney(Money v) { setValue(Value::money(v)); }
    void setAsDateTime(const QDateTime& v) { setValue(Value::dateTime(v)); }
    void setAsBoolean(bool v) { setValue(Value::boolean(v)); }

  private:
    Dataset* dataset_ = nullptr;
    int index_;
};

// Converts a value to the text a field of this definition shows.
QString formatFieldValue(const FieldDef& def, const Value& value);
// Reads the text typed for a field of this type (pt-BR numbers, dd/MM/yyyy
// dates); throws DataError naming the field when it is not valid.
Value parseFieldText(const FieldDef& def, const QString& text);

}  // namespace morven
