#include "panel_figure.h"

#include <QLabel>
#include <QVBoxLayout>

#include "input_exits.h"

namespace morven {

namespace {

const char* const kNormal = "color: #1f3a93;";
const char* const kWarning = "color: #c0392b;";

}  // namespace

PanelFigure::PanelFigure(const char* name, const char* title, QWidget* parent) : QFrame(parent) {
    setObjectName(QString::fromLatin1(name));
    setFrameShape(QFrame::StyledPanel);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setMinimumSize(205, 150);
    setStyleSheet(QStringLiteral("#%1 { background: white; border: 1px solid #b8c2cc; "
                                 "border-radius: 4px; } #%1:focus { border: 2px solid #1f3a93; } "
                                 "#%1:hover { background: #f2f6fb; }")
                      .arg(objectName()));

    auto* caption = new QLabel(QString::fromUtf8(title), this);
    caption->setStyleSheet(QStringLiteral("color: #555; font-weight: bold;"));
    value_ = new QLabel(this);
    value_->setObjectName(objectName() + QStringLiteral("Valor"));
    details_ = new QLabel(this);
    details_->setObjectName(objectName() + QStringLiteral("Detalhe"));
    details_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    details_->setWordWrap(true);
    for (QLabel* label : {caption, value_, details_})
        label->setAttribute(Qt::WA_TransparentForMouseEvents);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 10, 12, 10);
    layout->setSpacing(4);
    layout->addWidget(caption);
    layout->addWidget(value_);
    layout->addWidget(details_, 1);
    setFigure(QString(), {});
    onClick(this, [this] { emit activated(); });
    onKey(this, Qt::Key_Space, [this] {
        emit activated();
        return true;
    });
}

void PanelFigure::setFigure(const QString& value, const QStringList& details, bool warning) {
    value_->setText(value);
    value_->setStyleSheet(QStringLiteral("font-size: 17pt; font-weight: bold; ") +
                          QString::fromLatin1(warning ? kWarning : kNormal));
    details_->setText(details.join(QLatin1Char('\n')));
}

QString PanelFigure::value() const {
    return value_->text();
}

QString PanelFigure::details() const {
    return details_->text();
}

}  // namespace morven
