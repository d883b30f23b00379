#pragma once

#include <QLabel>
#include <QPointer>

namespace morven {

class ScreenRegistry;

// A label whose caption is a register's name followed by a plus sign
// ("Bairro +"): a click opens that register through the one-instance
// registry, so that a missing entry can be added while a document is typed.
class PlusLabel : public QLabel {
    Q_OBJECT

  public:
    PlusLabel(const QString& caption, ScreenRegistry* registry, const QString& screenClass,
              QWidget* parent = nullptr);
    QString screenClass() const { return screenClass_; }

  signals:
    void opened();

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    QPointer<ScreenRegistry> registry_;
    QString screenClass_;
};

}  // namespace morven
