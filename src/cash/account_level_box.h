#pragma once

#include <QGroupBox>

namespace morven {

class DataSource;
class DBCheckBox;
class DBEdit;
class DBGrid;
class DBLookupComboBox;
class DBNavigator;

// One level of the chart of accounts as the account screen shows it: the
// name box, the "Ativo" check box, the type drop-down, the grid of the
// level's accounts (name and type) and its navigator without delete. The
// controls are named with the level's number (DBEdit1, DBGrid2, ...).
class AccountLevelBox : public QGroupBox {
    Q_OBJECT

  public:
    AccountLevelBox(int level, DataSource* accounts, DataSource* types, QWidget* parent = nullptr);

    int level() const { return level_; }
    DBEdit* nameBox() const { return name_; }
    DBCheckBox* activeBox() const { return active_; }
    DBLookupComboBox* typeBox() const { return type_; }
    DBGrid* grid() const { return grid_; }
    DBNavigator* navigator() const { return navigator_; }

  private:
    int level_;
    DBEdit* name_ = nullptr;
    DBCheckBox* active_ = nullptr;
    DBLookupComboBox* type_ = nullptr;
    DBGrid* grid_ = nullptr;
    DBNavigator* navigator_ = nullptr;
};

}  // namespace morven
