#include "tf_pix_qr.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "qr_image.h"

namespace morven {

namespace {

// About 300 pixels on the screen: what a phone reads at arm's length.
constexpr int kQrTargetPixels = 300;

}  // namespace

TFPixQr::TFPixQr(const PixPayload& payload, QWidget* parent)
    : QDialog(parent), code_(pixCode(payload)) {
    setObjectName(QStringLiteral("FPixQr"));
    setWindowTitle(QStringLiteral("PIX"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildQr(), 0, Qt::AlignHCenter);
    layout->addWidget(buildFacts(payload));
    layout->addLayout(buildButtons());
    // Room for a good part of the "copia e cola" text beside its button.
    setMinimumWidth(500);
}

QLabel* TFPixQr::buildQr() {
    const QByteArray bytes = code_.toUtf8();
    const int side = qrMatrix(bytes).size() + 8;
    const int modulePixels = std::max(1, kQrTargetPixels / side);
    qr_ = new QLabel(this);
    qr_->setObjectName(QStringLiteral("ImageQr"));
    qr_->setPixmap(QPixmap::fromImage(qrImage(bytes, modulePixels)));
    qr_->setAlignment(Qt::AlignCenter);
    return qr_;
}

QWidget* TFPixQr::buildFacts(const PixPayload& payload) {
    auto* facts = new QWidget(this);
    auto* layout = new QVBoxLayout(facts);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* amount = new QLabel(QStringLiteral("R$ ") + payload.amount.toDisplayString(), facts);
    amount->setObjectName(QStringLiteral("LabelValor"));
    amount->setAlignment(Qt::AlignCenter);
    amount->setStyleSheet(QStringLiteral("font-size: 26pt; font-weight: bold; color: #006400;"));
    auto* id = new QLabel(QStringLiteral("Identificação: ") + payload.transactionId, facts);
    id->setObjectName(QStringLiteral("LabelId"));
    id->setAlignment(Qt::AlignCenter);
    id->setStyleSheet(QStringLiteral("font-size: 12pt;"));
    auto* hint = new QLabel(QStringLiteral("PIX Copia e Cola"), facts);
    hint->setStyleSheet(QStringLiteral("color: #444;"));
    copy_ = new QLineEdit(code_, facts);
    copy_->setObjectName(QStringLiteral("EditCopiaCola"));
    copy_->setReadOnly(true);
    copy_->setCursorPosition(0);
    auto* copyButton = new QPushButton(QStringLiteral("Copiar"), facts);
    copyButton->setObjectName(QStringLiteral("ButCopiar"));
    copyButton->setAutoDefault(false);
    connect(copyButton, &QPushButton::clicked, this, &TFPixQr::ButCopiarClick);
    auto* copyRow = new QHBoxLayout;
    copyRow->addWidget(copy_, 1);
    copyRow->addWidget(copyButton);
    layout->addWidget(amount);
    layout->addWidget(id);
    layout->addWidget(hint);
    layout->addLayout(copyRow);
    auto* note = new QLabel(
        QStringLiteral("Confira no aplicativo do banco que o valor chegou antes de clicar em "
                       "Recebido."),
        facts);
    note->setWordWrap(true);
    note->setStyleSheet(QStringLiteral("color: #800000;"));
    layout->addWidget(note);
    return facts;
}

QLayout* TFPixQr::buildButtons() {
    auto* received = new QPushButton(QStringLiteral("Recebido"), this);
    received->setObjectName(QStringLiteral("ButRecebido"));
    auto* cancel = new QPushButton(QStringLiteral("Cancelar"), this);
    cancel->setObjectName(QStringLiteral("ButCancelar"));
    // Enter alone never says the money arrived.
    received->setAutoDefault(false);
    cancel->setAutoDefault(false);
    connect(received, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(received);
    row->addWidget(cancel);
    return row;
}

QImage TFPixQr::qrPicture() const {
    return qr_->pixmap().toImage();
}

void TFPixQr::ButCopiarClick() {
    QApplication::clipboard()->setText(code_);
    copy_->selectAll();
}

}  // namespace morven
