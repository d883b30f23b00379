#include "tf_backup.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include "activity_log.h"
#include "auto_backup.h"
#include "backup_engine.h"
#include "closing_anchor.h"
#include "data_error.h"
#include "dialogs.h"
#include "server_backup.h"
#include "server_settings.h"
#include "settings.h"
#include "shell_settings.h"
#include "tab.h"

namespace morven {

namespace {

const QString kSuccess = QStringLiteral("Copia Realizada com Sucesso!");
const QString kReplace = QStringLiteral("O Arquivo já Existe, deseja substituir?");
const QString kFolderTitle = QStringLiteral("Selecione a pasta de Destino");
const QString kOnServer = QStringLiteral("O banco de dados está no servidor (%1).");

QLabel* caption(QWidget* page, const QString& text) {
    auto* l = new QLabel(text, page);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

QPushButton* locate(QWidget* page, const char* name) {
    auto* b = new QPushButton(QStringLiteral("Localizar"), page);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(true);  // Enter presses the focused button
    return b;
}

QHBoxLayout* row(QWidget* first, QWidget* second = nullptr) {
    auto* r = new QHBoxLayout;
    r->addWidget(first, 1);
    if (second) r->addWidget(second);
    return r;
}

QFrame* separator(QWidget* page) {
    auto* s = new QFrame(page);
    s->setFrameShape(QFrame::VLine);
    s->setFrameShadow(QFrame::Sunken);
    return s;
}

}  // namespace

TFBackup::TFBackup(TTab& tab, Settings& settings, QWidget* parent, std::function<QDateTime()> clock)
    : ModalScreen(parent),
      tab_(tab),
      settings_(settings),
      clock_(std::move(clock)),
      server_(usesServer(settings)) {
    setObjectName(QStringLiteral("FBackup"));
    setWindowTitle(QStringLiteral("Trelvan - Backup"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    if (!clock_) clock_ = [] { return QDateTime::currentDateTime(); };
    openUrl = [](const QUrl& url) { return QDesktopServices::openUrl(url); };

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->addTab(buildBackupPage(), QStringLiteral("Backup       "));
    PageControl1->addTab(buildRestorePage(), QStringLiteral("Restaurar       "));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(PageControl1);
    setFixedSize(sizeHint());

    // 1. The remembered paths (the installation's database and the backup
    // folder when none is remembered yet); 2. the connection is closed.
    QString origin, destination;
    if (tab.isConnected()) {
        try {
            tab.TbMorven->open();
            origin = tab.TbMorven->field(QStringLiteral("BackupOrig")).asString();
            destination = tab.TbMorven->field(QStringLiteral("BackupDest")).asString();
        } catch (const DataError&) {
            // Unreadable company record: the proposed paths below.
        }
    }
    Edit1->setText(origin.isEmpty() ? settings.databasePath() : origin);
    Edit2->setText(destination.isEmpty() ? defaultBackupFolder(settings) : destination);
    tab.closeAll();
    // 3. Today's backup name.
    Edit3->setText(backupName(clock_().date()));
    Edit6->setText(Settings::databaseFileName());
    if (server_) showServer();
}

// On the server the origin and the restore's destination are the server's
// database; the repair (compaction of the file) does not apply to it.
void TFBackup::showServer() {
    const QString where = serverDescription(settings_);
    const QString tip = kOnServer.arg(where);
    Edit1->setText(where);
    Edit5->setText(where);
    // The database the restore replaces, by the name it keeps.
    const QString name = settings_.value(QStringLiteral("Database/Name")).toString();
    Edit6->setText(name.isEmpty() ? where : name);
    Edit3->setText(serverBackupName(clock_().date()));
    findChild<QLabel*>(QStringLiteral("Label4"))
        ->setText(QStringLiteral("Padrão: Morven_AAAA-MM-DD.dump"));
    for (const char* name : {"Button2", "Button5"}) {
        auto* b = findChild<QPushButton*>(QString::fromLatin1(name));
        b->setEnabled(false);
        b->setToolTip(tip);
    }
    ToolButton9->setEnabled(false);
    ToolButton9->setToolTip(
        tip + QStringLiteral(" O reparo vale só para o banco de dados em arquivo; no servidor, "
                             "a manutenção é feita pelo próprio PostgreSQL."));
}

TFBackup::~TFBackup() = default;

QString TFBackup::backupName(const QDate& date) {
    return QStringLiteral("Morven_") + date.toString(QStringLiteral("yyyy-MM-dd")) +
           QStringLiteral(".bkp");
}

QString TFBackup::serverBackupName(const QDate& date) {
    return QStringLiteral("Morven_") + date.toString(QStringLiteral("yyyy-MM-dd")) +
           QStringLiteral(".dump");
}

QString TFBackup::defaultBackupFolder(const Settings& settings) {
    return ShellSettings::read(settings).backupFolder;
}

QLineEdit* TFBackup::pathBox(QWidget* page, const char* name, bool readOnly) {
    auto* e = new QLineEdit(page);
    e->setObjectName(QString::fromLatin1(name));
    e->setReadOnly(readOnly);
    e->setMinimumWidth(420);
    return e;
}

QToolButton* TFBackup::barButton(QWidget* page, const char* name, const QString& text,
                                 ActionIcon icon) {
    auto* b = new QToolButton(page);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(text);
    setActionIcon(b, icon);
    b->setIconSize(QSize(24, 24));
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    b->setAutoRaise(true);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

QWidget* TFBackup::buildBackupPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet1"));
    Edit1 = pathBox(page, "Edit1", true);
    Edit2 = pathBox(page, "Edit2", true);
    Edit3 = pathBox(page, "Edit3", false);
    Edit3->setMinimumWidth(260);
    auto* b2 = locate(page, "Button2");
    auto* b3 = locate(page, "Button3");
    connect(b2, &QPushButton::clicked, this, &TFBackup::Button2Click);
    connect(b3, &QPushButton::clicked, this, &TFBackup::Button3Click);
    auto* pattern = new QLabel(QStringLiteral("Padrão: Morven_AAAA-MM-DD.bkp"), page);
    pattern->setObjectName(QStringLiteral("Label4"));
    pattern->setEnabled(false);
    auto* advice =
        new QLabel(QStringLiteral("Tenha sempre uma cópia do backup em lugar seguro."), page);
    advice->setObjectName(QStringLiteral("Label5"));

    ToolButton9 = barButton(page, "ToolButton9", QStringLiteral("Reparar"), ActionIcon::Repair);
    auto* create =
        barButton(page, "ToolButton1", QStringLiteral("Criar Backup"), ActionIcon::Backup);
    auto* folder = barButton(page, "ToolButton3", QStringLiteral("  Abrir Pasta Backup  "),
                             ActionIcon::BackupFolder);
    auto* quit = barButton(page, "ToolButton2", QStringLiteral("Sair"), ActionIcon::Exit);
    connect(ToolButton9, &QToolButton::clicked, this, &TFBackup::ToolButton9Click);
    connect(create, &QToolButton::clicked, this, &TFBackup::ToolButton1Click);
    connect(folder, &QToolButton::clicked, this, &TFBackup::ToolButton3Click);
    connect(quit, &QToolButton::clicked, this, &TFBackup::ToolButton2Click);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(caption(page, QStringLiteral("Origem")));
    layout->addLayout(row(Edit1, b2));
    layout->addWidget(caption(page, QStringLiteral("Destino")));
    layout->addLayout(row(Edit2, b3));
    layout->addWidget(caption(page, QStringLiteral("Nome do Backup")));
    auto* name = new QHBoxLayout;
    name->addWidget(Edit3);
    name->addWidget(pattern);
    name->addStretch();
    layout->addLayout(name);
    layout->addSpacing(8);
    layout->addLayout(buildAutoBackupRow(page));
    layout->addSpacing(8);
    layout->addWidget(advice);
    layout->addStretch();
    auto* bar = new QHBoxLayout;
    bar->addWidget(ToolButton9);
    bar->addWidget(create);
    bar->addWidget(folder);
    bar->addWidget(separator(page));
    bar->addWidget(quit);
    bar->addStretch();
    layout->addLayout(bar);
    return page;
}

QLayout* TFBackup::buildAutoBackupRow(QWidget* page) {
    AutoBackupOptions options = AutoBackupOptions::read(settings_);
    CheckBackupAutomatico = new QCheckBox(QStringLiteral("Backup automático"), page);
    CheckBackupAutomatico->setObjectName(QStringLiteral("CheckBackupAutomatico"));
    CheckBackupAutomatico->setChecked(options.on);
    CheckBackupAutomatico->setToolTip(
        QStringLiteral("Feito ao fechar o programa, no máximo uma vez por dia."));
    auto copies = [page](const char* name, int value) {
        auto* box = new QSpinBox(page);
        box->setObjectName(QString::fromLatin1(name));
        box->setRange(1, 999);
        box->setValue(value);
        return box;
    };
    SpinCopiasDiarias = copies("SpinCopiasDiarias", options.dailyCopies);
    SpinCopiasMensais = copies("SpinCopiasMensais", options.monthlyCopies);
    SpinCopiasMensais->setMinimum(0);
    connect(CheckBackupAutomatico, &QCheckBox::toggled, this, &TFBackup::AutoBackupChange);
    connect(SpinCopiasDiarias, &QSpinBox::valueChanged, this, &TFBackup::AutoBackupChange);
    connect(SpinCopiasMensais, &QSpinBox::valueChanged, this, &TFBackup::AutoBackupChange);
    auto* row = new QHBoxLayout;
    row->addWidget(CheckBackupAutomatico);
    row->addSpacing(12);
    row->addWidget(new QLabel(QStringLiteral("Cópias diárias:"), page));
    row->addWidget(SpinCopiasDiarias);
    row->addSpacing(12);
    row->addWidget(new QLabel(QStringLiteral("Cópias mensais:"), page));
    row->addWidget(SpinCopiasMensais);
    row->addStretch();
    return row;
}

void TFBackup::AutoBackupChange() {
    AutoBackupOptions options;
    options.on = CheckBackupAutomatico->isChecked();
    options.dailyCopies = SpinCopiasDiarias->value();
    options.monthlyCopies = SpinCopiasMensais->value();
    try {
        options.write(settings_);
    } catch (const DataError& e) {
        Dialogs::instance().error(this, e.fullText());
    }
}

QWidget* TFBackup::buildRestorePage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet2"));
    Edit4 = pathBox(page, "Edit4", true);
    Edit5 = pathBox(page, "Edit5", true);
    Edit6 = pathBox(page, "Edit6", true);
    Edit6->setMinimumWidth(260);
    auto* b4 = locate(page, "Button4");
    auto* b5 = locate(page, "Button5");
    connect(b4, &QPushButton::clicked, this, &TFBackup::Button4Click);
    connect(b5, &QPushButton::clicked, this, &TFBackup::Button5Click);
    auto* notice = new QLabel(
        QStringLiteral("Ao restaurar o backup os dados serão atualizados para a data do arquivo."),
        page);
    notice->setObjectName(QStringLiteral("Label9"));
    LabelSeguranca = new QLabel(page);
    LabelSeguranca->setObjectName(QStringLiteral("LabelSeguranca"));
    LabelSeguranca->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Room for its two lines from the start: the window has a fixed size.
    LabelSeguranca->setMinimumHeight(2 * LabelSeguranca->fontMetrics().lineSpacing() + 2);

    auto* restore =
        barButton(page, "ToolButton5", QStringLiteral("Restaurar"), ActionIcon::Restore);
    auto* folder = barButton(page, "ToolButton6", QStringLiteral("  Abrir Pasta Backup  "),
                             ActionIcon::BackupFolder);
    auto* quit = barButton(page, "ToolButton8", QStringLiteral("Sair"), ActionIcon::Exit);
    connect(restore, &QToolButton::clicked, this, &TFBackup::ToolButton5Click);
    connect(folder, &QToolButton::clicked, this, &TFBackup::ToolButton6Click);
    connect(quit, &QToolButton::clicked, this, &TFBackup::ToolButton8Click);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(caption(page, QStringLiteral("Origem (Backup)")));
    layout->addLayout(row(Edit4, b4));
    layout->addWidget(caption(page, QStringLiteral("Destino (Pasta do Sistema)")));
    layout->addLayout(row(Edit5, b5));
    layout->addWidget(caption(page, QStringLiteral("Arquivo Atualizado")));
    auto* file = new QHBoxLayout;
    file->addWidget(Edit6);
    file->addStretch();
    layout->addLayout(file);
    layout->addSpacing(8);
    layout->addWidget(notice);
    layout->addWidget(LabelSeguranca);
    layout->addStretch();
    auto* bar = new QHBoxLayout;
    bar->addWidget(restore);
    bar->addWidget(folder);
    bar->addWidget(separator(page));
    bar->addWidget(quit);
    bar->addStretch();
    layout->addLayout(bar);
    return page;
}

QString TFBackup::startFolder(const QString& path) const {
    return path.isEmpty() ? QDir::homePath() : path;
}

void TFBackup::Button2Click() {
    QString file =
        Dialogs::instance().openFile(this, QStringLiteral("Origem do Backup"),
                                     startFolder(Edit1->text()), QStringLiteral("Morven|*.db"));
    if (!file.isEmpty()) Edit1->setText(QDir::toNativeSeparators(file));
}

void TFBackup::Button3Click() {
    QString folder =
        Dialogs::instance().chooseFolder(this, kFolderTitle, startFolder(Edit2->text()));
    if (!folder.isEmpty()) Edit2->setText(QDir::toNativeSeparators(folder));
}

void TFBackup::ToolButton1Click() {
    const QString origin = Edit1->text();
    const QString folder = Edit2->text();
    const QString name = Edit3->text();
    auto refuse = [this](const QString& text, QWidget* focus) {
        Dialogs::instance().message(this, text);
        focus->setFocus();
    };
    if (origin.isEmpty())
        return refuse(QStringLiteral("Escolha o arquivo de origem do backup."), Edit1);
    if (folder.isEmpty())
        return refuse(QStringLiteral("Escolha a pasta de destino do backup."), Edit2);
    if (name.trimmed().isEmpty()) return refuse(QStringLiteral("Informe o nome do backup."), Edit3);
    if (name.contains(QLatin1Char('/')) || name == QLatin1String(".") ||
        name == QLatin1String(".."))
        return refuse(QStringLiteral("O nome do backup não pode conter \"/\"."), Edit3);
    // The proposed folder of "Pasta do Backup" is made on the first backup;
    // a chosen folder that went missing (a removed disk) is not.
    if (QDir(folder) == QDir(defaultBackupFolder(settings_))) QDir().mkpath(folder);
    const QString target = QDir(folder).filePath(name);
    if (QFile::exists(target) && !Dialogs::instance().confirm(this, kReplace)) return;
    try {
        if (server_)
            ServerBackup(settings_).backup(target);
        else
            BackupEngine(settings_).backup(origin, target);
    } catch (const DataError& e) {
        Dialogs::instance().error(this, e.fullText());
        return;
    }
    try {
        AutoBackup::recordBackup(settings_, clock_());
    } catch (const DataError& e) {
        Dialogs::instance().error(
            this, QStringLiteral("O backup foi gravado, mas a data do último backup não pôde ser "
                                 "guardada.\n\n") +
                      e.fullText());
        return;
    }
    if (!noteDone({action::kBackup, {}, 0, QStringLiteral("%1, na pasta %2").arg(name, folder)},
                  QStringLiteral("O backup foi gravado")))
        return;
    Dialogs::instance().information(this, kSuccess);
}

bool TFBackup::noteDone(const Activity& line, const QString& done, const QString& file) {
    try {
        writeActivityOn(settings_, line, file);
    } catch (const DataError& e) {
        Dialogs::instance().error(
            this, done +
                      QStringLiteral(", mas não pôde ser anotado no registro de atividades."
                                     "\n\n") +
                      e.fullText());
        return false;
    }
    return true;
}

void TFBackup::openBackupFolder() {
    if (!Edit2->text().isEmpty() && openUrl) openUrl(QUrl::fromLocalFile(Edit2->text()));
}

void TFBackup::ToolButton3Click() {
    openBackupFolder();
}
void TFBackup::ToolButton6Click() {
    openBackupFolder();
}

void TFBackup::ToolButton9Click() {
    try {
        BackupEngine(settings_).repair(settings_.databasePath());
    } catch (const DataError& e) {
        Dialogs::instance().error(this, e.fullText());
        return;
    }
    // Once per opening of the window.
    ToolButton9->setEnabled(false);
    if (!noteDone({action::kRepair,
                   {},
                   0,
                   QStringLiteral("%1 compactado e conferido")
                       .arg(QFileInfo(settings_.databasePath()).fileName())},
                  QStringLiteral("O banco de dados foi reparado")))
        return;
    Dialogs::instance().information(this,
                                    QStringLiteral("O Banco de Dados foi Reparado e Atualizado!"));
}

void TFBackup::Button4Click() {
    QString file = Dialogs::instance().openFile(
        this, QStringLiteral("Origem (Backup)"), startFolder(Edit2->text()),
        server_ ? QStringLiteral("Morven|*.dump") : QStringLiteral("Morven|*.bkp"));
    if (!file.isEmpty()) Edit4->setText(QDir::toNativeSeparators(file));
    if (Edit5->text().isEmpty()) Edit5->setText(QDir::toNativeSeparators(settings_.dataDir()));
}

void TFBackup::Button5Click() {
    QString folder =
        Dialogs::instance().chooseFolder(this, kFolderTitle, startFolder(Edit5->text()));
    if (!folder.isEmpty()) Edit5->setText(QDir::toNativeSeparators(folder));
}

void TFBackup::ToolButton5Click() {
    if (Edit4->text().isEmpty()) {
        Dialogs::instance().message(
            this, QStringLiteral("Escolha o arquivo de backup que será restaurado."));
        return;
    }
    if (Edit5->text().isEmpty()) {
        Dialogs::instance().message(this,
                                    QStringLiteral("Escolha a pasta de destino da restauração."));
        return;
    }
    if (server_) return restoreOnServer();
    const QString target = QDir(Edit5->text()).filePath(Edit6->text());
    if (QFile::exists(target) && !Dialogs::instance().confirm(this, kReplace)) return;
    LabelSeguranca->clear();
    QString safety;
    try {
        safety = BackupEngine(settings_).restore(Edit4->text(), target, clock_());
    } catch (const DataError& e) {
        Dialogs::instance().error(
            this,
            e.message() + QStringLiteral("\nNenhum arquivo foi alterado.") +
                (e.engineText().isEmpty() ? QString() : QStringLiteral("\n\n") + e.engineText()));
        return;
    }
    // The closings after the copy are gone on purpose: the seal this
    // workstation recorded no longer stands for the database.
    forgetRecordedClosingSeal(settings_);
    LabelSeguranca->setText(
        safety.isEmpty() ? QString()
                         : QStringLiteral("O banco de dados substituído foi guardado na pasta de "
                                          "destino como:\n%1")
                               .arg(QFileInfo(safety).fileName()));
    // In the database restored, once it is in place.
    const QString kept = safety.isEmpty() ? QStringLiteral("não havia banco de dados a substituir")
                                          : QStringLiteral("o substituído foi guardado como %1")
                                                .arg(QFileInfo(safety).fileName());
    if (!noteDone({action::kRestore,
                   {},
                   0,
                   QStringLiteral("%1 restaurado em %2; %3")
                       .arg(QFileInfo(Edit4->text()).fileName(), Edit6->text(), kept)},
                  QStringLiteral("O backup foi restaurado"), target))
        return;
    Dialogs::instance().information(this, kSuccess);
}

void TFBackup::restoreOnServer() {
    if (!Dialogs::instance().confirm(
            this, QStringLiteral("O banco de dados do servidor será substituído pelo backup "
                                 "(o atual fica guardado no servidor). Deseja continuar?")))
        return;
    LabelSeguranca->clear();
    QString kept;
    try {
        kept = ServerBackup(settings_).restore(Edit4->text(), clock_());
    } catch (const DataError& e) {
        Dialogs::instance().error(
            this,
            e.message() + QStringLiteral("\nO banco de dados do servidor não foi alterado.") +
                (e.engineText().isEmpty() ? QString() : QStringLiteral("\n\n") + e.engineText()));
        return;
    }
    forgetRecordedClosingSeal(settings_);
    LabelSeguranca->setText(
        QStringLiteral("O banco de dados substituído foi guardado no servidor como:\n%1")
            .arg(kept));
    if (!noteDone({action::kRestore,
                   {},
                   0,
                   QStringLiteral("%1 restaurado no servidor; o substituído foi guardado como %2")
                       .arg(QFileInfo(Edit4->text()).fileName(), kept)},
                  QStringLiteral("O backup foi restaurado")))
        return;
    Dialogs::instance().information(this, kSuccess);
}

void TFBackup::ToolButton2Click() {
    reject();
}
void TFBackup::ToolButton8Click() {
    reject();
}

void TFBackup::FormClose() {
    // 1. Reconnect and open the company record; 2. store both paths shown.
    tab_.reconnect();
    Table* morven = tab_.TbMorven;
    try {
        morven->edit();
        // On the server the origin shown is the server, not a path to remember.
        if (!server_) morven->field(QStringLiteral("BackupOrig")).setAsString(Edit1->text());
        morven->field(QStringLiteral("BackupDest")).setAsString(Edit2->text());
        morven->post();
    } catch (const DataError&) {
        if (morven->isEditing()) morven->cancel();
        throw;
    }
}

}  // namespace morven
