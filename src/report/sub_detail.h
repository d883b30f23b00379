#pragma once

#include <functional>

#include "band.h"

namespace morven {

class Dataset;

// The rows of a second dataset printed under each row of the report's
// detail band (the items of an order under the order). The dataset follows
// its master through a master/detail link, or a refresh callback reloads it
// for each master row.
class SubDetail {
  public:
    explicit SubDetail(Dataset* dataset) : band_(dataset), header_(dataset), footer_(dataset) {}

    Dataset* dataset() const { return band_.dataset(); }
    // One print per row of the dataset.
    Band& band() { return band_; }
    // Printed before and after the rows of each master row, when there are
    // rows (or always, with printIfEmpty).
    Band& header() { return header_; }
    Band& footer() { return footer_; }

    void setRefresh(std::function<void()> refresh) { refresh_ = std::move(refresh); }
    const std::function<void()>& refresh() const { return refresh_; }
    void setPrintIfEmpty(bool print) { printIfEmpty_ = print; }
    bool printIfEmpty() const { return printIfEmpty_; }

  private:
    Band band_, header_, footer_;
    std::function<void()> refresh_;
    bool printIfEmpty_ = false;
};

}  // namespace morven
