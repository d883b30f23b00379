#include "tf_conferir_pix.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "pix_code.h"

namespace morven {

TFConferirPix::TFConferirPix(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FConferirPix"));
    setWindowTitle(QStringLiteral("Conferir PIX"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Cole aqui o código PIX (copia e cola):"), this));
    code_ = new QPlainTextEdit(this);
    code_->setObjectName(QStringLiteral("MemoCodigo"));
    code_->setTabChangesFocus(true);
    code_->setFixedHeight(70);
    layout->addWidget(code_);
    auto* check = new QPushButton(QStringLiteral("Conferir"), this);
    check->setObjectName(QStringLiteral("ButConferir"));
    connect(check, &QPushButton::clicked, this, &TFConferirPix::ButConferirClick);
    auto* checkRow = new QHBoxLayout;
    checkRow->addStretch();
    checkRow->addWidget(check);
    layout->addLayout(checkRow);

    auto* form = new QFormLayout;
    key_ = addField(form, "EditChave", QStringLiteral("Chave"));
    amount_ = addField(form, "EditValor", QStringLiteral("Valor"));
    name_ = addField(form, "EditNome", QStringLiteral("Nome"));
    city_ = addField(form, "EditCidade", QStringLiteral("Cidade"));
    id_ = addField(form, "EditIdentificacao", QStringLiteral("Identificação"));
    layout->addLayout(form);
    verdict_ = new QLabel(this);
    verdict_->setObjectName(QStringLiteral("LabelResultado"));
    verdict_->setWordWrap(true);
    layout->addWidget(verdict_);

    auto* close = new QPushButton(QStringLiteral("Fechar"), this);
    close->setObjectName(QStringLiteral("ButFechar"));
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    auto* closeRow = new QHBoxLayout;
    closeRow->addStretch();
    closeRow->addWidget(close);
    layout->addLayout(closeRow);
    resize(560, sizeHint().height());
}

QLineEdit* TFConferirPix::addField(QFormLayout* form, const char* name, const QString& caption) {
    auto* box = new QLineEdit(this);
    box->setObjectName(QString::fromLatin1(name));
    box->setReadOnly(true);
    form->addRow(caption, box);
    return box;
}

void TFConferirPix::showFields(const QString& key, const QString& amount, const QString& name,
                               const QString& city, const QString& id) {
    key_->setText(key);
    amount_->setText(amount);
    name_->setText(name);
    city_->setText(city);
    id_->setText(id);
}

void TFConferirPix::ButConferirClick() {
    const PixReading reading = parsePixCode(code_->toPlainText().trimmed());
    if (!reading.ok()) {
        showFields({}, {}, {}, {}, {});
        verdict_->setStyleSheet(QStringLiteral("color: #b00000; font-weight: bold;"));
        verdict_->setText(reading.refusal);
        return;
    }
    const PixPayload& p = reading.payload;
    showFields(p.key,
               reading.hasAmount ? QStringLiteral("R$ ") + p.amount.toDisplayString()
                                 : QStringLiteral("(sem valor: quem paga digita)"),
               p.name, p.city, p.transactionId);
    verdict_->setStyleSheet(QStringLiteral("color: #006400; font-weight: bold;"));
    verdict_->setText(QStringLiteral("Código PIX válido."));
}

}  // namespace morven
