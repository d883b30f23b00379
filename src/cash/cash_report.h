#pragma once

#include <QString>
#include <QStringList>
#include <memory>

namespace morven {

class Dataset;
class Report;

// The texts of the summary line of a cash report, as the screen shows them
// ("Saldo Inicial: 100,00", "Créditos: 60,00", ...), and the lines under it
// (a closing's period and seal).
struct CashReportSummary {
    QString saldoInicial, creditos, debitos, saldoFinal;
    QStringList notes;
};

// The cash report: A4 landscape, the shop's page header with this title, the
// column titles "Data", "Doc", "Histórico", "Obs", "Forma Pagto", "Crédito",
// "Débito" (and "Saldo" when withBalance), one line per row of the cash rows
// in their order with the amounts right-aligned, the summary on one line and
// its notes a line each. Printed even with no row. rows needs the fields of
// table Caixa and the payment method's name Forma_Pagto; company is the
// company record.
std::unique_ptr<Report> cashReport(Dataset* rows, Dataset* company, bool withBalance,
                                   const CashReportSummary& summary,
                                   const QString& title = QStringLiteral("Caixa"));

}  // namespace morven
