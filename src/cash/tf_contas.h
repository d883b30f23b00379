#pragma once

#include <array>

#include "child_screen.h"

namespace morven {

class AccountLevelBox;
class DataSource;
class Table;
class TTab;

// The chart of accounts "Cadastro de Contas": the three levels side by side,
// level 1 at the left, each with its own table on the shared connection,
// name box, "Ativo" box, type drop-down, grid and navigator (no delete).
// Level 2 shows the children of the current level-1 account and level 3 those
// of the current level-2 account; a new account starts active, of type 1,
// under the current parent. Ctrl+Delete in a grid deletes its current account
// after an OK/Cancel confirmation. Enter is left to the focused control.
// Closing reopens the data module's account tables so that every other screen
// lists the accounts added or changed here.
class TFContas : public ChildScreen {
    Q_OBJECT

  public:
    explicit TFContas(TTab& tab, QWidget* parent = nullptr);

    Table* TbConta1 = nullptr;
    Table* TbConta2 = nullptr;
    Table* TbConta3 = nullptr;
    DataSource* dsConta1 = nullptr;
    DataSource* dsConta2 = nullptr;
    DataSource* dsConta3 = nullptr;

    AccountLevelBox* level(int number) const { return levels_[static_cast<size_t>(number - 1)]; }

  public slots:
    void TbConta1BeforeInsert() { beforeInsert(1); }
    void TbConta2BeforeInsert() { beforeInsert(2); }
    void TbConta3BeforeInsert() { beforeInsert(3); }
    void TbConta1AfterInsert() { afterInsert(1); }
    void TbConta2AfterInsert() { afterInsert(2); }
    void TbConta3AfterInsert() { afterInsert(3); }
    // Ctrl+Delete in a grid.
    void DBGrid1KeyDown() { deleteAccount(1); }
    void DBGrid2KeyDown() { deleteAccount(2); }
    void DBGrid3KeyDown() { deleteAccount(3); }

  protected:
    void FormClose() override;

  private:
    Table* table(int number) const;
    void beforeInsert(int number);
    void afterInsert(int number);
    void deleteAccount(int number);

    TTab& tab_;
    std::array<AccountLevelBox*, 3> levels_{};
};

}  // namespace morven
