#include "tf_painel_dia.h"

#include <QGridLayout>
#include <QLabel>
#include <QLocale>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "data_error.h"
#include "dates.h"
#include "dialogs.h"
#include "icon_cache.h"
#include "minimum_price.h"
#include "panel_figure.h"
#include "screen_names.h"
#include "screen_registry.h"
#include "tab.h"
#include "tool_button.h"

namespace morven {

namespace {

// The tasks of the day listed by name on their card; the others counted.
constexpr int kTasksListed = 5;

// "1 pedido", "3 pedidos".
QString countText(int count, const char* one, const char* many) {
    return QStringLiteral("%1 %2").arg(count).arg(QString::fromUtf8(count == 1 ? one : many));
}

QString billsMoney(const DayPanel::Bills& bills) {
    return moneyText(Money::fromDouble(bills.amount));
}

// "Dinheiro: R$ 150,00 (3)", one line per payment method.
QStringList methodLines(const std::vector<DayPanel::ByMethod>& lines) {
    QStringList texts;
    for (const DayPanel::ByMethod& line : lines)
        texts
            << QStringLiteral("%1: %2 (%3)").arg(line.name, moneyText(line.amount)).arg(line.count);
    return texts;
}

}  // namespace

TFPainelDia::TFPainelDia(TTab& tab, ScreenRegistry* registry, QWidget* parent)
    : ChildScreen(parent), tab_(tab), registry_(registry) {
    setObjectName(QStringLiteral("FPainelDia"));
    setWindowTitle(QStringLiteral("Painel do Dia"));
    setResizable(true);
    buildControls();
    readFigures();
    // Every figure follows what is stored, here or on another workstation.
    refreshOn(tab.notices(),
              {{{},
                {QStringLiteral("Pedido"), QStringLiteral("Caixa"), QStringLiteral("CaixaFech"),
                 QStringLiteral("Pagtos"), QStringLiteral("Tarefas"), QStringLiteral("FormaPagto")},
                [this] { readFigures(); }}});
    // After midnight the panel is the new day's.
    dayTurn_ = new QTimer(this);
    dayTurn_->setInterval(60 * 1000);
    connect(dayTurn_, &QTimer::timeout, this, [this] {
        if (panel_.day != Dates::today()) readFigures();
    });
    dayTurn_->start();
}

void TFPainelDia::buildControls() {
    using Caption = ToolRow::Caption;
    ToolRow bar(this);
    bar.add("ToolButton1", "Atualizar", ActionIcon::Refresh, this, &TFPainelDia::ToolButton1Click,
            Caption::Hint);
    bar.addSpacing(16);
    bar.add("ButSair", "Sair", ActionIcon::Exit, this, &TFPainelDia::closeScreen, Caption::Hint);
    bar.addStretch();
    day_ = new QLabel(this);
    day_->setObjectName(QStringLiteral("LabelDia"));
    day_->setStyleSheet(QStringLiteral("font-size: 13pt; font-weight: bold; color: #333;"));
    bar.addWidget(day_);

    sales_ = figure("PainelVendas", "Vendas de hoje", screen::TFPedidoConsulta);
    receipts_ = figure("PainelRecebimentos", "Recebimentos de hoje", screen::TFCaixaCons);
    balance_ = figure("PainelSaldo", "Saldo do caixa", screen::TFCaixa);
    till_ = figure("PainelAguardando", "Aguardando no caixa", screen::TFCaixaReceb);
    billsDue_ = figure("PainelContasHoje", "Contas que vencem hoje", screen::TFPagtoBaixa);
    billsLate_ = figure("PainelContasAtrasadas", "Contas atrasadas", screen::TFPagtoBaixa);
    tasks_ = figure("PainelTarefas", "Tarefas de hoje", screen::TFTarefas);

    auto* grid = new QGridLayout;
    grid->setSpacing(10);
    PanelFigure* const order[] = {sales_, receipts_, balance_, till_, billsDue_, billsLate_};
    for (int i = 0; i < 6; ++i) grid->addWidget(order[i], i / 4, i % 4);
    grid->addWidget(tasks_, 1, 2, 1, 2);
    for (int column = 0; column < 4; ++column) grid->setColumnStretch(column, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar.layout());
    layout->addLayout(grid, 1);
    resize(920, 420);
}

PanelFigure* TFPainelDia::figure(const char* name, const char* title, const QString& screen) {
    auto* card = new PanelFigure(name, title, this);
    const QString caption = registry_ ? registry_->caption(screen) : screen;
    card->setToolTip(QStringLiteral("Abre \"%1\"").arg(caption));
    connect(card, &PanelFigure::activated, this, [this, screen] {
        if (registry_) registry_->open(screen);
    });
    return card;
}

void TFPainelDia::ToolButton1Click() {
    readFigures();
}

void TFPainelDia::readFigures() {
    try {
        panel_ = readDayPanel(tab_.connection(), Dates::today());
    } catch (const DataError& e) {
        Dialogs::instance().error(this, e.fullText());
        return;
    }
    const QLocale brazil(QLocale::Portuguese, QLocale::Brazil);
    QString weekday = brazil.dayName(panel_.day.dayOfWeek());
    if (!weekday.isEmpty()) weekday[0] = weekday[0].toUpper();
    day_->setText(weekday + QStringLiteral(", ") + Dates::dateText(panel_.day));
    showSales();
    showCash();
    showBills();
    showTasks();
}

void TFPainelDia::showSales() {
    sales_->setFigure(
        moneyText(panel_.salesAmount()),
        QStringList{countText(panel_.salesCount(), "pedido concluído", "pedidos concluídos")} +
            methodLines(panel_.sales));
    receipts_->setFigure(moneyText(panel_.receiptsAmount()), methodLines(panel_.receipts));
}

void TFPainelDia::showCash() {
    balance_->setFigure(moneyText(panel_.cashBalance),
                        {QStringLiteral("Saldo final do movimento em aberto")},
                        panel_.cashBalance < Money());
    till_->setFigure(countText(panel_.tillOrders, "pedido", "pedidos"),
                     {moneyText(panel_.tillAmount) + QStringLiteral(" a receber")});
}

void TFPainelDia::showBills() {
    billsDue_->setFigure(billsMoney(panel_.billsDue),
                         {countText(panel_.billsDue.count, "parcela", "parcelas")});
    billsLate_->setFigure(billsMoney(panel_.billsLate),
                          {countText(panel_.billsLate.count, "parcela", "parcelas")},
                          panel_.billsLate.count > 0);
}

void TFPainelDia::showTasks() {
    QStringList lines;
    const int shown = std::min<int>(kTasksListed, static_cast<int>(panel_.tasks.size()));
    for (int i = 0; i < shown; ++i) {
        const DayPanel::Task& task = panel_.tasks[static_cast<std::size_t>(i)];
        lines << task.due.time().toString(QStringLiteral("HH:mm")) + QStringLiteral("  ") +
                     task.description;
    }
    const int more = static_cast<int>(panel_.tasks.size()) - shown;
    if (more > 0) lines << QStringLiteral("e mais %1").arg(more);
    if (panel_.lateTasks > 0)
        lines << countText(panel_.lateTasks, "pendente de outro dia", "pendentes de outros dias");
    tasks_->setFigure(countText(static_cast<int>(panel_.tasks.size()), "tarefa", "tarefas"), lines);
}

}  // namespace morven
