#pragma once

#include <QImage>
#include <QPageLayout>
#include <QString>
#include <vector>

class QPainter;
class QPrinter;

namespace morven {

// How the preview window first shows a document.
struct PreviewOptions {
    enum class Zoom { FitPage, FitWidth, Percent };
    Zoom zoom = Zoom::FitPage;
    int percent = 100;       // used with Zoom::Percent
    bool maximized = false;  // open the preview window maximised
};

// Anything made of pages that the preview, the printer and PDF files show:
// a banded report or a plain-text listing. Pages are painted in paper
// coordinates: the painter's origin is the top-left corner of the sheet.
class PageSource {
  public:
    virtual ~PageSource() = default;

    // Print job and PDF document title.
    virtual QString title() const = 0;
    // Paper, orientation and margins, in millimetres.
    virtual QPageLayout pageLayout() const = 0;
    // Number of pages; the first call lays the document out.
    virtual int pageCount() = 0;
    // Paints one page (0-based) on a device whose origin is the sheet's
    // top-left corner; mmToDevice converts millimetres to device units.
    virtual void paintPage(QPainter& painter, int page, double mmToDeviceX, double mmToDeviceY) = 0;

    // Writes every page to a PDF file, readable by its owner only; false when
    // the file cannot be written (nothing is left half-written then).
    bool renderToPdf(const QString& path);
    // One white image of the whole sheet per page, at the given resolution.
    std::vector<QImage> renderToImages(int dpi);
    QImage renderPage(int page, int dpi);
    // Sends every page to the printer (its page layout is set to this one's).
    bool print(QPrinter& printer);

    PreviewOptions previewOptions() const { return previewOptions_; }
    void setPreviewOptions(const PreviewOptions& options) { previewOptions_ = options; }

  private:
    PreviewOptions previewOptions_;
};

}  // namespace morven
