#pragma once

#include <QString>
#include <Qt>

#include "catalog.h"

namespace morven {

class Dataset;

// What a dataset knows of one of its fields.
struct FieldDef {
    enum class Kind { Data, Lookup, Calculated };

    QString name;
    FieldType type = FieldType::Text;
    Kind kind = Kind::Data;
    int size = 0;  // text length limit; 0 = none
    bool required = false;
    bool readOnly = false;
    QString originTable;  // table the column is read from (data fields)
    QString originColumn;
    int column = -1;  // index in the row storage (data fields)

    // Presentation.
    QString displayLabel;   // empty: the field name
    QString displayFormat;  // ",0.00", "0000", "dd/MM/yyyy", ...
    QString editMask;
    Qt::Alignment alignment = Qt::AlignLeft;

    // Lookup fields: key field of this dataset, list dataset, its key and result.
    QString lookupKeyField;
    Dataset* lookupDataset = nullptr;
    QString lookupListKey;
    QString lookupResultField;

    QString label() const { return displayLabel.isEmpty() ? name : displayLabel; }
};

}  // namespace morven
