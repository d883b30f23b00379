#pragma once

#include <QDate>
#include <QPointer>

#include "child_screen.h"
#include "day_panel.h"

class QLabel;
class QTimer;

namespace morven {

class PanelFigure;
class ScreenRegistry;
class TTab;

// "Painel do Dia": the shop's day at a glance, for the till and the office.
// Today's sales and the cash book's receipts by payment method, the cash
// book's balance, the orders waiting at the till, the bills due today and
// those late, and today's tasks. Each figure opens the screen behind it
// through the registry, whose gate decides whether the account may use it.
// Read again whenever one of its tables changes, here or on another
// workstation, and when the day turns. Changes nothing.
class TFPainelDia : public ChildScreen {
    Q_OBJECT

  public:
    TFPainelDia(TTab& tab, ScreenRegistry* registry, QWidget* parent = nullptr);

    // The figures as last read.
    const DayPanel& figures() const { return panel_; }

  public slots:
    void ToolButton1Click();  // Atualizar

  private:
    void buildControls();
    // A figure's card, opening the screen class when activated.
    PanelFigure* figure(const char* name, const char* title, const QString& screen);
    void readFigures();
    void showSales();
    void showCash();
    void showBills();
    void showTasks();

    TTab& tab_;
    QPointer<ScreenRegistry> registry_;
    DayPanel panel_;
    QLabel* day_ = nullptr;
    QTimer* dayTurn_ = nullptr;
    PanelFigure* sales_ = nullptr;
    PanelFigure* receipts_ = nullptr;
    PanelFigure* balance_ = nullptr;
    PanelFigure* till_ = nullptr;
    PanelFigure* billsDue_ = nullptr;
    PanelFigure* billsLate_ = nullptr;
    PanelFigure* tasks_ = nullptr;
};

}  // namespace morven
