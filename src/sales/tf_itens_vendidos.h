#pragma once

#include <QDate>

#include <initializer_list>

#include "child_screen.h"
#include "db_grid.h"

class QCheckBox;
class QLabel;
class QLayout;
class QPushButton;
class QTabWidget;

namespace morven {

class CurrencyEdit;
class DataSource;
class Dataset;
class DBDateEdit;
class DBLookupComboBox;
class Query;
class TTab;

// The sales list "Lista de Vendas": for a period, the orders (optionally of
// one customer and one seller) with their items, the total bought by each
// customer, the total sold by each seller and the quantity sold of each
// product. The three summaries are held in memory, where their grids sort
// them by a click on a column title. It only reads.
class TFItensVendidos : public ChildScreen {
    Q_OBJECT

  public:
    explicit TFItensVendidos(TTab& tab, QWidget* parent = nullptr);

    Query* QrCliente = nullptr;
    Query* QrColaborador = nullptr;
    Query* QrPedidos = nullptr;
    Query* QrItensPed = nullptr;
    // The summaries, read into memory and sorted there.
    Query* FDPedCli = nullptr;
    Query* FDPedVend = nullptr;
    Query* FDMemTable1 = nullptr;

  public slots:
    void TabSheet1Show();
    void TabSheet2Show();
    void TabSheet3Show();
    void TabSheet4Show();
    void CheckBox1Click();
    void CheckBox2Click();
    void JvImgBtn1Click();  // Listar Pedidos
    void JvImgBtn2Click();  // Listar Clientes
    void JvImgBtn3Click();  // Listar Vendedor
    void JvImgBtn4Click();  // Listar Itens

  protected:
    bool previewKey(QKeyEvent* event) override;
    void FormClose() override;

  private:
    void defineDatasets();
    void defineOrderDatasets(Connection* c);
    void defineSummaries(Connection* c);
    void buildControls();
    // The period, the customer and seller chosen and the listing buttons.
    QLayout* buildChoices();
    DBLookupComboBox* chooser(const char* name, Query* list);
    QWidget* buildOrdersTab();
    // A summary's tab: its grid, sorted by a click on a column title, and
    // the box of its total when it has one.
    QWidget* summaryTab(const char* gridName, Dataset* summary,
                        std::initializer_list<GridColumnSpec> columns, const char* totalCaption,
                        const char* totalName, CurrencyEdit** total);
    void showListButton(int tab);
    // Algorithm of the period check; false (message shown) when it fails.
    bool periodChecked();
    QString customerAndSeller() const;
    void listSummary(Query* summary, const QString& condition, const QString& sort,
                     CurrencyEdit* total);
    void reloadItemsOfOrder();
    // The total of the orders listed.
    void showOrdersTotal();
    // How much of the items of the orders' listing (its period, customer and
    // seller) was sold below the minimum price.
    void showBelowMinimum();
    // The sum of a money field over the rows listed (0 when none).
    static void showSum(Dataset* rows, const char* field, CurrencyEdit* total);

    TTab& tab_;
    QDate first_, last_;
    DBDateEdit* JvDateIni_ = nullptr;
    DBDateEdit* JvDateFim_ = nullptr;
    QCheckBox* CheckBox1_ = nullptr;
    QCheckBox* CheckBox2_ = nullptr;
    DBLookupComboBox* DBLookupCliente1_ = nullptr;
    DBLookupComboBox* DBLookupColaborador1_ = nullptr;
    QPushButton* listButtons_[4] = {};
    QTabWidget* PageControl1_ = nullptr;
    CurrencyEdit* JvCalcEdit1_ = nullptr;
    QLabel* LabelAbaixoMinimo_ = nullptr;
    bool minimumWarning_ = true;  // [Vendas] AvisoPrecoMinimo
    QString listedCondition_;     // of the orders listed, for the minimum
    CurrencyEdit* JvCalcEdit2_ = nullptr;
    CurrencyEdit* JvCalcEdit3_ = nullptr;
};

}  // namespace morven
