#include "closing_report.h"

#include "cash_closing_summary.h"
#include "cash_report.h"
#include "closing_chain.h"
#include "report.h"
#include "tab.h"

namespace morven {

namespace {

CashReportSummary reportSummary(const CashClosingSummary& s, const ClosingSeal& seal) {
    QStringList notes{s.periodText(), s.rowsText()};
    const QStringList methods = s.methodLines();
    if (!methods.isEmpty()) {
        notes << QStringLiteral("Créditos por forma de pagamento:");
        for (const QString& line : methods) notes << QStringLiteral("    ") + line;
    }
    notes << sealCaption(seal);
    return {CashClosingSummary::moneyText("Saldo Inicial", s.openingBalance),
            CashClosingSummary::moneyText("Créditos", s.credits),
            CashClosingSummary::moneyText("Débitos", s.debits),
            CashClosingSummary::moneyText("Saldo Final", s.finalBalance), notes};
}

QString codeList(const std::vector<std::int64_t>& codes) {
    QStringList list;
    for (std::int64_t cod : codes) list << QString::number(cod);
    return list.isEmpty() ? QStringLiteral("0") : list.join(QLatin1Char(','));
}

}  // namespace

ClosingReport::ClosingReport(TTab& tab, const SealedClosing& closing)
    : rows_(&tab.connection(), {QStringLiteral("Select *"), QStringLiteral("From Caixa"),
                                QStringLiteral("Where Cod in (%1)").arg(codeList(closing.rows)),
                                QStringLiteral("Order by Data, Cod")}) {
    rows_.addLookupField(QStringLiteral("Forma_Pagto"), QStringLiteral("CdFormaPagto"),
                         tab.TbFormaPagto, QStringLiteral("Cod"), QStringLiteral("Nome"), 30);
    for (const char* money : {"Credito", "Debito", "Saldo"})
        rows_.setDisplayFormat(QString::fromLatin1(money), QStringLiteral(",0.00"));
    tab.TbFormaPagto->open();
    rows_.open();
    tab.TbMorven->open();
    report_ = cashReport(&rows_, tab.TbMorven, true,
                         reportSummary(closedCashSummary(tab.connection(), closing), closing.seal),
                         QStringLiteral("Fechamento de Caixa"));
}

ClosingReport::~ClosingReport() = default;

}  // namespace morven
