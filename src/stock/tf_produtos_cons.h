#pragma once

#include "child_screen.h"

class QHBoxLayout;
class QLabel;
class QLineEdit;

namespace morven {

class DataSource;
class Query;
class TTab;

// The product query of the counter: find a product by code, by the start of
// its name (positioning) or by any part of its name (a filter), and see its
// manufacturer, unit, sale price and stock. Changes nothing.
class TFProdutosCons : public ChildScreen {
    Q_OBJECT

  public:
    explicit TFProdutosCons(TTab& tab, QWidget* parent = nullptr);

    Query* QryProdutos = nullptr;
    DataSource* dsProdutos = nullptr;
    // Name searches made since the list last showed every product.
    int searches() const { return searches_; }

  public slots:
    void Edit1Enter();
    void Edit1Exit();
    void Edit2Enter();
    void Edit2Change();
    void Button1Click();
    void Button2Click();

  protected:
    bool previewKey(QKeyEvent* event) override;
    void FormClose() override;

  private:
    void buildControls();
    QHBoxLayout* buildSearches();
    void updateCounter();

    QLineEdit* code_ = nullptr;
    QLineEdit* name_ = nullptr;
    QLineEdit* search_ = nullptr;
    QLabel* counter_ = nullptr;
    int searches_ = 0;
};

}  // namespace morven
