#include "cash_period_panel.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <utility>
#include <vector>

#include "cash_book_queries.h"
#include "count_panel.h"
#include "currency_edit.h"
#include "db_date_edit.h"
#include "db_edit.h"
#include "form_builder.h"

namespace morven {

CashPeriodPanel::CashPeriodPanel(QWidget* screen, CashBookQueries& q, ClosingDate closing) {
    FormBuilder period(screen, q.dsCaixaFech);
    FormBuilder sums(screen, q.dsCaixaSum);
    start = period.dateEdit("DBDateEdit2", "DataInicial");
    start->setReadOnly(true);
    std::vector<std::pair<const char*, QWidget*>> boxes{{"Data Inicial", start}};
    if (closing == ClosingDate::Shown) {
        closingDate = new DBDateEdit(screen);
        closingDate->setObjectName(QStringLiteral("DateEdit1"));
        boxes.emplace_back("Data Final", closingDate);
    }
    finalBalance = new CurrencyEdit(screen);
    finalBalance->setObjectName(QStringLiteral("CurrencyEdit1"));
    finalBalance->setDisplayFormat(QStringLiteral(",0.00;-,0.00"));
    finalBalance->setReadOnly(true);
    count = makeCountPanel(screen, 60);

    boxes.insert(boxes.end(), {{"Saldo Inicial", period.shownAmount("DBEdit5", "SaldoInicial")},
                               {"Creditos", sums.shownAmount("DBEdit6", "Expr1000")},
                               {"Debitos", sums.shownAmount("DBEdit7", "Expr1001")},
                               {"Saldo Final", finalBalance}});
    box = new QGroupBox(QStringLiteral("Período"), screen);
    auto* grid = new QGridLayout(box);
    int col = 0;
    for (const auto& [caption, control] : boxes) {
        grid->addWidget(period.label(caption), 0, col);
        control->setMinimumWidth(110);
        grid->addWidget(control, 1, col++);
    }
    grid->addWidget(period.label("Registros"), 0, col);
    grid->addWidget(count, 1, col);
}

}  // namespace morven
