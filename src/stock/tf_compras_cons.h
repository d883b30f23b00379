#pragma once

#include "child_screen.h"

namespace morven {

class DataSource;
class DBGrid;
class Query;
class Table;
class TTab;

// The purchase history: every purchase, open or posted to stock, by date,
// with the items of the selected one and its printout. Opens on the latest
// purchase. Changes nothing.
class TFComprasCons : public ChildScreen {
    Q_OBJECT

  public:
    explicit TFComprasCons(TTab& tab, QWidget* parent = nullptr);

    Table* TbCompras = nullptr;
    Table* TbComprasItens = nullptr;
    Query* QryProdutos = nullptr;
    DataSource* dsCompras = nullptr;
    DataSource* dsComprasItens = nullptr;

  public slots:
    void Button1Click();

  protected:
    void FormClose() override;

  private:
    void buildControls();

    TTab& tab_;
    DBGrid* purchases_ = nullptr;
    DBGrid* items_ = nullptr;
};

}  // namespace morven
