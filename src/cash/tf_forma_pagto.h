#pragma once

#include "child_screen.h"

namespace morven {

class CurrencyEdit;
class DataSource;
class DBCheckBox;
class DBEdit;
class DBGrid;
class DBLookupComboBox;
class DBNavigator;
class Table;
class TTab;

// The payment methods, edited through the navigator, showing the methods of
// the type chosen in the "Lançamentos" list.
class TFFormaPagto : public ChildScreen {
    Q_OBJECT

  public:
    explicit TFFormaPagto(TTab& tab, QWidget* parent = nullptr);

    Table* TbFormaPagto = nullptr;
    Table* TbContaTipo = nullptr;
    DataSource* dsFormaPagto = nullptr;
    DataSource* dsContaTipo = nullptr;

  public slots:
    void DBLookupComboBox1Click();
    void TbFormaPagtoNewRecord();

  protected:
    void FormClose() override;

  private:
    void buildControls();
    void buildNavigator();

    TTab& tab_;
    DBLookupComboBox* types_ = nullptr;
    DBEdit* name_ = nullptr;
    CurrencyEdit* expense_ = nullptr;
    DBCheckBox* active_ = nullptr;
    DBGrid* grid_ = nullptr;
    DBNavigator* navigator_ = nullptr;
};

}  // namespace morven
