#include "reload.h"

#include "dataset.h"

namespace morven {

void reloadOnSameRow(Dataset& dataset) {
    if (dataset.isEditing()) dataset.cancel();
    if (dataset.isActive())
        dataset.refresh();
    else
        dataset.open();
}

}  // namespace morven
