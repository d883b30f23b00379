#pragma once

#include <QBrush>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "page_ops.h"
#include "report_items.h"
#include "total.h"

namespace morven {

class Dataset;

// A horizontal strip of a report, as wide as the page between the margins,
// holding texts, lines, boxes and pictures placed in millimetres from its
// top-left corner. A band is printed as a whole: when it does not fit on the
// page, the page ends and it opens the next one.
class Band {
  public:
    explicit Band(Dataset* dataset = nullptr) : dataset_(dataset) {}
    Band(const Band&) = delete;
    Band& operator=(const Band&) = delete;

    // The rows this band is printed for (detail and sub-detail bands).
    Dataset* dataset() const { return dataset_; }
    // Sets the rows of this band and of its child bands.
    void setDataset(Dataset* dataset);

    // Fixed height; with stretch on, the band grows to hold wrapped texts. A
    // band of height 0 is as high as its items reach.
    Band& setHeight(double mm);
    double height() const { return height_; }
    Band& setStretch(bool stretch = true);
    bool stretches() const { return stretch_; }
    // Space kept under the lowest item of a stretching band.
    Band& setBottomPadding(double mm);
    // Rules across the band at its top or bottom edge; pen width in mm.
    Band& setTopRule(double penMm = 0.3);
    Band& setBottomRule(double penMm = 0.3);

    // Called before each print of the band; false leaves the band and its
    // child bands out this time (for this row).
    std::function<bool()> beforePrint;
    // Called after each print of the band.
    std::function<void()> afterPrint;

    // ---- items ---------------------------------------------------------------
    TextItem& addLabel(const QRectF& box, const QString& text);
    // The field's display text (formatFieldValue), or the item's format when
    // set with setFormat; read from the dataset's current row.
    TextItem& addField(const QRectF& box, Dataset* dataset, const QString& field);
    TextItem& addField(const QRectF& box, const QString& field);  // this band's rows
    TextItem& addText(const QRectF& box, std::function<QString()> text);
    TextItem& addTotal(const QRectF& box, const Total& total);
    // "%1" is the page number, "%2" the number of pages.
    TextItem& addPageNumber(const QRectF& box,
                            const QString& pattern = QStringLiteral("Página %1 de %2"));
    LineItem& addLine(const QPointF& from, const QPointF& to, double penMm = 0.2);
    // A horizontal line across the whole band.
    LineItem& addRule(double y, double penMm = 0.2);
    BoxItem& addBox(const QRectF& box, double penMm = 0.2, const QBrush& fill = Qt::NoBrush);
    ImageItem& addImage(const QRectF& box, const QString& path);
    // The path is asked for each time the band is printed.
    ImageItem& addImage(const QRectF& box, std::function<QString()> path);

    // ---- totals over the rows this band prints -------------------------------
    Total& sum(const QString& field);  // a field of this band's dataset
    Total& sum(Dataset* dataset, const QString& field);
    Total& count();

    // A band printed right after this one, each time this one is printed.
    Band& addChild();
    const std::vector<std::unique_ptr<Band>>& children() const { return children_; }

    // ---- laying out (used by the report) ------------------------------------
    bool isEmpty() const {
        return items_.empty() && totals_.empty() && height_ <= 0 && children_.empty();
    }
    // The drawings of this print of the band, relative to its top-left
    // corner, and its height.
    struct Image {
        double height = 0;
        PageOps ops;
    };
    Image layout(const ItemContext& context);
    // Counts this print in the band's totals.
    void addToTotals();
    // Empties the totals of this band and of its child bands.
    void resetTotals();

  private:
    template <class T>
    T& add(std::unique_ptr<T> item);

    Dataset* dataset_ = nullptr;
    double height_ = 0;
    bool stretch_ = false;
    double bottomPadding_ = 0;
    double topRule_ = -1, bottomRule_ = -1;
    std::vector<std::unique_ptr<ReportItem>> items_;
    std::vector<std::unique_ptr<Total>> totals_;
    std::vector<std::unique_ptr<Band>> children_;
};

}  // namespace morven
