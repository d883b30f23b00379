#pragma once

#include <QWidget>

class QLineEdit;
class QString;

namespace morven {

class CurrencyEdit;
class DBGrid;
class TFPedido;

// Tab 2 "F3 - Produtos" of the order screen (TabSheet2): the product search
// by code, by the nearest name and by a part of the name, the product list,
// the quantity and total of the item to include, and the current order's
// items. Its handlers work on the screen's product list; the item is
// stored through the screen's command.
class ProductPickingTab : public QWidget {
    Q_OBJECT

  public:
    explicit ProductPickingTab(TFPedido& screen);

  public slots:
    void Edit2Enter();
    void Edit2Exit();
    void Edit5Change();
    void Button1Click();
    void Button3Click();
    void Button2Click();
    void DBGrid2Enter();
    void DBGrid2DblClick();
    void CurrencyEdit1Change();
    void Button4Click();
    void TabSheet2Hide();

  private:
    QLayout* buildSearchRow();
    DBGrid* buildProductGrid();
    QLayout* buildEntryRow();
    // The product list's condition on the name (the typed text a parameter).
    void listProducts(const QString& pattern);

    TFPedido& screen_;
    QLineEdit* Edit2_ = nullptr;
    QLineEdit* Edit5_ = nullptr;
    QLineEdit* Edit1_ = nullptr;
    CurrencyEdit* CurrencyEdit1_ = nullptr;
    CurrencyEdit* CurrencyEdit2_ = nullptr;
};

}  // namespace morven
