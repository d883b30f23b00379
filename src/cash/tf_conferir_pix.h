#pragma once

#include <QDialog>

class QFormLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace morven {

// Reads a pasted PIX "copia e cola" code back: the key, the amount, the
// receiver's name and city and the transaction id it carries, or what is
// wrong with it. Nothing is stored.
class TFConferirPix : public QDialog {
    Q_OBJECT

  public:
    explicit TFConferirPix(QWidget* parent = nullptr);

  public slots:
    void ButConferirClick();

  private:
    QLineEdit* addField(QFormLayout* form, const char* name, const QString& caption);
    void showFields(const QString& key, const QString& amount, const QString& name,
                    const QString& city, const QString& id);

    QPlainTextEdit* code_ = nullptr;
    QLineEdit* key_ = nullptr;
    QLineEdit* amount_ = nullptr;
    QLineEdit* name_ = nullptr;
    QLineEdit* city_ = nullptr;
    QLineEdit* id_ = nullptr;
    QLabel* verdict_ = nullptr;
};

}  // namespace morven
