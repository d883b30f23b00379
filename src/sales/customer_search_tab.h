#pragma once

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace morven {

class TFPedido;

// Tab 4 "F5 - Clientes" of the order screen (TabSheet4): the customer search
// by one of six columns in one of four modes, the whole register, the
// customers found with their count, and "Pedido", a new order for the
// customer chosen.
class CustomerSearchTab : public QWidget {
    Q_OBJECT

  public:
    explicit CustomerSearchTab(TFPedido& screen);

  public slots:
    void BitBtn1Click();
    void BitBtn2Click();
    void Button6Click();

  private:
    QWidget* buildModes();
    QString customerCondition(const QString& column) const;

    TFPedido& screen_;
    QComboBox* ComboBox1_ = nullptr;
    QLineEdit* Edit4_ = nullptr;
    QRadioButton* modes_[4] = {};
    QLabel* Panel2_ = nullptr;
};

}  // namespace morven
