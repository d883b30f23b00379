#pragma once

#include <QFont>
#include <QMarginsF>
#include <QPageLayout>
#include <QSizeF>
#include <QString>
#include <memory>
#include <vector>

#include "band.h"
#include "page_ops.h"
#include "page_source.h"
#include "sub_detail.h"

namespace morven {

class Dataset;

// A banded report on A4 paper. On every page: the page header, on the first
// page the title band, then the column header; one detail band for each row
// of the dataset (first to last; the cursor is put back afterwards), each
// followed by its sub-details; the summary after the last row; the page
// footer at the bottom of every page. Each band may have child bands.
// Positions are in millimetres from the band's corner, fonts in points.
//
// The report is laid out once (prepare(), or the first pageCount()); the
// pages are then painted on the preview, the printer or a PDF file.
class Report : public PageSource {
  public:
    explicit Report(const QString& title = {});
    ~Report() override;

    void setTitle(const QString& title) { title_ = title; }
    QString title() const override { return title_; }

    // ---- page ------------------------------------------------------------------
    void setOrientation(QPageLayout::Orientation orientation) { orientation_ = orientation; }
    void setLandscape(bool landscape) {
        orientation_ = landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
    }
    bool isLandscape() const { return orientation_ == QPageLayout::Landscape; }
    void setMargins(const QMarginsF& mm) { margins_ = mm; }
    QMarginsF margins() const { return margins_; }
    QPageLayout pageLayout() const override;
    // The printable area inside the margins, in millimetres; bands are as
    // wide as it.
    QSizeF contentSize() const;
    double bandWidth() const { return contentSize().width(); }

    // The font of every text that sets none; Arial 10 pt unless changed.
    void setBaseFont(const QFont& font) { baseFont_ = font; }
    QFont baseFont() const { return baseFont_; }

    // ---- bands -------------------------------------------------------------------
    Band& pageHeader();
    Band& titleBand();
    Band& columnHeader();
    Band& detail();
    Band& summary();
    Band& pageFooter();
    // The rows of the detail band. Without a dataset the detail band prints once.
    void setDataset(Dataset* dataset);
    Dataset* dataset() const { return dataset_; }
    SubDetail& addSubDetail(Dataset* dataset);

    // ---- laying out and painting ----------------------------------------------------
    // Reads the data and lays the pages out again; throws ReportError when a
    // band names a field its dataset lacks.
    void prepare();
    bool isPrepared() const { return prepared_; }
    int pageCount() override;
    // Detail rows printed by the last layout.
    int detailCount() const { return detailCount_; }
    void paintPage(QPainter& painter, int page, double mmToDeviceX, double mmToDeviceY) override;
    // The drawings of a laid-out page (0-based), in millimetres.
    const PageOps& pageOps(int page);

  private:
    friend class ReportLayout;

    QString title_;
    QPageLayout::Orientation orientation_ = QPageLayout::Portrait;
    QMarginsF margins_{10, 10, 10, 10};
    QFont baseFont_;

    Dataset* dataset_ = nullptr;
    std::unique_ptr<Band> pageHeader_, titleBand_, columnHeader_, detail_, summary_, pageFooter_;
    std::vector<std::unique_ptr<SubDetail>> subDetails_;

    bool prepared_ = false;
    std::vector<PageOps> pages_;
    int detailCount_ = 0;
};

}  // namespace morven
