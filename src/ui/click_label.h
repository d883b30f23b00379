#pragma once

#include <QLabel>

namespace morven {

// A caption that acts when clicked ("Data Conclusão +").
class ClickLabel : public QLabel {
    Q_OBJECT

  public:
    explicit ClickLabel(const QString& caption, QWidget* parent = nullptr);

  signals:
    void clicked();

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

}  // namespace morven
