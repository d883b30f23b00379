#include "entry_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "icon_cache.h"
#include "screen_keys.h"

namespace morven {

QPixmap loginBanner(int width) {
    QPixmap picture(width, 64);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, width, 64);
    sky.setColorAt(0, QColor(0x1d, 0x3b, 0x5c));
    sky.setColorAt(1, QColor(0x3d, 0x6e, 0x99));
    p.fillRect(picture.rect(), sky);
    QFont title(QStringLiteral("DejaVu Sans"), 20, QFont::Bold);
    p.setFont(title);
    p.setPen(Qt::white);
    p.drawText(QRect(18, 0, width - 36, 64), Qt::AlignVCenter | Qt::AlignLeft,
               QStringLiteral("Morven"));
    QFont sub(QStringLiteral("DejaVu Sans"), 9);
    p.setFont(sub);
    p.setPen(QColor(0xd8, 0xe4, 0xf0));
    p.drawText(QRect(18, 0, width - 36, 64), Qt::AlignVCenter | Qt::AlignRight,
               QStringLiteral("Gestão Comercial"));
    return picture;
}

EntryWindow::EntryWindow(QWidget* parent) : ModalScreen(parent) {
    // A fixed border without any border icons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    keys().setEscCloses(false);
    endProgram = [this] {
        if (QWidget* main = parentWidget() ? parentWidget()->window() : nullptr) main->close();
        QCoreApplication::quit();
    };
}

QLabel* EntryWindow::makeBanner(int width) {
    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("Image1"));
    picture->setPixmap(loginBanner(width));
    return picture;
}

QPushButton* EntryWindow::makeButton(const char* name, const QString& caption, const QIcon& icon,
                                     int minimumWidth) {
    auto* b = new QPushButton(caption, this);
    b->setObjectName(QString::fromLatin1(name));
    b->setIcon(icon);
    b->setAutoDefault(true);  // Enter presses the focused button
    b->setMinimumWidth(minimumWidth);
    return b;
}

QPushButton* EntryWindow::makeQuitButton(int minimumWidth) {
    return makeButton("BitBtn2", QStringLiteral("&Sair"), actionIcon(ActionIcon::Exit),
                      minimumWidth);
}

void EntryWindow::placeUnderBanner(QLabel* banner, QLayout* body, int width) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(banner);
    layout->addLayout(body);
    setFixedSize(width,
                 layout->hasHeightForWidth() ? layout->heightForWidth(width) : sizeHint().height());
}

void EntryWindow::leaveProgram() {
    done(QDialog::Rejected);
    if (endProgram) endProgram();
}

void EntryWindow::closeEvent(QCloseEvent* e) {
    // Alt+F4 and the window system's close: the entry is still pending.
    if (!leaving_) {
        e->ignore();
        return;
    }
    ModalScreen::closeEvent(e);
}

void EntryWindow::showEvent(QShowEvent* e) {
    ModalScreen::showEvent(e);
    if (QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
}

void EntryWindow::reject() {
    // Esc has no meaning here.
}

void EntryWindow::done(int result) {
    leaving_ = true;
    ModalScreen::done(result);
}

}  // namespace morven
