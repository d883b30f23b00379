#pragma once

#include <QImage>
#include <QMdiArea>

namespace morven {

// The multiple-document area of the main window with its background picture
// stretched over the whole client area, behind the child windows.
class BackgroundArea : public QMdiArea {
    Q_OBJECT

  public:
    explicit BackgroundArea(QWidget* parent = nullptr);

    void setPicture(const QImage& picture);  // a null image shows no picture
    const QImage& picture() const { return picture_; }

  signals:
    void backgroundDoubleClicked();

  protected:
    void paintEvent(QPaintEvent* event) override;
    bool viewportEvent(QEvent* event) override;

  private:
    QImage picture_;
};

}  // namespace morven
