#include "column_listing.h"

#include "band.h"

namespace morven {

ColumnListing::ColumnListing(Band& titles, Band& detail, double bandWidth)
    : titles_(titles), detail_(detail), bandWidth_(bandWidth) {}

ColumnListing& ColumnListing::setTops(double titleTop, double fieldTop) {
    titleTop_ = titleTop;
    fieldTop_ = fieldTop;
    return *this;
}

ColumnListing& ColumnListing::add(const QString& title, const QString& field, double x,
                                  double width) {
    if (width <= 0) width = bandWidth_ - x;
    TextItem& heading = titles_.addLabel({x, titleTop_, width, 0}, title).setBold();
    TextItem& value = detail_.addField({x, fieldTop_, width, 0}, field);
    columns_.push_back({&heading, &value});
    return *this;
}

}  // namespace morven
