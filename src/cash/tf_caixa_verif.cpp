#include "tf_caixa_verif.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

#include "closing_anchor.h"
#include "closing_chain.h"
#include "data_error.h"
#include "dialogs.h"
#include "tab.h"
#include "tool_button.h"

namespace morven {

TFCaixaVerif::TFCaixaVerif(TTab& tab, QWidget* parent) : ChildScreen(parent), tab_(tab) {
    setObjectName(QStringLiteral("FCaixaVerif"));
    setWindowTitle(QStringLiteral("Verificar Fechamentos"));
    ToolRow bar(this);
    bar.add("ToolButton1", "Verificar", ActionIcon::Verify, this, &TFCaixaVerif::ToolButton1Click,
            ToolRow::Caption::Hint);
    bar.addSpacing(16);
    bar.add("ToolButton5", "Sair", ActionIcon::Exit, this, &TFCaixaVerif::closeScreen);
    bar.addStretch();

    summary_ = new QLabel(this);
    summary_->setObjectName(QStringLiteral("Panel1"));
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("ListBox1"));
    list_->setMinimumSize(520, 240);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar.layout());
    layout->addWidget(summary_);
    layout->addWidget(list_);
    ToolButton1Click();
    // Checked again whenever the cash book or its closings change.
    refreshOn(tab.notices(), {{{},
                               {QStringLiteral("Caixa"), QStringLiteral("CaixaFech"),
                                QStringLiteral("CaixaFechHash"), QStringLiteral("CaixaFechSelo")},
                               [this] { ToolButton1Click(); }}});
}

void TFCaixaVerif::ToolButton1Click() {
    list_->clear();
    std::vector<BrokenClosing> broken;
    try {
        broken = verifyClosingChain(tab_.connection(), tab_.settings());
    } catch (const DataError& e) {
        summary_->clear();
        Dialogs::instance().error(this, e.fullText());
        return;
    }
    for (const BrokenClosing& b : broken) list_->addItem(brokenClosingText(b));
    summary_->setText(broken.empty()
                          ? allClosingsMatchText()
                          : QStringLiteral("%1 fechamento(s) não conferem.").arg(broken.size()));
}

}  // namespace morven
