#pragma once

#include <QPointer>
#include <initializer_list>
#include <optional>

#include "child_screen.h"
#include "tab.h"

class QButtonGroup;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace morven {

class DataSource;
class DBEdit;
class DBGrid;
class FormBuilder;
class Query;
class RecordEditor;
class ScreenRegistry;

// The stock screen: every value of the products, edited in place (stock
// after a count, prices outside a purchase, the stock check), with name and
// code searches, filters (low stock, checked, not checked), a choice of
// order, the stock value of the whole shop and the price list. A price or a
// stock changed by hand is written to the activity log with the save.
class TFEstoque : public ChildScreen {
    Q_OBJECT

  public:
    TFEstoque(TTab& tab, ScreenRegistry* registry, QWidget* parent = nullptr);

    Query* QryProdutos = nullptr;       // the list (product_search::lines)
    Query* QrychkProd = nullptr;        // the other products, for the duplicate code check
    Query* QryFornec = nullptr;         // suppliers
    Query* QrySumEstokTotal = nullptr;  // stock value of all products
    DataSource* dsProdutos = nullptr;
    DataSource* dsFornec = nullptr;
    // Name searches made since the list last showed every product.
    int searches() const { return searches_; }

  public slots:
    void ButNovoClick();
    void ButCancelarClick();
    void ButSalvarClick();
    void Edit2Enter();
    void Edit2Exit();
    void Edit3Enter();
    void Edit3Change();
    void DBGrid1Enter();
    void Button1Click();  // Listar
    void Button3Click();  // Começa com
    void Button2Click();  // Liberar
    void Button4Click();  // Estoq. Baixo
    void Button5Click();  // < o >
    void Button6Click();  // < - >
    void RadioGroup1Click();
    void DBCheckBox2Click();
    void LimparConferenciaEstoque1Click();
    void Button9Click();  // Vr. Ult.Cp
    void ToolButton1Click();

  protected:
    bool previewKey(QKeyEvent* event) override;
    void FormClose() override;

  private:
    void defineQueries();
    void buildControls();
    QHBoxLayout* buildToolBar();
    DBGrid* buildList(FormBuilder& form);
    QHBoxLayout* buildFoot();
    QWidget* buildProductBoxes();
    QWidget* buildSearches();
    void addCheckMenu(QWidget* panel, std::initializer_list<QPushButton*> filters);
    QGroupBox* buildOrderBox(QWidget* panel);
    void defineEditor();
    std::optional<QString> productWithSameCode();
    void setLowStockFlag();
    void filterBy(const QString& line);
    void updateCounter();
    void showStockValue();

    TTab& tab_;
    QPointer<ScreenRegistry> registry_;
    RecordEditor* editor_ = nullptr;
    QToolButton* ButNovo_ = nullptr;
    QToolButton* ButCancelar_ = nullptr;
    QToolButton* ButSalvar_ = nullptr;
    DBEdit* code_ = nullptr;
    QLineEdit* search_ = nullptr;      // Edit1, "Pesquisa"
    QLineEdit* codeSearch_ = nullptr;  // Edit2, "Codigo ?"
    QLineEdit* nameSearch_ = nullptr;  // Edit3, "Nome ?"
    QButtonGroup* order_ = nullptr;
    QPushButton* lastCost_ = nullptr;  // Button9, shown by F12
    DBGrid* grid_ = nullptr;
    QLabel* counter_ = nullptr;
    QLineEdit* stockValue_ = nullptr;
    QList<QWidget*> whileBrowsing_;
    int searches_ = 0;
};

}  // namespace morven
