#pragma once

#include "child_screen.h"
#include "sales_period.h"

class QLayout;

namespace morven {

class DataSource;
class Query;
class TTab;

// The order query "Pedido Consulta": the received sales of a period with
// their items, the total of every order dated in the period (open,
// concluded or received), and the quote of the order chosen. It only reads.
class TFPedidoConsulta : public ChildScreen {
    Q_OBJECT

  public:
    explicit TFPedidoConsulta(TTab& tab, QWidget* parent = nullptr);

    Query* TbPedido = nullptr;
    Query* TbPedidoItens = nullptr;
    Query* QryTotal = nullptr;
    DataSource* dsPedido = nullptr;
    DataSource* dsPedidoItens = nullptr;
    DataSource* dsQryTotal = nullptr;

  public slots:
    void ComboBox1Click();
    void Button1Click();  // Consultar
    void Button2Click();  // Imprimir

  protected:
    void FormClose() override;

  private:
    void defineDatasets();
    void buildControls();
    QLayout* buildPeriodRow();
    void showItemsOfOrder();

    TTab& tab_;
    PeriodBoxes period_;
};

}  // namespace morven
