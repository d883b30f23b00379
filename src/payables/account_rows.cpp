#include "account_rows.h"

#include <QGridLayout>

#include "db_lookup_combo_box.h"
#include "form_builder.h"
#include "screen_names.h"

namespace morven {

void placeAccountRows(FormBuilder& form, QGridLayout* grid, int firstRow,
                      const std::array<DBLookupComboBox*, 3>& boxes) {
    for (int n = 0; n < 3; ++n) {
        grid->addWidget(form.plus(QStringLiteral("Label%1").arg(16 + n),
                                  QStringLiteral("Conta %1 +").arg(n + 1), screen::TFContas),
                        firstRow + n, 0);
        grid->addWidget(boxes[static_cast<size_t>(n)], firstRow + n, 1, 1, 3);
    }
}

}  // namespace morven
