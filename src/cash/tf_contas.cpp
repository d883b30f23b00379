#include "tf_contas.h"

#include <QHBoxLayout>

#include "account_deletion.h"
#include "account_level_box.h"
#include "command_runner.h"
#include "data_error.h"
#include "data_source.h"
#include "db_edit.h"
#include "db_grid.h"
#include "dialogs.h"
#include "reload.h"
#include "screen_keys.h"
#include "tab.h"
#include "table.h"

namespace morven {

namespace {

const QString kCod = QStringLiteral("Cod");

Value currentKey(Table* table) {
    if (!table->isActive() || table->isEmpty() || table->state() == Dataset::State::Insert)
        return {};
    return table->field(kCod).value();
}

}  // namespace

TFContas::TFContas(TTab& tab, QWidget* parent) : ChildScreen(parent), tab_(tab) {
    setObjectName(QStringLiteral("FContas"));
    setWindowTitle(QStringLiteral("Cadastro de Contas"));
    keys().setEnterMovesFocus(false);

    Connection* connection = &tab.connection();
    TbConta1 = new Table(connection, QStringLiteral("Conta1"), this);
    TbConta2 = new Table(connection, QStringLiteral("Conta2"), this);
    TbConta3 = new Table(connection, QStringLiteral("Conta3"), this);
    TbConta2->setSort(QStringLiteral("CDConta1"));
    TbConta2->setMaster(TbConta1, kCod, QStringLiteral("CDConta1"));
    TbConta3->setSort(QStringLiteral("CdConta2"));
    TbConta3->setMaster(TbConta2, kCod, QStringLiteral("CdConta2"));
    dsConta1 = new DataSource(TbConta1, this);
    dsConta2 = new DataSource(TbConta2, this);
    dsConta3 = new DataSource(TbConta3, this);

    auto* layout = new QHBoxLayout(this);
    const std::array<DataSource*, 3> sources{dsConta1, dsConta2, dsConta3};
    for (int n = 1; n <= 3; ++n) {
        Table* t = table(n);
        t->setObjectName(QStringLiteral("TbConta%1").arg(n));
        t->addLookupField(QStringLiteral("Ti_po"), QStringLiteral("CdTipo"), tab.TbContaTipo, kCod,
                          QStringLiteral("Nome"), 10);
        t->beforeInsert = [this, n](Dataset&) { beforeInsert(n); };
        t->afterInsert = [this, n](Dataset&) { afterInsert(n); };
        auto* box =
            new AccountLevelBox(n, sources[static_cast<size_t>(n - 1)], tab.dsContaTipo, this);
        levels_[static_cast<size_t>(n - 1)] = box;
        layout->addWidget(box);
    }
    connect(level(1)->grid(), &DBGrid::ctrlDeletePressed, this, &TFContas::DBGrid1KeyDown);
    connect(level(2)->grid(), &DBGrid::ctrlDeletePressed, this, &TFContas::DBGrid2KeyDown);
    connect(level(3)->grid(), &DBGrid::ctrlDeletePressed, this, &TFContas::DBGrid3KeyDown);

    // The shared account types, then the screen's own tables, in this order.
    tab.TbContaTipo->open();
    TbConta1->open();
    TbConta2->open();
    TbConta3->open();
    // Accounts added, renamed or deleted at another workstation.
    refreshOn(tab.notices(), {{{TbConta1, TbConta2, TbConta3},
                               {QStringLiteral("Conta1"), QStringLiteral("Conta2"),
                                QStringLiteral("Conta3"), QStringLiteral("ContaTipo")}}});
}

Table* TFContas::table(int number) const {
    return number == 1 ? TbConta1 : number == 2 ? TbConta2 : TbConta3;
}

void TFContas::beforeInsert(int number) {
    // A new account of levels 2 and 3 belongs to the current account of the
    // level above, which must exist and be stored (an orphan would never be
    // listed again).
    if (number > 1 && currentKey(table(number - 1)).isNull())
        throw DataError(QStringLiteral("Para criar uma conta do nível %1, escolha antes uma conta "
                                       "do nível %2 já salva.")
                            .arg(number)
                            .arg(number - 1));
    level(number)->nameBox()->setFocus();
}

void TFContas::afterInsert(int number) {
    // The parent code comes from the master link.
    Table* t = table(number);
    t->field(QStringLiteral("Ativo")).setAsBoolean(true);
    t->field(QStringLiteral("CdTipo")).setAsInteger(1);
}

void TFContas::deleteAccount(int number) {
    Table* t = table(number);
    if (!t->isActive() || t->isEmpty()) return;
    Dialogs& dialogs = Dialogs::instance();
    for (int n = 1; n <= 3; ++n) {
        if (table(n)->isEditing()) {
            dialogs.information(this, QStringLiteral("Salve ou cancele a conta em edição antes "
                                                     "de excluir uma conta."));
            return;
        }
    }
    try {
        std::int64_t code = t->field(kCod).asInteger();
        QString name = t->field(QStringLiteral("Nome")).asString();
        // Refused before the question; the deletion checks again as it runs.
        QString refusal = accountDeletionRefusal(tab_.connection(), number, code, name);
        if (!refusal.isEmpty()) {
            dialogs.information(this, refusal);
            return;
        }
        if (!dialogs.confirmOkCancel(
                this, QStringLiteral("Tem certeza que deseja excluir a conta \"%1\"?").arg(name)))
            return;
        AccountDeletion deletion(tab_.connection(), *t, number);
        // Deleted: the level's list goes on from the next account.
        if (runCommand(this, deletion).done()) level(number)->grid()->setFocus();
    } catch (const DataError& e) {
        dialogs.error(this, e.fullText());
    }
}

void TFContas::FormClose() {
    for (Table* t : {TbConta3, TbConta2, TbConta1}) {
        if (t->isEditing()) t->cancel();
        t->close();
    }
    // The shared accounts are read again (opened when closed); the rows they
    // had chosen stay current.
    for (Dataset* shared : std::initializer_list<Dataset*>{tab_.TbContaTipo, tab_.TbConta1,
                                                           tab_.TbConta2, tab_.TbConta3})
        reloadOnSameRow(*shared);
}

}  // namespace morven
