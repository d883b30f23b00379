#include "report.h"

#include <QPageSize>

#include "report_layout.h"

namespace morven {

namespace {

Band& ensure(std::unique_ptr<Band>& band, Dataset* dataset = nullptr) {
    if (!band) band = std::make_unique<Band>(dataset);
    return *band;
}

}  // namespace

Report::Report(const QString& title) : title_(title) {
    baseFont_ = QFont(QStringLiteral("Arial"));
    baseFont_.setStyleHint(QFont::SansSerif);
    baseFont_.setPointSizeF(10);
}

Report::~Report() = default;

QPageLayout Report::pageLayout() const {
    return QPageLayout(QPageSize(QPageSize::A4), orientation_, margins_, QPageLayout::Millimeter);
}

QSizeF Report::contentSize() const {
    return pageLayout().paintRect(QPageLayout::Millimeter).size();
}

Band& Report::pageHeader() {
    return ensure(pageHeader_);
}
Band& Report::titleBand() {
    return ensure(titleBand_);
}
Band& Report::columnHeader() {
    return ensure(columnHeader_);
}
Band& Report::detail() {
    return ensure(detail_, dataset_);
}
Band& Report::summary() {
    return ensure(summary_);
}
Band& Report::pageFooter() {
    return ensure(pageFooter_);
}

void Report::setDataset(Dataset* dataset) {
    dataset_ = dataset;
    detail().setDataset(dataset);
}

SubDetail& Report::addSubDetail(Dataset* dataset) {
    subDetails_.push_back(std::make_unique<SubDetail>(dataset));
    return *subDetails_.back();
}

void Report::prepare() {
    prepared_ = false;
    pages_.clear();
    detailCount_ = 0;
    ReportLayout layout(*this);
    pages_ = layout.run();
    detailCount_ = layout.detailCount();
    prepared_ = true;
}

int Report::pageCount() {
    if (!prepared_) prepare();
    return static_cast<int>(pages_.size());
}

const PageOps& Report::pageOps(int page) {
    static const PageOps none;
    if (page < 0 || page >= pageCount()) return none;
    return pages_[static_cast<std::size_t>(page)];
}

void Report::paintPage(QPainter& painter, int page, double mmToDeviceX, double mmToDeviceY) {
    paintOps(painter, pageOps(page), page, pageCount(), mmToDeviceX, mmToDeviceY);
}

}  // namespace morven
