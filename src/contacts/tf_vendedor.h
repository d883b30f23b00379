#pragma once

#include <QList>
#include <array>

#include "child_screen.h"

class QFormLayout;
class QGroupBox;
class QToolButton;

namespace morven {

class DataSource;
class DBEdit;
class DBGrid;
class DBLookupComboBox;
class DBNavigator;
class FormBuilder;
class PlusLabel;
class Query;
class RecordEditor;
class ScreenRegistry;
class Table;
class TTab;

// The staff register "Colaboadores": name, short name printed on orders
// ("Nome p/ Pedido", 12 characters), address, documents, phones, and the
// three accounts under which the money of the staff member's sales enters the
// cash book. While an account box has the focus it offers only accounts of
// types 1 and 2 and, below level 1, only the children of the account chosen
// one level up; once left it lists every account again, so that any stored
// account can be shown. Choosing an account empties the levels below it.
// Closing reopens the data module's staff table for the other screens.
//
// Controls: DBEdit1 Cod, DBEdit2 NomePedido, DBEdit3 Nome, DBEdit4 Endereco,
// DBLookupBairro, DBLookupCidade, DBEdit5 CPF, DBEdit6 Identidade, DBEdit7
// Fone, DBEdit8 Celular, DBGrid1, DBLookupConta1..3, DBNavigator1,
// DBCheckBox1 Ativo; tool bar ButNovo, ButCancelar, ButSalvar, ButSair.
class TFVendedor : public ChildScreen {
    Q_OBJECT

  public:
    // The registry, when given, lets the "+" labels open their registers.
    explicit TFVendedor(TTab& tab, ScreenRegistry* registry = nullptr, QWidget* parent = nullptr);

    Table* TbVendedor = nullptr;
    DataSource* dsVendedor = nullptr;
    Query* QryConta1 = nullptr;
    Query* QryConta2 = nullptr;
    Query* QryConta3 = nullptr;
    // The account lists select their accounts in their third line.
    static constexpr int kWhereLine = 2;

  public slots:
    void dsVendedorDataChange();
    void ButNovoClick();
    void ButCancelarClick();
    void ButSalvarClick();
    void ButSairClick() { closeScreen(); }
    void DBLookupConta1Enter();
    void DBLookupConta2Enter();
    void DBLookupConta3Enter();
    void DBLookupConta1Exit() { showEveryAccount(1); }
    void DBLookupConta2Exit() { showEveryAccount(2); }
    void DBLookupConta3Exit() { showEveryAccount(3); }
    void DBLookupConta1Click();
    void DBLookupConta2Click();
    void DBLookupConta3Click();

  protected:
    void FormClose() override;

  private:
    void accountEnter(int level);
    void accountExit(int level);
    void buildControls(ScreenRegistry* registry);
    QFormLayout* buildFields(FormBuilder& form, QList<QWidget*>& order);
    QGroupBox* buildAccounts(FormBuilder& form, QList<QWidget*>& order);
    static PlusLabel* plusLabel(FormBuilder& form, const QString& caption, const QString& screen);
    Query* accountQuery(int level) const;
    DBLookupComboBox* accountBox(int level) const {
        return accountBoxes_[static_cast<size_t>(level - 1)];
    }
    void setAccountCondition(int level, const QString& where);
    void showEveryAccount(int level) {
        setAccountCondition(level, QStringLiteral("Where Cod > 0"));
    }
    QString parentCondition(int level) const;

    TTab& tab_;
    QToolButton* ButNovo_ = nullptr;
    QToolButton* ButCancelar_ = nullptr;
    QToolButton* ButSalvar_ = nullptr;
    DBEdit* name_ = nullptr;
    DBGrid* grid_ = nullptr;
    DBNavigator* navigator_ = nullptr;
    std::array<DBLookupComboBox*, 3> accountBoxes_{};
    RecordEditor* editor_ = nullptr;
};

}  // namespace morven
