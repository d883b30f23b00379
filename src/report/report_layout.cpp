/*
 * Fills pages from top to bottom in one pass over the rows. run() clears the totals and opens the
 * first page; from then on print() lays out a band, changes page if needed, places the drawings
 * and moves y_ down. The footer is laid out when a page opens, to reserve its height, and placed
 * when the page closes, so startPage() and finishPage() must stay paired. run() moves the pages
 * out at the end, so each layout needs a new object.
 */
#include "report_layout.h"

#include "dataset.h"
#include "report.h"

namespace morven {

namespace {

// Slack for rounding in summed heights, so that a band that exactly fills the page is not pushed
// to the next one.
constexpr double kEpsilon = 1e-6;

// Puts a dataset's cursor back where it was when it goes out of scope.
class CursorKeeper {
  public:
    explicit CursorKeeper(Dataset* dataset)
        : dataset_(dataset), recNo_(dataset && dataset->isActive() ? dataset->recNo() : 0) {}
    // Also runs when an exception leaves the row loop. Nothing may escape from here, because a
    // destructor that throws ends the program.
    ~CursorKeeper() {
        if (!dataset_ || recNo_ <= 0 || !dataset_->isActive() || dataset_->isEmpty()) return;
        try {
            dataset_->setRecNo(recNo_);
        } catch (...) {
            // The rows changed under the report: leave the cursor where it is.
        }
    }
    CursorKeeper(const CursorKeeper&) = delete;
    CursorKeeper& operator=(const CursorKeeper&) = delete;

  private:
    Dataset* dataset_;
    int recNo_;
};

void resetTotals(Band* band) {
    if (band) band->resetTotals();
}

}  // namespace

ReportLayout::ReportLayout(Report& report) : report_(report) {
    context_.baseFont = report.baseFont();
    QSizeF content = report.contentSize();
    context_.bandWidth = content.width();
    contentHeight_ = content.height();
    origin_ = QPointF(report.margins().left(), report.margins().top());
}

std::vector<PageOps> ReportLayout::run() {
    for (Band* band :
         {report_.pageHeader_.get(), report_.titleBand_.get(), report_.columnHeader_.get(),
          report_.detail_.get(), report_.summary_.get(), report_.pageFooter_.get()})
        resetTotals(band);
    for (auto& sub : report_.subDetails_) {
        sub->header().resetTotals();
        sub->band().resetTotals();
        sub->footer().resetTotals();
    }

    startPage();
    printRows();
    print(report_.summary_.get());
    finishPage();
    return std::move(pages_);
}

void ReportLayout::startPage() {
    pages_.emplace_back();
    y_ = 0;

    // The footer is laid out first: the body stops where it starts.
    footer_.clear();
    double footerHeight = 0;
    std::vector<Band*> footerBands;
    if (Band* footer = report_.pageFooter_.get()) {
        footerBands.push_back(footer);
        for (auto& child : footer->children()) footerBands.push_back(child.get());
    }
    for (Band* band : footerBands) {
        if (band->beforePrint && !band->beforePrint()) continue;
        footer_.push_back(band->layout(context_));
        footerHeight += footer_.back().height;
    }
    // With 277 mm of content and a 12 mm footer the body ends at 265. Footer bands refused by
    // beforePrint reserve nothing.
    limit_ = contentHeight_ - footerHeight;

    // These bands must not break: a break would call startPage() again from inside itself, before
    // bodyTop_ is set for this page.
    print(report_.pageHeader_.get(), false);
    if (pages_.size() == 1) print(report_.titleBand_.get(), false);
    print(report_.columnHeader_.get(), false);
    bodyTop_ = y_;
}

void ReportLayout::finishPage() {
    double y = limit_;
    for (const Band::Image& image : footer_) {
        place(image, y);
        y += image.height;
    }
}

bool ReportLayout::print(Band* band, bool mayBreak) {
    if (!band || band->isEmpty()) return false;
    if (band->beforePrint && !band->beforePrint()) return false;
    Band::Image image = band->layout(context_);
    // At y 260 with a limit of 265, a 10 mm band goes to a new page. A band already at bodyTop_ is
    // printed there even if it is too tall, since a break would only leave an empty page behind.
    if (mayBreak && y_ + image.height > limit_ + kEpsilon && y_ > bodyTop_ + kEpsilon) {
        finishPage();
        startPage();
    }
    place(image, y_);
    y_ += image.height;
    // Totals grow after placing, so headers and footers laid out during the break do not count
    // this row yet.
    band->addToTotals();
    if (band->afterPrint) band->afterPrint();
    // Children break separately and may land on the page after their parent; a parent refused by
    // beforePrint takes them with it.
    for (auto& child : band->children()) print(child.get(), mayBreak);
    return true;
}

void ReportLayout::place(const Band::Image& image, double y) {
    PageOps& page = pages_.back();
    QPointF offset = origin_ + QPointF(0, y);
    // Works on copies, because the image is const and its positions must stay relative to the
    // band.
    for (PageOp op : image.ops) {
        op.rect.translate(offset);
        page.push_back(std::move(op));
    }
}

void ReportLayout::printRows() {
    Dataset* dataset = report_.dataset_;
    if (!dataset) {
        if (report_.detail_ || !report_.subDetails_.empty()) printRow();
        return;
    }
    // A closed dataset prints no rows, whereas a report with no dataset prints one.
    if (!dataset->isActive()) return;
    CursorKeeper keeper(dataset);
    for (dataset->first(); !dataset->eof(); dataset->next()) printRow();
}

void ReportLayout::printRow() {
    // A row whose detail band is not printed is left out of the count, but its sub-details still
    // follow.
    if (print(report_.detail_.get())) ++detailCount_;
    for (auto& sub : report_.subDetails_) printSubDetail(*sub);
}

void ReportLayout::printSubDetail(SubDetail& sub) {
    // The refresh must come first, as it may change whether the dataset is open and which rows it
    // holds.
    if (sub.refresh()) sub.refresh()();
    Dataset* dataset = sub.dataset();
    bool active = dataset && dataset->isActive();
    if (active) dataset->first();
    bool hasRows = active && !dataset->eof();
    if (!hasRows && !sub.printIfEmpty()) return;
    print(&sub.header());
    for (; hasRows && !dataset->eof(); dataset->next()) print(&sub.band());
    print(&sub.footer());
}

}  // namespace morven
