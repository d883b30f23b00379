#pragma once

#include <QDialog>
#include <functional>

#include "page_source.h"

class QComboBox;
class QLabel;
class QPushButton;
class QScrollArea;

namespace morven {

// What the preview asks of the user: a file name to save the PDF under and
// the report of a failure. The program answers through its dialogs service.
struct PreviewPrompts {
    std::function<QString(QWidget* parent, const QString& caption, const QString& path,
                          const QString& filter)>
        saveFile;
    std::function<void(QWidget* parent, const QString& text)> error;
};

// The print preview: one page at a time, zoom, previous and next page,
// "Imprimir" (the system's print dialog), "Salvar PDF" (a file name asked
// through the prompts it is given) and "Fechar". Shows any page source: a banded
// report or a text listing.
class PreviewDialog : public QDialog {
    Q_OBJECT

  public:
    PreviewDialog(PageSource& source, PreviewPrompts prompts, QWidget* parent = nullptr);

    int currentPage() const { return page_; }  // 0-based
    int pageCount() const { return pageCount_; }
    // Pixels per inch at which the page is shown now.
    double shownDpi() const { return dpi_; }

  public slots:
    void setPage(int page);
    void nextPage() { setPage(page_ + 1); }
    void previousPage() { setPage(page_ - 1); }
    void firstPage() { setPage(0); }
    void lastPage() { setPage(pageCount_ - 1); }
    void setZoom(PreviewOptions::Zoom zoom, int percent = 100);
    void printDocument();
    void savePdf();

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void buildUi();
    void zoomChosen(int index);
    double dpiForZoom() const;
    void render();
    void updateControls();

    PageSource& source_;
    PreviewPrompts prompts_;
    int page_ = 0;
    int pageCount_ = 0;
    PreviewOptions::Zoom zoom_ = PreviewOptions::Zoom::FitPage;
    int percent_ = 100;
    double dpi_ = 0;

    QPushButton* first_ = nullptr;
    QPushButton* previous_ = nullptr;
    QPushButton* next_ = nullptr;
    QPushButton* last_ = nullptr;
    QLabel* pageLabel_ = nullptr;
    QComboBox* zoomBox_ = nullptr;
    QPushButton* print_ = nullptr;
    QPushButton* savePdf_ = nullptr;
    QPushButton* close_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QLabel* view_ = nullptr;
};

}  // namespace morven
