/*
 * Collects the items of a report band and turns them into drawing operations. The add methods
 * store items that mostly hold a function instead of finished text, so values are read when layout
 * runs, against the dataset's row at that moment. layout then settles the height, drops text that
 * does not fit, resolves line ends and adds the rules. Totals are kept beside the items and are
 * fed and reset by separate calls.
 */
#include "band.h"

#include <algorithm>

#include "dataset.h"
#include "field.h"
#include "report_error.h"

namespace morven {

namespace {

constexpr double kEpsilon = 1e-6;

// The definition is a copy, so an item's own format overrides the field's without changing the
// dataset. An unknown field throws when the text is produced, not when the item is added.
QString fieldText(Dataset* dataset, const QString& field, const QString& format) {
    int index = dataset->fieldIndex(field);
    if (index < 0)
        throw ReportError(QStringLiteral("Campo '%1' não existe no relatório.").arg(field));
    FieldDef def = dataset->fieldDef(index);
    if (!format.isEmpty()) def.displayFormat = format;
    return formatFieldValue(def, dataset->value(index));
}

// A line whose end lies at this x runs to the band's right edge.
constexpr double kBandRight = 1e9;

}  // namespace

// Reaches child bands too, but fields and totals already added keep the dataset they were created
// with, so set it before adding them.
void Band::setDataset(Dataset* dataset) {
    dataset_ = dataset;
    for (auto& child : children_) child->setDataset(dataset);
}

Band& Band::setHeight(double mm) {
    height_ = std::max(0.0, mm);
    return *this;
}

Band& Band::setStretch(bool stretch) {
    stretch_ = stretch;
    return *this;
}

Band& Band::setBottomPadding(double mm) {
    bottomPadding_ = std::max(0.0, mm);
    return *this;
}

Band& Band::setTopRule(double penMm) {
    topRule_ = penMm;
    return *this;
}

Band& Band::setBottomRule(double penMm) {
    bottomRule_ = penMm;
    return *this;
}

// The reference is taken before the move empties the pointer. It stays valid as the vector grows,
// because the item itself lives on the heap.
template <class T>
T& Band::add(std::unique_ptr<T> item) {
    T& ref = *item;
    items_.push_back(std::move(item));
    return ref;
}

TextItem& Band::addLabel(const QRectF& box, const QString& text) {
    return add(
        std::make_unique<TextItem>(box, TextItem::Source([text](const QString&) { return text; })));
}

TextItem& Band::addField(const QRectF& box, Dataset* dataset, const QString& field) {
    if (!dataset)
        throw ReportError(QStringLiteral("Campo '%1' sem tabela no relatório.").arg(field));
    return add(
        std::make_unique<TextItem>(box, TextItem::Source([dataset, field](const QString& format) {
                                       return fieldText(dataset, field, format);
                                   })));
}

TextItem& Band::addField(const QRectF& box, const QString& field) {
    return addField(box, dataset_, field);
}

TextItem& Band::addText(const QRectF& box, std::function<QString()> text) {
    return add(
        std::make_unique<TextItem>(box, TextItem::Source([text = std::move(text)](const QString&) {
                                       return text ? text() : QString();
                                   })));
}

// Keeps only the total's address, so the total must outlive this item. Its text is read at layout
// time, after whatever has been added by then.
TextItem& Band::addTotal(const QRectF& box, const Total& total) {
    const Total* t = &total;
    return add(std::make_unique<TextItem>(
        box, TextItem::Source([t](const QString& format) { return t->text(format); })));
}

// Pages are numbered from 0 internally: with the pattern "%1/%2", page 0 of 3 prints "1/3".
TextItem& Band::addPageNumber(const QRectF& box, const QString& pattern) {
    return add(
        std::make_unique<TextItem>(box, TextItem::PageSource([pattern](int page, int count) {
                                       QString text = pattern;
                                       text.replace(QLatin1String("%1"), QString::number(page + 1));
                                       text.replace(QLatin1String("%2"), QString::number(count));
                                       return text;
                                   })));
}

LineItem& Band::addLine(const QPointF& from, const QPointF& to, double penMm) {
    return add(std::make_unique<LineItem>(from, to, penMm));
}

LineItem& Band::addRule(double y, double penMm) {
    return addLine(QPointF(0, y), QPointF(kBandRight, y), penMm);
}

BoxItem& Band::addBox(const QRectF& box, double penMm, const QBrush& fill) {
    return add(std::make_unique<BoxItem>(box, penMm, fill));
}

ImageItem& Band::addImage(const QRectF& box, const QString& path) {
    return addImage(box, [path] { return path; });
}

ImageItem& Band::addImage(const QRectF& box, std::function<QString()> path) {
    return add(std::make_unique<ImageItem>(box, std::move(path)));
}

Total& Band::sum(const QString& field) {
    return sum(dataset_, field);
}

Total& Band::sum(Dataset* dataset, const QString& field) {
    totals_.push_back(std::make_unique<Total>(Total::Kind::Sum, dataset, field));
    return *totals_.back();
}

Total& Band::count() {
    totals_.push_back(std::make_unique<Total>(Total::Kind::Count, dataset_, QString()));
    return *totals_.back();
}

Band& Band::addChild() {
    children_.push_back(std::make_unique<Band>(dataset_));
    return *children_.back();
}

Band::Image Band::layout(const ItemContext& context) {
    Image image;
    double reach = 0;
    for (auto& item : items_) reach = std::max(reach, item->layout(context, image.ops));
    // With height 10, padding 2 and items reaching 14, a stretching band becomes 16 and a fixed
    // one stays 10. With height 0 and no stretch, the band takes the reach, 14.
    image.height = stretch_ ? std::max(height_, reach + bottomPadding_) : height_;
    if (height_ <= 0 && !stretch_) image.height = reach;

    // A band of fixed height leaves out the wrapped lines that start below it.
    if (!stretch_ && height_ > 0) {
        // At height 10, text starting at 9 stays and text starting at 10 goes. The epsilon makes a
        // start just short of 10 through rounding count as 10.
        std::erase_if(image.ops, [&](const PageOp& op) {
            return op.kind == PageOp::Kind::Text && op.rect.top() >= image.height - kEpsilon;
        });
    }
    // The band's width is known only from the context, so the kBandRight marker is swapped for it
    // here.
    for (PageOp& op : image.ops) {
        if (op.kind == PageOp::Kind::Line) {
            QPointF a = op.rect.topLeft(), b = op.rect.bottomRight();
            if (a.x() >= kBandRight) a.setX(context.bandWidth);
            if (b.x() >= kBandRight) b.setX(context.bandWidth);
            op.rect = QRectF(a, b);
        }
    }
    auto rule = [&](double y, double penMm) {
        PageOp op;
        op.kind = PageOp::Kind::Line;
        op.rect = QRectF(QPointF(0, y), QPointF(context.bandWidth, y));
        op.penMm = penMm;
        image.ops.push_back(op);
    };
    // A negative pen means no rule. Shifting by half the pen keeps the stroke inside the band: at
    // height 10, a 0.5 pen is drawn at 0.25 and 9.75.
    if (topRule_ >= 0) rule(topRule_ / 2, topRule_);
    if (bottomRule_ >= 0) rule(image.height - bottomRule_ / 2, bottomRule_);
    return image;
}

// Feeds this band's own totals only, whereas resetTotals also goes down into the children.
void Band::addToTotals() {
    for (auto& total : totals_) total->add();
}

void Band::resetTotals() {
    for (auto& total : totals_) total->reset();
    for (auto& child : children_) child->resetTotals();
}

}  // namespace morven
