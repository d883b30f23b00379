#pragma once

#include <QPointer>

#include "child_screen.h"

class QToolButton;

namespace morven {

class DataSource;
class DBEdit;
class DBGrid;
class DBNavigator;
class Query;
class RecordEditor;
class ScreenRegistry;
class TTab;

// The customer register: every customer by name, edited in place (typing in
// a box starts the edit), with the customer list report. Customers are never
// deleted. Saving makes the customer known at once to the other screens,
// through the shared customer table.
class TFClientes : public ChildScreen {
    Q_OBJECT

  public:
    TFClientes(TTab& tab, ScreenRegistry* registry, QWidget* parent = nullptr);

    Query* QryClientes = nullptr;
    DataSource* dsQryClientes = nullptr;

  public slots:
    void dsQryClientesDataChange();
    void ButNovoClick();
    void ButCancelarClick();
    void ButSalvarClick();
    void ToolButton1Click();  // preview of the customer list
    void ToolButton2Click();  // Sair

  protected:
    void FormClose() override;

  private:
    void buildControls();
    QLayout* buildToolBar();
    // The customer's boxes, added to the Tab order.
    QWidget* buildForm(QList<QWidget*>& tabOrder);
    QLayout* buildList();
    void defineEditor();

    TTab& tab_;
    QPointer<ScreenRegistry> registry_;
    QToolButton* ButNovo_ = nullptr;
    QToolButton* ButCancelar_ = nullptr;
    QToolButton* ButSalvar_ = nullptr;
    QToolButton* ToolButton1_ = nullptr;
    DBEdit* name_ = nullptr;
    DBGrid* grid_ = nullptr;
    DBNavigator* navigator_ = nullptr;
    RecordEditor* editor_ = nullptr;
};

}  // namespace morven
