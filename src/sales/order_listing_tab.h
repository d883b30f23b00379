#pragma once

#include <QStringList>
#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace morven {

// Tab 5 "F6 - Visualizar" of the order screen: the order listing in a
// read-only box (RichEdit1, fixed-pitch 8 pt, vertical scroll bar, lines
// never wrapped) that holds the single line "Lista do Pedido" until a
// listing is put in it, and the button "Imprimir" (Button5) that prints the
// lines the box holds, without a question. Named TabSheet5; the order screen
// puts it in its tabs and fills the box with setLines. A listing with a PIX
// code shows its QR symbol (PixQr) below the box and prints it below the
// lines.
class OrderListingTab : public QWidget {
    Q_OBJECT

  public:
    explicit OrderListingTab(QWidget* parent = nullptr);

    // Replaces what the box holds, and the PIX code (empty for none).
    void setLines(const QStringList& lines, const QString& pixCode = {});
    QStringList lines() const;
    QString pixCode() const { return pixCode_; }

    QPlainTextEdit* RichEdit1 = nullptr;
    QPushButton* Button5 = nullptr;
    QLabel* PixQr = nullptr;

  public slots:
    // Prints the lines the box holds (printOrderListing).
    void Button5Click();

  private:
    QString pixCode_;
};

}  // namespace morven
