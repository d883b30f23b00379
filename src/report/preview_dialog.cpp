#include "preview_dialog.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QVBoxLayout>
#include <algorithm>

namespace morven {

namespace {

constexpr double kMmPerInch = 25.4;

struct ZoomChoice {
    const char* text;
    PreviewOptions::Zoom zoom;
    int percent;
};

const ZoomChoice kZoomChoices[] = {
    {"Página inteira", PreviewOptions::Zoom::FitPage, 100},
    {"Largura da página", PreviewOptions::Zoom::FitWidth, 100},
    {"50%", PreviewOptions::Zoom::Percent, 50},
    {"75%", PreviewOptions::Zoom::Percent, 75},
    {"100%", PreviewOptions::Zoom::Percent, 100},
    {"150%", PreviewOptions::Zoom::Percent, 150},
    {"200%", PreviewOptions::Zoom::Percent, 200},
};

QPushButton* button(const char* text, const char* name, QWidget* parent) {
    auto* b = new QPushButton(QString::fromUtf8(text), parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

QString suggestedPdfName(const QString& title) {
    QString name = title.trimmed();
    static const QString forbidden = QStringLiteral("\\/:*?\"<>|");
    for (QChar& c : name)
        if (forbidden.contains(c)) c = QLatin1Char('_');
    return (name.isEmpty() ? QStringLiteral("Relatorio") : name) + QStringLiteral(".pdf");
}

}  // namespace

PreviewDialog::PreviewDialog(PageSource& source, PreviewPrompts prompts, QWidget* parent)
    : QDialog(parent), source_(source), prompts_(std::move(prompts)) {
    setObjectName(QStringLiteral("PreviewDialog"));
    setWindowTitle(QStringLiteral("Visualizar Impressão"));
    pageCount_ = source_.pageCount();
    PreviewOptions options = source_.previewOptions();
    zoom_ = options.zoom;
    percent_ = options.percent;
    buildUi();

    QSize size(900, 1000);
    if (QScreen* screen = QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableGeometry().size() * 0.9);
    resize(size);
    if (options.maximized) setWindowState(windowState() | Qt::WindowMaximized);
    render();
    updateControls();
}

void PreviewDialog::buildUi() {
    first_ = button("|<", "ButPrimeira", this);
    previous_ = button("< Anterior", "ButAnterior", this);
    next_ = button("Próxima >", "ButProxima", this);
    last_ = button(">|", "ButUltima", this);
    first_->setToolTip(QStringLiteral("Primeira página"));
    last_->setToolTip(QStringLiteral("Última página"));
    pageLabel_ = new QLabel(this);
    pageLabel_->setObjectName(QStringLiteral("LabelPagina"));
    pageLabel_->setMinimumWidth(110);
    pageLabel_->setAlignment(Qt::AlignCenter);
    zoomBox_ = new QComboBox(this);
    zoomBox_->setObjectName(QStringLiteral("ComboZoom"));
    for (const ZoomChoice& choice : kZoomChoices) zoomBox_->addItem(QString::fromUtf8(choice.text));
    print_ = button("Imprimir", "ButImprimir", this);
    savePdf_ = button("Salvar PDF", "ButSalvarPdf", this);
    close_ = button("Fechar", "ButFechar", this);

    auto* bar = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{first_, previous_, pageLabel_, next_, last_})
        bar->addWidget(w);
    bar->addSpacing(12);
    bar->addWidget(new QLabel(QStringLiteral("Zoom:"), this));
    bar->addWidget(zoomBox_);
    bar->addStretch();
    bar->addWidget(print_);
    bar->addWidget(savePdf_);
    bar->addWidget(close_);

    view_ = new QLabel;
    view_->setObjectName(QStringLiteral("PaginaView"));
    view_->setAlignment(Qt::AlignCenter);
    view_->setFrameShape(QFrame::Box);
    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("AreaPagina"));
    scroll_->setAlignment(Qt::AlignCenter);
    scroll_->setBackgroundRole(QPalette::Dark);
    scroll_->setWidget(view_);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(scroll_, 1);

    for (int i = 0; i < zoomBox_->count(); ++i) {
        const ZoomChoice& c = kZoomChoices[i];
        if (c.zoom == zoom_ && (c.zoom != PreviewOptions::Zoom::Percent || c.percent == percent_))
            zoomBox_->setCurrentIndex(i);
    }
    connect(first_, &QPushButton::clicked, this, &PreviewDialog::firstPage);
    connect(previous_, &QPushButton::clicked, this, &PreviewDialog::previousPage);
    connect(next_, &QPushButton::clicked, this, &PreviewDialog::nextPage);
    connect(last_, &QPushButton::clicked, this, &PreviewDialog::lastPage);
    connect(zoomBox_, &QComboBox::activated, this, &PreviewDialog::zoomChosen);
    connect(print_, &QPushButton::clicked, this, &PreviewDialog::printDocument);
    connect(savePdf_, &QPushButton::clicked, this, &PreviewDialog::savePdf);
    connect(close_, &QPushButton::clicked, this, &QDialog::reject);

    auto shortcut = [this](const QKeySequence& key, void (PreviewDialog::*slot)()) {
        connect(new QShortcut(key, this), &QShortcut::activated, this, slot);
    };
    shortcut(QKeySequence(Qt::Key_PageDown), &PreviewDialog::nextPage);
    shortcut(QKeySequence(Qt::Key_PageUp), &PreviewDialog::previousPage);
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_Home), &PreviewDialog::firstPage);
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_End), &PreviewDialog::lastPage);
}

void PreviewDialog::setPage(int page) {
    page = std::clamp(page, 0, std::max(0, pageCount_ - 1));
    if (page == page_) return;
    page_ = page;
    render();
    updateControls();
    scroll_->verticalScrollBar()->setValue(0);
}

void PreviewDialog::setZoom(PreviewOptions::Zoom zoom, int percent) {
    zoom_ = zoom;
    percent_ = std::clamp(percent, 10, 800);
    render();
}

void PreviewDialog::zoomChosen(int index) {
    if (index < 0 || index >= static_cast<int>(std::size(kZoomChoices))) return;
    setZoom(kZoomChoices[index].zoom, kZoomChoices[index].percent);
}

double PreviewDialog::dpiForZoom() const {
    QSizeF paper = source_.pageLayout().fullRect(QPageLayout::Millimeter).size() / kMmPerInch;
    if (paper.isEmpty()) return logicalDpiX();
    // The viewport less a small border around the sheet.
    QSize room = scroll_->viewport()->size() - QSize(16, 16);
    room = room.expandedTo(QSize(50, 50));
    switch (zoom_) {
        case PreviewOptions::Zoom::FitPage:
            return std::min(room.width() / paper.width(), room.height() / paper.height());
        case PreviewOptions::Zoom::FitWidth:
            return (room.width() - scroll_->verticalScrollBar()->sizeHint().width()) /
                   paper.width();
        case PreviewOptions::Zoom::Percent:
            break;
    }
    return logicalDpiX() * percent_ / 100.0;
}

void PreviewDialog::render() {
    dpi_ = std::max(10.0, dpiForZoom());
    double ratio = devicePixelRatioF();
    QImage image = source_.renderPage(page_, qRound(dpi_ * ratio));
    QPixmap pixmap = QPixmap::fromImage(image);
    pixmap.setDevicePixelRatio(ratio);
    view_->setPixmap(pixmap);
    view_->resize(pixmap.deviceIndependentSize().toSize() + QSize(2, 2));
}

void PreviewDialog::updateControls() {
    pageLabel_->setText(QStringLiteral("Página %1 de %2").arg(page_ + 1).arg(pageCount_));
    first_->setEnabled(page_ > 0);
    previous_->setEnabled(page_ > 0);
    next_->setEnabled(page_ + 1 < pageCount_);
    last_->setEnabled(page_ + 1 < pageCount_);
}

void PreviewDialog::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    if (zoom_ != PreviewOptions::Zoom::Percent) render();
}

void PreviewDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    render();
}

void PreviewDialog::printDocument() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(source_.title());
    printer.setPageLayout(source_.pageLayout());
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(QStringLiteral("Imprimir"));
    if (dialog.exec() != QDialog::Accepted) return;
    if (!source_.print(printer))
        prompts_.error(this, QStringLiteral("Não foi possível imprimir o documento."));
}

void PreviewDialog::savePdf() {
    QString path =
        prompts_.saveFile(this, QStringLiteral("Salvar PDF"), suggestedPdfName(source_.title()),
                          QStringLiteral("Arquivos PDF|*.pdf"));
    if (path.isEmpty()) return;
    if (!path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) path += QStringLiteral(".pdf");
    if (!source_.renderToPdf(path))
        prompts_.error(this, QStringLiteral("Não foi possível gravar o arquivo %1.").arg(path));
}

}  // namespace morven
