#pragma once

#include <QPointF>
#include <vector>

#include "band.h"
#include "page_ops.h"
#include "report_items.h"

namespace morven {

class Report;
class SubDetail;

// Lays a report out in pages: reads the rows once, prints the bands in their
// order and starts a new page when a band does not fit above the page footer.
class ReportLayout {
  public:
    explicit ReportLayout(Report& report);
    std::vector<PageOps> run();
    int detailCount() const { return detailCount_; }

  private:
    void startPage();
    void finishPage();
    // Prints a band and its child bands; true when the band was printed.
    bool print(Band* band, bool mayBreak = true);
    void place(const Band::Image& image, double y);
    void printRows();
    void printRow();
    void printSubDetail(SubDetail& sub);

    Report& report_;
    ItemContext context_;
    QPointF origin_;  // top-left corner of the area inside the margins
    double contentHeight_ = 0;
    std::vector<PageOps> pages_;
    double y_ = 0;        // from the top of the area inside the margins
    double bodyTop_ = 0;  // where the page's first body band starts
    double limit_ = 0;    // where the page footer starts
    std::vector<Band::Image> footer_;
    int detailCount_ = 0;
};

}  // namespace morven
