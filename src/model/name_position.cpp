#include "name_position.h"

#include "dataset.h"
#include "text_compare.h"

namespace morven {

bool positionAtOrAfter(Dataset& list, const QString& field, const QString& text) {
    // A row being edited is never posted by a search: the list stays.
    if (text.isEmpty() || list.state() != Dataset::State::Browse || list.isEmpty()) return false;
    const int index = list.field(field).index();
    const int rows = list.recordCount();
    int target = rows - 1;
    for (int row = 0; row < rows; ++row) {
        if (compareText(list.valueAt(row, index).toText(), text) >= 0) {
            target = row;
            break;
        }
    }
    list.setRecNo(target + 1);
    return true;
}

}  // namespace morven
