#include "tf_vendedor.h"

#include <QToolButton>

#include "data_error.h"
#include "data_source.h"
#include "db_edit.h"
#include "db_grid.h"
#include "db_lookup_combo_box.h"
#include "db_navigator.h"
#include "dialogs.h"
#include "query.h"
#include "record_editor.h"
#include "reload.h"
#include "tab.h"
#include "table.h"

namespace morven {

namespace {

Query* accountList(Connection* connection, int level, QObject* parent) {
    auto* q =
        new Query(connection,
                  {QStringLiteral("Select *"), QStringLiteral("From Conta%1").arg(level),
                   QStringLiteral("Where CdTipo in (1,2,3)"), QStringLiteral("Order by Nome")},
                  parent);
    q->setObjectName(QStringLiteral("QryConta%1").arg(level));
    return q;
}

}  // namespace

TFVendedor::TFVendedor(TTab& tab, ScreenRegistry* registry, QWidget* parent)
    : ChildScreen(parent), tab_(tab) {
    setObjectName(QStringLiteral("FVendedor"));
    setWindowTitle(QStringLiteral("Colaboadores"));

    Connection* connection = &tab.connection();
    TbVendedor = new Table(connection, QStringLiteral("Vendedor"), this);
    TbVendedor->setObjectName(QStringLiteral("TbVendedor"));
    dsVendedor = new DataSource(TbVendedor, this);
    QryConta1 = accountList(connection, 1, this);
    QryConta2 = accountList(connection, 2, this);
    QryConta3 = accountList(connection, 3, this);

    tab.TbBairro->open();
    tab.TbCidade->open();
    TbVendedor->open();
    QryConta1->open();
    QryConta2->open();
    QryConta3->open();

    buildControls(registry);
    editor_ = new RecordEditor(this, *connection, dsVendedor);
    editor_->bindButtons(ButNovo_, ButCancelar_, ButSalvar_);
    editor_->enableWhileBrowsing({grid_, navigator_});
    // No field gets a default: "Ativo" starts unticked.
    editor_->setFirstBox(name_);
    // The staff stored elsewhere, and the accounts of the three levels with
    // the condition their boxes have at the moment; a staff member being
    // typed does not hold back the account lists.
    refreshOn(tab.notices(), {{{TbVendedor}, {QStringLiteral("Vendedor")}},
                              {{QryConta1}, {QStringLiteral("Conta1")}},
                              {{QryConta2}, {QStringLiteral("Conta2")}},
                              {{QryConta3}, {QStringLiteral("Conta3")}}});
}

Query* TFVendedor::accountQuery(int level) const {
    return level == 1 ? QryConta1 : level == 2 ? QryConta2 : QryConta3;
}

void TFVendedor::dsVendedorDataChange() {
    editor_->updateState();
}

void TFVendedor::ButNovoClick() {
    editor_->startNew();
}

void TFVendedor::ButCancelarClick() {
    editor_->cancel();
}

void TFVendedor::ButSalvarClick() {
    // A required field left empty: the engine's text; the row stays in edit.
    editor_->save();
}

// ---- the account boxes --------------------------------------------------------

QString TFVendedor::parentCondition(int level) const {
    // Below level 1, only the children of the account chosen one level up.
    // With none chosen the box offers every account of the level, and a pick
    // is sent back to the level above (see the Click handlers).
    Value parent;
    if (TbVendedor->isActive() && (!TbVendedor->isEmpty() || TbVendedor->isEditing()))
        parent = TbVendedor->field(QStringLiteral("Conta%1").arg(level - 1)).value();
    if (parent.isNull() || parent.toInteger() == 0) return QStringLiteral("Where CdTipo in (1,2)");
    const char* column = level == 2 ? "CdConta1" : "CdConta2";
    return QStringLiteral("Where %1 = %2 and CdTipo in (1,2)")
        .arg(QLatin1String(column))
        .arg(parent.toInteger());
}

void TFVendedor::DBLookupConta1Enter() {
    setAccountCondition(1, QStringLiteral("Where CdTipo in (1,2)"));
}
void TFVendedor::DBLookupConta2Enter() {
    setAccountCondition(2, parentCondition(2));
}
void TFVendedor::DBLookupConta3Enter() {
    setAccountCondition(3, parentCondition(3));
}

void TFVendedor::setAccountCondition(int level, const QString& where) {
    Query* q = accountQuery(level);
    if (q->isActive() && q->sqlLine(kWhereLine) == where) return;
    try {
        q->setSqlLine(kWhereLine, where);
        q->open();
    } catch (const DataError& e) {
        Dialogs::instance().error(this, e.fullText());
    }
}

void TFVendedor::DBLookupConta1Click() {
    accountBox(2)->clear();
    accountBox(3)->clear();
}

void TFVendedor::DBLookupConta2Click() {
    Value parent = accountBox(1)->keyValue();
    if (parent.isNull() || parent.toInteger() == 0) {
        accountBox(2)->clear();
        Dialogs::instance().information(this, QStringLiteral("Escolha primeiro a Conta1."));
        accountBox(1)->setFocus();
    }
    accountBox(3)->clear();
}

void TFVendedor::DBLookupConta3Click() {
    Value parent = accountBox(2)->keyValue();
    if (parent.isNull() || parent.toInteger() == 0) {
        accountBox(3)->clear();
        Dialogs::instance().information(this, QStringLiteral("Escolha primeiro a Conta2."));
        accountBox(2)->setFocus();
    }
}

void TFVendedor::accountEnter(int level) {
    switch (level) {
        case 1:
            DBLookupConta1Enter();
            break;
        case 2:
            DBLookupConta2Enter();
            break;
        default:
            DBLookupConta3Enter();
    }
}

void TFVendedor::accountExit(int level) {
    switch (level) {
        case 1:
            DBLookupConta1Exit();
            break;
        case 2:
            DBLookupConta2Exit();
            break;
        default:
            DBLookupConta3Exit();
    }
}

// ---- closing ----------------------------------------------------------------

void TFVendedor::FormClose() {
    editor_->close();
    TbVendedor->close();
    for (Query* q : {QryConta1, QryConta2, QryConta3}) q->close();
    // The shared staff table is read again; its current row stays current.
    reloadOnSameRow(*tab_.TbVendedor);
}

}  // namespace morven
