#pragma once

#include <memory>

#include "query.h"

namespace morven {

class Report;
class TTab;
struct SealedClosing;

// The report of a cash closing: the shop's header and "Fechamento de Caixa",
// the rows its seal covers as they are stored now (with their running
// balances), their sums and balances, and under them the period, the count
// of rows, the credits by payment method and the seal. Holds what the report
// reads for as long as it is shown.
class ClosingReport {
  public:
    // Throws DataError.
    ClosingReport(TTab& tab, const SealedClosing& closing);
    ~ClosingReport();
    ClosingReport(const ClosingReport&) = delete;
    ClosingReport& operator=(const ClosingReport&) = delete;

    Report& report() const { return *report_; }

  private:
    Query rows_;
    std::unique_ptr<Report> report_;
};

}  // namespace morven
