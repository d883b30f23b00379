#pragma once

#include <QFrame>
#include <QStringList>

class QLabel;

namespace morven {

// One figure of the day's panel: a framed card with its title, the figure
// in large digits and a few lines that detail it. A click (or Space while it
// has the focus) opens the screen behind it.
class PanelFigure : public QFrame {
    Q_OBJECT

  public:
    // name is the card's object name; its labels are name + "Valor" and
    // name + "Detalhe".
    PanelFigure(const char* name, const char* title, QWidget* parent);

    // The figure and its lines; warning shows the figure in the warning
    // colour (something late).
    void setFigure(const QString& value, const QStringList& details, bool warning = false);
    QString value() const;
    QString details() const;

  signals:
    void activated();

  private:
    QLabel* value_ = nullptr;
    QLabel* details_ = nullptr;
};

}  // namespace morven
