#include "db_masked_date_time_edit.h"

namespace morven {

DBMaskedDateTimeEdit::DBMaskedDateTimeEdit(QWidget* parent) : MaskedMomentEdit(true, parent) {}

}  // namespace morven
