#pragma once

#include <QDialog>

#include "pix_code.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace morven {

// The static PIX code of one payment shown to the customer at the till: the QR
// code to scan, the amount in large figures, the transaction id and the
// "copia e cola" text with a button that copies it. The code carries no
// confirmation: "Recebido" (accept) is the cashier's word that the money
// arrived; "Cancelar" or Esc rejects. Throws DataError when the code cannot
// be made.
class TFPixQr : public QDialog {
    Q_OBJECT

  public:
    explicit TFPixQr(const PixPayload& payload, QWidget* parent = nullptr);

    // The text in the code.
    const QString& code() const { return code_; }
    // The QR code as drawn on the dialog.
    QImage qrPicture() const;

  public slots:
    void ButCopiarClick();

  private:
    QLabel* buildQr();
    QWidget* buildFacts(const PixPayload& payload);
    QLayout* buildButtons();

    QString code_;
    QLabel* qr_ = nullptr;
    QLineEdit* copy_ = nullptr;
};

}  // namespace morven
