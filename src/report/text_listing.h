#pragma once

#include <QFont>
#include <QMarginsF>
#include <QPageLayout>
#include <QString>
#include <QStringList>

#include "page_source.h"

namespace morven {

// Lines of plain text (an 80-column listing built by the caller) printed in
// a fixed-pitch font on A4 sheets, as many lines to a page as fit between
// the margins. Lines are neither wrapped nor reformatted; a line wider than
// the page is cut at the right margin.
class TextListing : public PageSource {
  public:
    static constexpr int kColumns = 80;

    explicit TextListing(const QStringList& lines = {}, const QString& title = {});

    void setLines(const QStringList& lines) { lines_ = lines; }
    void addLine(const QString& line) { lines_ << line; }
    const QStringList& lines() const { return lines_; }

    void setTitle(const QString& title) { title_ = title; }
    QString title() const override { return title_; }

    // DejaVu Sans Mono (or Liberation Mono) at this size; 8 pt unless changed.
    void setFontSize(double points);
    QFont font() const { return font_; }
    void setMargins(const QMarginsF& mm) { margins_ = mm; }

    QPageLayout pageLayout() const override;
    int linesPerPage() const;
    int pageCount() override;
    void paintPage(QPainter& painter, int page, double mmToDeviceX, double mmToDeviceY) override;

  private:
    QStringList lines_;
    QString title_;
    QFont font_;
    QMarginsF margins_{10, 10, 10, 10};
};

}  // namespace morven
