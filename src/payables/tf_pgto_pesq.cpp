/*
 * Sets up the agenda without a picker; screenKey returns true with an empty column and leaves the
 * key untouched.
 */
#include "tf_pgto_pesq.h"

namespace morven {

TFPgtoPesq::TFPgtoPesq(TTab& tab, QWidget* parent) : PaymentAgenda(tab, parent) {
    setObjectName(QStringLiteral("FPgtoPesq"));
    setWindowTitle(QStringLiteral("Consulta Agenda de Pagamentos"));
    buildControls(nullptr, false);
}

bool TFPgtoPesq::screenKey(QString& column, qint64&) {
    column.clear();
    return true;
}

}  // namespace morven
