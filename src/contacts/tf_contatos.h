#pragma once

#include <QList>
#include <QPointer>

#include "child_screen.h"

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace morven {

class DataSource;
class DBEdit;
class DBGrid;
class DBLookupComboBox;
class DBNavigator;
class FormBuilder;
class Query;
class ScreenRegistry;
class StateBinder;
class Table;
class TTab;

// The contact book "Agenda de Contatos": the shop's outside contacts
// (suppliers, service providers), edited through the navigator, found by a
// general search over eight fields, by activity type or in a plain list, and
// printed as a contact list. It opens on the newest contact, the list in
// name order.
class TFContatos : public ChildScreen {
    Q_OBJECT

  public:
    TFContatos(TTab& tab, ScreenRegistry* registry, QWidget* parent = nullptr);

    Table* TbContatos = nullptr;
    Query* QryBairro = nullptr;
    Query* QryCidade = nullptr;
    Query* QryPesq = nullptr;
    Query* QryPesqAtiv = nullptr;
    DataSource* dsContatos = nullptr;

  public slots:
    void dsContatosDataChange();
    void DBLookupPesqEnter();
    void DBLookupPesqExit();
    void BitBtn1Click();  // Pesquisa of the general search
    void BitBtn2Click();  // Cadastro of the general search
    void Button1Click();  // Cadastro of the search by activity
    void Button2Click();  // Cadastro of the list
    void DBLookupComboBox2Click();
    void Label16Click();      // Atividade +
    void ToolButton2Click();  // Relatório
    void ToolButton3Click();  // Sair

  protected:
    void FormClose() override;

  private:
    void defineDatasets();
    QWidget* buildRecordTab();
    int addIdentityRows(QGridLayout* g, FormBuilder& form, QWidget* page, QList<QWidget*>& order);
    int addAddressRows(QGridLayout* g, FormBuilder& form, QWidget* page, int row,
                       QList<QWidget*>& order);
    int addReachRows(QGridLayout* g, FormBuilder& form, QWidget* page, int row,
                     QList<QWidget*>& order);
    QWidget* buildSearchTab();
    QWidget* buildActivityTab();
    QWidget* buildListTab();
    DBGrid* resultGrid(QWidget* parent, const char* name, Query* results);
    void showRecordOf(Query* results);
    void updateCounters();
    void updateResultCounters();

    TTab& tab_;
    QPointer<ScreenRegistry> registry_;
    QTabWidget* PageControl1_ = nullptr;
    DBNavigator* navigator_ = nullptr;
    DBLookupComboBox* DBLookupPesq_ = nullptr;
    DBEdit* EditNome_ = nullptr;
    QLabel* Label16_ = nullptr;
    QLineEdit* recordCounter_ = nullptr;
    QComboBox* ComboBox1_ = nullptr;
    QLineEdit* Edit1_ = nullptr;
    QRadioButton* modes_[4] = {};
    QLineEdit* searchCounter_ = nullptr;
    DBLookupComboBox* DBLookupComboBox2_ = nullptr;
    QLineEdit* activityCounter_ = nullptr;
    DBGrid* listGrid_ = nullptr;
    QLineEdit* listCounter_ = nullptr;
    StateBinder* state_ = nullptr;
};

}  // namespace morven
