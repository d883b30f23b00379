#pragma once

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>
#include <functional>
#include <optional>

#include "page_ops.h"

namespace morven {

// What an item needs while its band is laid out.
struct ItemContext {
    QFont baseFont;  // the report's font
    double bandWidth = 0;
};

// Something printed on a band, placed in millimetres from the band's
// top-left corner.
class ReportItem {
  public:
    virtual ~ReportItem() = default;
    // Adds the item's drawings for the current rows, relative to the band,
    // and returns how far down the band it reaches.
    virtual double layout(const ItemContext& context, PageOps& out) = 0;
};

// A text in a box: a label, a field of a dataset, a computed text, a total or
// a page number. A box of width 0 is as wide as its text; a box of height 0 is
// one line high. Without word wrap a text wider than its box is cut at the
// box; with word wrap it runs on below and a stretching band grows with it.
class TextItem : public ReportItem {
  public:
    // Gives the text to print; receives the display format set on the item.
    using Source = std::function<QString(const QString& format)>;
    using PageSource = std::function<QString(int page, int pageCount)>;

    TextItem(const QRectF& box, Source source);
    TextItem(const QRectF& box, PageSource pageSource);

    TextItem& setAlignment(Qt::Alignment alignment);
    TextItem& alignRight() { return setAlignment(Qt::AlignRight); }
    TextItem& alignCenter() { return setAlignment(Qt::AlignHCenter); }
    TextItem& setFont(const QFont& font);
    TextItem& setFontSize(double points);
    TextItem& setBold(bool bold = true);
    TextItem& setItalic(bool italic = true);
    TextItem& setWordWrap(bool wrap = true);
    TextItem& setColor(const QColor& color);
    // Display format of numbers and dates (",0.00", "0000", "dd/MM/yyyy").
    TextItem& setFormat(const QString& format);

    QRectF box() const { return box_; }
    QString format() const { return format_; }
    // The text as it would print now.
    QString text() const { return source_ ? source_(format_) : QString(); }

    double layout(const ItemContext& context, PageOps& out) override;

  private:
    QFont fontFor(const ItemContext& context) const;

    QRectF box_;
    Source source_;
    PageSource pageSource_;
    Qt::Alignment alignment_ = Qt::AlignLeft;
    std::optional<QFont> font_;
    std::optional<double> pointSize_;
    std::optional<bool> bold_, italic_;
    bool wordWrap_ = false;
    QColor color_ = Qt::black;
    QString format_;
};

// A straight line, pen width in millimetres.
class LineItem : public ReportItem {
  public:
    LineItem(const QPointF& from, const QPointF& to, double penMm);
    double layout(const ItemContext& context, PageOps& out) override;

  private:
    QPointF from_, to_;
    double penMm_;
};

// A rectangle, outlined (pen width in millimetres) and optionally filled.
class BoxItem : public ReportItem {
  public:
    BoxItem(const QRectF& box, double penMm, const QBrush& fill = Qt::NoBrush);
    double layout(const ItemContext& context, PageOps& out) override;

  private:
    QRectF box_;
    double penMm_;
    QBrush fill_;
};

// A picture read from a file each time its band is laid out and stretched
// into its box (keeping its proportions unless told otherwise). An empty path
// or a file that cannot be read leaves the box empty, without a message.
class ImageItem : public ReportItem {
  public:
    using PathSource = std::function<QString()>;
    ImageItem(const QRectF& box, PathSource path);
    ImageItem& setKeepAspect(bool keep);
    double layout(const ItemContext& context, PageOps& out) override;

  private:
    QRectF box_;
    PathSource path_;
    bool keepAspect_ = true;
};

}  // namespace morven
