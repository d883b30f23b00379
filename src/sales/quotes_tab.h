#pragma once

#include <QWidget>

class QSpinBox;

namespace morven {

class TFPedido;

// Tab 3 "F4 - Orçamentos" of the order screen (TabSheet3): the open orders
// (quotes) with the current one's items, and "Remover Orçamento", which
// works in two clicks per visit of the tab: the first arms it (the hidden
// counter SpinEdit1), the next ones remove the current quote through the
// screen's command after the question.
class QuotesTab : public QWidget {
    Q_OBJECT

  public:
    explicit QuotesTab(TFPedido& screen);

  public slots:
    void Button9Click();
    void TabSheet3Hide();

  private:
    TFPedido& screen_;
    QSpinBox* SpinEdit1_ = nullptr;
};

}  // namespace morven
