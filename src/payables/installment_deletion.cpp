#include "installment_deletion.h"

#include "data_error.h"
#include "dataset.h"
#include "dialogs.h"

namespace morven {

void deleteCurrentInstallment(QWidget* screen, Dataset& d) {
    if (!d.isActive() || d.isEmpty() || d.isEditing()) return;
    Dialogs& dialogs = Dialogs::instance();
    if (!dialogs.confirmOkCancel(screen, QStringLiteral("Excluir esta parcela?"))) return;
    try {
        d.remove();
    } catch (const DataError& e) {
        dialogs.error(screen, e.fullText());
    }
}

}  // namespace morven
