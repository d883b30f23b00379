#pragma once

#include <QDate>

#include "child_screen.h"
#include "sales_period.h"

class QGridLayout;
class QLabel;
class QPushButton;
class QTabWidget;

namespace morven {

class CurrencyEdit;
class DataSource;
class Query;
class SalesChartsPage;
class TTab;

// The sales summary "Resumo Vendas": the orders of a period with their
// totals and discounts, the items sold with their profit, the four sums and
// the net value (profit less discounts). F12 shows the hidden "Lucros",
// which recomputes the stored profit of the listed items from the products'
// current purchase cost. The "Gráficos" tab charts the period's sales. Once
// consulted, the lists, sums and charts follow what is stored.
class TFResumoVendas : public ChildScreen {
    Q_OBJECT

  public:
    explicit TFResumoVendas(TTab& tab, QWidget* parent = nullptr);

    Query* QryPedido = nullptr;
    Query* TbPedidoItens = nullptr;
    Query* QryTotal = nullptr;
    Query* QrySumPedItem = nullptr;
    Query* QryProdutos = nullptr;

  public slots:
    void ComboBox1Click();
    void Button1Click();  // Consultar
    void Button2Click();  // Ver Itens
    void Button3Click();  // Lucros
    void PageControl1Change(int index);

  protected:
    bool previewKey(QKeyEvent* event) override;
    void FormClose() override;

  private:
    void defineDatasets();
    void buildControls();
    QGridLayout* buildPeriodRow();
    QGridLayout* buildSums();
    QWidget* buildSummaryTab();
    // The net value and how much of the consulted period's items was sold
    // below the minimum price.
    void showNetAndBelowMinimum();
    void followCharts();
    // Draws the charts of the period of the boxes when their tab is shown:
    // again when asked to, otherwise only for a period they do not show.
    void refreshCharts(bool again);

    TTab& tab_;
    PeriodBoxes period_;
    QPushButton* Button3_ = nullptr;
    CurrencyEdit* CurrencyEdit1_ = nullptr;
    QLabel* LabelAbaixoMinimo_ = nullptr;
    bool minimumWarning_ = true;  // [Vendas] AvisoPrecoMinimo
    QDate first_, last_;          // the period consulted
    QTabWidget* PageControl1_ = nullptr;
    SalesChartsPage* Graficos_ = nullptr;
};

}  // namespace morven
