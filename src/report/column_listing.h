#pragma once

#include <QString>
#include <vector>

namespace morven {

class Band;
class TextItem;

// The columns of a listing, each stated once: its title on the column-title
// band and its field on the detail band share one left edge and one width, in
// millimetres from the bands' left edge; a width of 0 reaches the right edge
// of the band. Titles are bold.
class ColumnListing {
  public:
    // bandWidth: the report's band width (Report::bandWidth()). The detail
    // band prints the rows of its own dataset.
    ColumnListing(Band& titles, Band& detail, double bandWidth);

    // Where the titles and the fields stand inside their bands (from the top).
    ColumnListing& setTops(double titleTop, double fieldTop);
    ColumnListing& add(const QString& title, const QString& field, double x, double width = 0);

    // The items of a column, for its alignment, format or font.
    TextItem& title(int column) { return *columns_[static_cast<size_t>(column)].title; }
    TextItem& field(int column) { return *columns_[static_cast<size_t>(column)].field; }

  private:
    struct Column {
        TextItem* title = nullptr;
        TextItem* field = nullptr;
    };
    Band& titles_;
    Band& detail_;
    double bandWidth_;
    double titleTop_ = 1.5;
    double fieldTop_ = 0.5;
    std::vector<Column> columns_;
};

}  // namespace morven
