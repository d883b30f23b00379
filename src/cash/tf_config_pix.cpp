#include "tf_config_pix.h"

#include <QGridLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include "activity_log.h"
#include "connection.h"
#include "data_error.h"
#include "data_source.h"
#include "db_edit.h"
#include "db_lookup_combo_box.h"
#include "dialogs.h"
#include "form_builder.h"
#include "pix_key.h"
#include "tab.h"
#include "table.h"
#include "tf_conferir_pix.h"
#include "tool_button.h"

namespace morven {

namespace {

const QString kChave = QStringLiteral("Chave");
const QString kNome = QStringLiteral("Nome");
const QString kCidade = QStringLiteral("Cidade");
const QString kCdFormaPagto = QStringLiteral("CdFormaPagto");

}  // namespace

TFConfigPix::TFConfigPix(TTab& tab, QWidget* parent) : ChildScreen(parent), tab_(tab) {
    setObjectName(QStringLiteral("FConfigPix"));
    setWindowTitle(QStringLiteral("PIX"));

    // The methods the till offers; the one stored is shown even when it was
    // made inactive later.
    TbFormaPagto = new Table(&tab.connection(), QStringLiteral("FormaPagto"), this);
    TbFormaPagto->setSort(QStringLiteral("Nome"));
    TbFormaPagto->setFilter(QStringLiteral("Ativo = True"));
    dsFormaPagto = new DataSource(TbFormaPagto, this);
    TbConfigPix = new Table(&tab.connection(), QStringLiteral("ConfigPix"), this);
    TbConfigPix->setSort(QStringLiteral("Cod"));
    TbConfigPix->afterWrite = [this](Dataset& d) { logSave(d); };
    dsConfigPix = new DataSource(TbConfigPix, this);
    TbFormaPagto->open();
    TbConfigPix->open();

    buildControls();
    defineEditor();
    startRowWhenNone();
    // The account saved and the methods changed at another workstation.
    refreshOn(tab.notices(),
              {{{TbConfigPix}, {QStringLiteral("ConfigPix")}, [this] { startRowWhenNone(); }},
               {{TbFormaPagto}, {QStringLiteral("FormaPagto")}}});
}

void TFConfigPix::buildControls() {
    ToolRow bar(this);
    save_ = bar.add("ButSalvar", "Salvar", ActionIcon::Save, this, &TFConfigPix::ButSalvarClick,
                    ToolRow::Caption::Hint);
    bar.add("ButConferir", "Conferir PIX", ActionIcon::Verify, this, &TFConfigPix::ButConferirClick,
            ToolRow::Caption::Hint);
    bar.addSpacing(16);
    bar.add("ButSair", "Sair", ActionIcon::Exit, this, &TFConfigPix::ButSairClick,
            ToolRow::Caption::Hint);
    bar.addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar.layout());
    layout->addWidget(buildForm(), 1);
}

QWidget* TFConfigPix::buildForm() {
    FormBuilder form(this, dsConfigPix);
    key_ = form.edit("EditChave", "Chave", 420);
    name_ = form.edit("EditNome", "Nome", 420);
    city_ = form.edit("EditCidade", "Cidade", 260);
    method_ = form.lookup("DBLookupFormaPagto", "CdFormaPagto", dsFormaPagto, 260);

    auto* box = new QWidget(this);
    auto* g = new QGridLayout(box);
    g->addWidget(form.label("Chave PIX"), 0, 0);
    g->addWidget(key_, 0, 1, Qt::AlignLeft);
    // A line of help under a box.
    auto help = [box, g](const QString& text, int row) {
        auto* line = new QLabel(text, box);
        line->setStyleSheet(QStringLiteral("color: #1d3b5c;"));
        g->addWidget(line, row, 1);
    };
    help(QStringLiteral("CPF, CNPJ, e-mail, telefone (+55, DDD e número) ou chave aleatória, "
                        "como está cadastrada no banco."),
         1);
    g->addWidget(form.label("Nome de quem recebe"), 2, 0);
    g->addWidget(name_, 2, 1, Qt::AlignLeft);
    g->addWidget(form.label("Cidade"), 3, 0);
    g->addWidget(city_, 3, 1, Qt::AlignLeft);
    help(QStringLiteral("No código vão até 25 letras do nome e 15 da cidade, em maiúsculas e "
                        "sem acentos."),
         4);
    g->addWidget(form.label("Forma de pagamento"), 5, 0);
    g->addWidget(method_, 5, 1, Qt::AlignLeft);
    g->setColumnStretch(1, 1);
    g->setRowStretch(6, 1);
    setTabOrder(key_, name_);
    setTabOrder(name_, city_);
    setTabOrder(city_, method_);
    return box;
}

void TFConfigPix::defineEditor() {
    editor_ = new RecordEditor(this, tab_.connection(), dsConfigPix);
    editor_->bindButtons(nullptr, nullptr, save_);
    editor_->setFirstBox(key_);
    editor_->addCheck([this] { return oneRowRefusal(); });
    editor_->addCheck([this] { return keyRefusal(); });
    editor_->addCheck([this] { return textRefusal(); });
    editor_->addCheck([this] { return methodRefusal(); });
    editor_->setBeforePost([this] { normalize(); });
    editor_->updateState();
}

// With no account stored the boxes start a new one.
void TFConfigPix::startRowWhenNone() {
    if (TbConfigPix->recordCount() > 0 || TbConfigPix->isEditing()) return;
    try {
        TbConfigPix->append();
    } catch (const DataError& e) {
        Dialogs::instance().error(this, e.fullText());
    }
}

std::optional<RecordEditor::Refusal> TFConfigPix::oneRowRefusal() const {
    // Another workstation may have stored the account since this one opened.
    if (TbConfigPix->state() != Dataset::State::Insert) return std::nullopt;
    if (tab_.connection().scalar(QStringLiteral("Select Count(*) From ConfigPix")).toInteger() == 0)
        return std::nullopt;
    return RecordEditor::Refusal{
        QStringLiteral("O PIX já foi configurado em outra estação. Feche esta tela e abra-a de "
                       "novo para ver e alterar o que foi gravado."),
        key_};
}

std::optional<RecordEditor::Refusal> TFConfigPix::keyRefusal() const {
    const PixKey key = normalizedPixKey(TbConfigPix->field(kChave).asString());
    if (!key.ok()) return RecordEditor::Refusal{key.refusal, key_};
    return std::nullopt;
}

std::optional<RecordEditor::Refusal> TFConfigPix::textRefusal() const {
    if (TbConfigPix->field(kNome).asString().trimmed().isEmpty())
        return RecordEditor::Refusal{
            QStringLiteral("Informe o nome de quem recebe o PIX, como o banco o mostra."), name_};
    if (TbConfigPix->field(kCidade).asString().trimmed().isEmpty())
        return RecordEditor::Refusal{QStringLiteral("Informe a cidade de quem recebe o PIX."),
                                     city_};
    return std::nullopt;
}

std::optional<RecordEditor::Refusal> TFConfigPix::methodRefusal() const {
    const Value method = TbConfigPix->field(kCdFormaPagto).value();
    if (method.isNull())
        return RecordEditor::Refusal{
            QStringLiteral("Escolha a forma de pagamento que é o PIX no caixa."), method_};
    // Read again here: another workstation may have removed the method.
    const Value name =
        tab_.connection().scalar(QStringLiteral("Select Nome From FormaPagto Where Cod = :Cod"),
                                 {{QStringLiteral("Cod"), method}});
    if (name.isNull())
        return RecordEditor::Refusal{
            QStringLiteral("A forma de pagamento escolhida não existe mais. Escolha outra."),
            method_};
    return std::nullopt;
}

// The key as it goes into the code; the name and city as typed, without the
// spaces around them.
void TFConfigPix::normalize() {
    TbConfigPix->field(kChave).setAsString(
        normalizedPixKey(TbConfigPix->field(kChave).asString().trimmed()).key);
    for (const QString& name : {kNome, kCidade})
        TbConfigPix->field(name).setAsString(TbConfigPix->field(name).asString().simplified());
}

// A PIX key is public, but the line says only what kind of key and which
// method were chosen.
void TFConfigPix::logSave(Dataset& row) {
    const PixKey key = normalizedPixKey(row.field(kChave).asString());
    const Value method =
        tab_.connection().scalar(QStringLiteral("Select Nome From FormaPagto Where Cod = :Cod"),
                                 {{QStringLiteral("Cod"), row.field(kCdFormaPagto).value()}});
    writeActivity(tab_.connection(), {action::kPixSettings, QStringLiteral("ConfigPix"),
                                      row.field(QStringLiteral("Cod")).asInteger(),
                                      QStringLiteral("Tipo da chave: %1; forma de pagamento: %2")
                                          .arg(pixKeyKindName(key.kind),
                                               method.isNull() ? QString() : method.toText())});
}

void TFConfigPix::ButSalvarClick() {
    editor_->save();
}

void TFConfigPix::ButConferirClick() {
    TFConferirPix dialog(this);
    dialog.exec();
}

void TFConfigPix::ButSairClick() {
    closeScreen();
}

void TFConfigPix::FormClose() {
    editor_->close();
    TbConfigPix->close();
    TbFormaPagto->close();
}

}  // namespace morven
