#pragma once

#include <QString>
#include <memory>

namespace morven {

class Dataset;
class Report;

// The texts of the summary line of a cash report, as the screen shows them
// ("Saldo Inicial: 100,00", "Créditos: 60,00", ...).
struct CashReportSummary {
    QString saldoInicial, creditos, debitos, saldoFinal;
};

// The cash report: A4 landscape, the shop's page header titled "Caixa", the
// column titles "Data", "Doc", "Histórico", "Obs", "Forma Pagto", "Crédito",
// "Débito" (and "Saldo" when withBalance), one line per row of the cash rows
// in their order with the amounts right-aligned, and the summary on one line.
// Printed even with no row. rows needs the fields of table Caixa and the
// payment method's name Forma_Pagto; company is the company record.
std::unique_ptr<Report> cashReport(Dataset* rows, Dataset* company, bool withBalance,
                                   const CashReportSummary& summary);

}  // namespace morven
