#include "tf_menu.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QImageReader>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QProcess>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>

#include "access_rules.h"
#include "background_area.h"
#include "calculator.h"
#include "child_screen.h"
#include "data_error.h"
#include "default_background.h"
#include "dialogs.h"
#include "screen_names.h"
#include "screen_registry.h"
#include "status_panels.h"
#include "tab.h"
#include "tf_trelvan.h"

namespace morven {

namespace {

// The open-picture dialog's kinds of file: all of them first, then each one.
const char* const kPictureFilter =
    "Todas as imagens "
    "(*.gif;*.png;*.jpg;*.jpeg;*.bmp;*.ico;*.emf;*.wmf;*.tif;*.tiff)|*.gif;*.png;*.jpg;*.jpeg;*."
    "bmp;*.ico;*.emf;*.wmf;*.tif;*.tiff|Imagem GIF (*.gif)|*.gif|Imagem PNG (*.png)|*.png|"
    "Imagem JPEG (*.jpg)|*.jpg|Imagem JPEG (*.jpeg)|*.jpeg|Bitmaps (*.bmp)|*.bmp|"
    "Ícones (*.ico)|*.ico|Metarquivos avançados (*.emf)|*.emf|Metarquivos (*.wmf)|*.wmf|"
    "Imagens TIFF (*.tif)|*.tif|Imagens TIFF (*.tiff)|*.tiff";

// The main tool bar's buttons are at least this wide, so that the row of
// them looks even.
constexpr int kToolButtonWidth = 64;

// Screens whose top edge is put at 3 after every opening.
bool opensAtTop(const QString& className) {
    return className == screen::TFPedido || className == screen::TFCaixaReceb;
}

QImage loadPicture(const QString& path) {
    QImageReader reader(path);
    reader.setAutoTransform(true);
    return reader.read();
}

}  // namespace

TFMenu::TFMenu(TTab& tab, const ShellSettings& settings, QWidget* parent)
    : QMainWindow(parent),
      tab_(tab),
      settings_(settings),
      registry_(new ScreenRegistry(this)),
      area_(new BackgroundArea(this)),
      builtIn_(defaultBackground()) {
    setObjectName(QStringLiteral("FMenu"));
    setWindowTitle(QStringLiteral("Morven - Gestão Comercial"));
    setCentralWidget(area_);
    registry_->setArea(area_);
    openUrl = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    startProgram = [](const QString& program) { return QProcess::startDetached(program, {}); };
    buildMenus();
    buildToolBar();
    buildStatusBar();
    connect(area_, &BackgroundArea::backgroundDoubleClicked, this, [this] {
        if (runLogin) runLogin(this);
    });
    // Coming back to the program, or to another of its windows, shows what
    // the other workstations stored meanwhile without waiting for the next look.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState s) {
        if (s == Qt::ApplicationActive) tab_.notices().checkNow();
    });
    connect(area_, &QMdiArea::subWindowActivated, this, [this] { tab_.notices().checkNow(); });
    connect(&tab_, &TTab::refreshFailed, this,
            [this](const QString& text) { Dialogs::instance().error(this, text); });
    updateActions();
}

TFMenu::~TFMenu() = default;

QAction* TFMenu::addItem(QMenu* menu, const char* name, const char* caption, ActionIcon icon) {
    QAction* a = menu->addAction(QString::fromUtf8(caption));
    setActionIcon(a, icon);
    a->setObjectName(QString::fromLatin1(name));
    actions_[a->objectName()] = a;
    return a;
}

QAction* TFMenu::addScreenItem(QMenu* menu, const char* name, const char* caption,
                               const QString& className, ActionIcon icon) {
    QAction* a = addItem(menu, name, caption, icon);
    screenOf_[a] = className;
    registry_->setCaption(className, a->text());
    connect(a, &QAction::triggered, this, [this, className] { openScreen(className); });
    return a;
}

QAction* TFMenu::addToolItem(QMenu* menu, const char* name, const char* caption, const QString& key,
                             void (TFMenu::*slot)(), ActionIcon icon) {
    QAction* a = addItem(menu, name, caption, icon);
    toolOf_[a] = key;
    if (registry_->caption(key) == key)
        registry_->setCaption(key, a->text());  // the first entry names it
    connect(a, &QAction::triggered, this, slot);
    return a;
}

void TFMenu::buildMenus() {
    buildRegisterMenus();
    buildCommercialMenu();
    buildFinanceMenu();
    buildToolsMenu();
    buildWindowAndHelpMenus();
    // The screens that only a "+" label or another screen opens.
    registry_->setCaption(screen::TFFabricante, QStringLiteral("Fabricante"));
    registry_->setCaption(screen::TFEstoqueTipo, QStringLiteral("Estoque: Tipo"));
}

QMenu* TFMenu::addMenu(const char* title, const char* name) {
    QMenu* m = menuBar()->addMenu(QString::fromUtf8(title));
    m->setObjectName(QString::fromLatin1(name));
    return m;
}

void TFMenu::buildRegisterMenus() {
    QMenu* cadastro = addMenu("Cadastro", "Cadastro1");
    addScreenItem(cadastro, "Clientes1", "Clientes", screen::TFClientes, ActionIcon::Customers);
    addScreenItem(cadastro, "Produtos1", "Produtos", screen::TFProdutos, ActionIcon::Products);
    addScreenItem(cadastro, "Contatos1", "Contatos", screen::TFContatos, ActionIcon::Contacts);
    addScreenItem(cadastro, "Vendedor1", "Colaboradores", screen::TFVendedor, ActionIcon::Staff);
    addScreenItem(cadastro, "Tarefas1", "Tarefas", screen::TFTarefas, ActionIcon::Tasks);
    cadastro->addSeparator();
    addScreenItem(cadastro, "Cidade1", "Cidade", screen::TFCidade);
    addScreenItem(cadastro, "Bairro1", "Bairro", screen::TFBairro);
    cadastro->addSeparator();
    addItem(cadastro, "Sair1", "Sair", ActionIcon::Exit);  // no action

    QMenu* consultas = addMenu("Consultas", "Consultas1");
    addScreenItem(consultas, "Estoque1", "Estoque", screen::TFEstoque, ActionIcon::Stock);
    addScreenItem(consultas, "Produtos2", "Produtos", screen::TFProdutosCons, ActionIcon::Queries);
    addScreenItem(consultas, "Atividades1", "Atividades", screen::TFConsTarefaPgto,
                  ActionIcon::Activities);
    consultas->addSeparator();
    addScreenItem(consultas, "ItensVendidos1", "Vendas", screen::TFItensVendidos,
                  ActionIcon::Reports);
}

void TFMenu::buildCommercialMenu() {
    QMenu* comercial = addMenu("Comercial", "Comercial1");
    addScreenItem(comercial, "Pedidos1", "Pedidos - Clientes", screen::TFPedido, ActionIcon::Sales);
    addScreenItem(comercial, "PedidosConsultas1", "Pedidos - Consultas", screen::TFPedidoConsulta,
                  ActionIcon::Queries);
    addItem(comercial, "PedidosCliExtorno1", "Pedidos - Extorno")->setVisible(false);
    comercial->addSeparator();
    addScreenItem(comercial, "ResumoVendas1", "Resumo Vendas", screen::TFResumoVendas,
                  ActionIcon::Reports);
    comercial->addSeparator();
    addScreenItem(comercial, "Compras1", "Compras - Fornecedores", screen::TFCompras,
                  ActionIcon::Purchases);
    addScreenItem(comercial, "ComprasConsultas1", "Compras - Consultas", screen::TFComprasCons,
                  ActionIcon::Queries);
}

void TFMenu::buildFinanceMenu() {
    QMenu* financeiro = addMenu("Financeiro", "Financeiro1");
    addScreenItem(financeiro, "Caixa1", "Caixa Movimento", screen::TFCaixa, ActionIcon::CashBook);
    addScreenItem(financeiro, "CaixaRecebimentos1", "Caixa Recebimentos", screen::TFCaixaReceb,
                  ActionIcon::Till);
    addScreenItem(financeiro, "CaixaFech1", "Caixa Fechamento", screen::TFCaixaFech);
    addScreenItem(financeiro, "CaixaCons1", "Caixa Consulta", screen::TFCaixaCons,
                  ActionIcon::Queries);
    financeiro->addSeparator();
    addScreenItem(financeiro, "Contas1", "Contas", screen::TFContas, ActionIcon::Accounts);
    addScreenItem(financeiro, "FormasdePagamento1", "Formas de Pagamento", screen::TFFormaPagto);
    financeiro->addSeparator();
    QMenu* pagar = financeiro->addMenu(QStringLiteral("Contas a Pagar"));
    pagar->setObjectName(QStringLiteral("ContasaPagar1"));
    actions_[QStringLiteral("ContasaPagar1")] = pagar->menuAction();
    pagar->menuAction()->setObjectName(QStringLiteral("ContasaPagar1"));
    addScreenItem(pagar, "Cedente1", "Cedente", screen::TFPagtoCedente);
    addScreenItem(pagar, "Parcelas1", "Parcelas", screen::TFPagtoParcelas, ActionIcon::Payables);
    addScreenItem(pagar, "Baixa1", "Baixa", screen::TFPagtoBaixa);
    addScreenItem(pagar, "Alteraes1", "Alterações", screen::TFPagtoAlterar);
    pagar->addSeparator();
    addScreenItem(pagar, "ConsultaGeral1", "Consulta Geral", screen::TFPgtoPesq);
    addScreenItem(pagar, "ConsultaporConta1", "Consulta por Conta", screen::TFPagtoPesConta);
    addScreenItem(pagar, "ConsultaporCedente1", "Consulta por Cedente", screen::TFPagtoPesqFornec);
}

void TFMenu::buildToolsMenu() {
    QMenu* ferramentas = addMenu("Ferramentas", "Ferramentas1");
    addToolItem(ferramentas, "Backup1", "Backup", tool::kBackup, &TFMenu::ToolButton10Click,
                ActionIcon::Backup);
    addToolItem(ferramentas, "PastadoBackup1", "Pasta do Backup", tool::kPastaBackup,
                &TFMenu::PastadoBackup1Click, ActionIcon::BackupFolder);
    ferramentas->addSeparator();
    addToolItem(ferramentas, "Usurios1", "Usuários", tool::kUsuarios, &TFMenu::Usurios1Click,
                ActionIcon::Users);
    addScreenItem(ferramentas, "VerificarFechamentos1", "Verificar Fechamentos",
                  screen::TFCaixaVerif, ActionIcon::Verify);
    addScreenItem(ferramentas, "RegistrodeAtividades1", "Registro de Atividades",
                  screen::TFRegistroAtividades, ActionIcon::ActivityLog);
    addScreenItem(ferramentas, "ConfigPix1", "PIX", screen::TFConfigPix);
    ferramentas->addSeparator();
    addToolItem(ferramentas, "Calculadora1", "Calculadora", tool::kCalculadora,
                &TFMenu::Calculadora1Click, ActionIcon::Calculator);
    ferramentas->addSeparator();
    QMenu* fundo = ferramentas->addMenu(QStringLiteral("Imagem Fundo"));
    setActionIcon(fundo->menuAction(), ActionIcon::Picture);
    fundo->setObjectName(QStringLiteral("ImagemFundo1"));
    fundo->menuAction()->setObjectName(QStringLiteral("ImagemFundo1"));
    actions_[QStringLiteral("ImagemFundo1")] = fundo->menuAction();
    toolOf_[fundo->menuAction()] = tool::kImagemFundo;
    registry_->setCaption(tool::kImagemFundo, fundo->title());
    connect(addItem(fundo, "Inserir1", "Inserir"), &QAction::triggered, this,
            &TFMenu::Inserir1Click);
    connect(addItem(fundo, "Padro1", "Padrão"), &QAction::triggered, this, &TFMenu::Padro1Click);
}

void TFMenu::buildWindowAndHelpMenus() {
    QMenu* gerencial = addMenu("Gerencial", "Gerencial1");
    addItem(gerencial, "arefas1", "Tarefas", ActionIcon::Tasks);  // no action
    addScreenItem(gerencial, "PaineldoDia1", "Painel do Dia", screen::TFPainelDia,
                  ActionIcon::DayPanel);

    QMenu* janelas = addMenu("Janelas", "Janelas1");
    registry_->setCaption(tool::kJanelas, janelas->title());
    addToolItem(janelas, "Organizar1", "Organizar", tool::kJanelas, &TFMenu::Organizar1Click);
    addToolItem(janelas, "N4", "Minimizar Todas", tool::kJanelas, &TFMenu::N4Click);
    addToolItem(janelas, "MaximizarTodas1", "Maximizar Todas", tool::kJanelas,
                &TFMenu::MaximizarTodas1Click);
    janelas->addSeparator();
    addToolItem(janelas, "Fechar1", "Fechar", tool::kJanelas, &TFMenu::Fechar1Click,
                ActionIcon::Windows);
    addToolItem(janelas, "FecharTodas1", "Fechar Todas", tool::kJanelas,
                &TFMenu::FecharTodas1Click);

    QMenu* ajuda = addMenu("Ajuda", "Ajuda1");
    registry_->setCaption(tool::kAjuda, ajuda->title());
    addToolItem(ajuda, "Informaes1", "Informações", tool::kAjuda, &TFMenu::Informaes1Click,
                ActionIcon::Help);
    addToolItem(ajuda, "Trelvan1", "Trelvan", tool::kAjuda, &TFMenu::Trelvan1Click);
    addToolItem(ajuda, "Contato1", "Contato", tool::kAjuda, &TFMenu::Contato1Click);
    addToolItem(ajuda, "Creditos1", "Créditos", tool::kAjuda, &TFMenu::Creditos1Click,
                ActionIcon::Credits);
}

void TFMenu::addToolButton(const char* name, const char* caption, const char* hint,
                           QAction* action) {
    auto* b = new QToolButton(toolBar_);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setIconSize(QSize(24, 24));
    if (std::optional<ActionIcon> kind = actionIconOf(action)) setActionIcon(b, *kind);
    b->setText(QString::fromUtf8(caption));
    b->setToolTip(QString::fromUtf8(hint));
    b->setMinimumWidth(kToolButtonWidth);
    b->setCursor(Qt::PointingHandCursor);
    b->setAutoRaise(true);
    b->setEnabled(action->isEnabled());
    connect(b, &QToolButton::clicked, action, &QAction::trigger);
    connect(action, &QAction::changed, b, [b, action] { b->setEnabled(action->isEnabled()); });
    toolBar_->addWidget(b);
    toolButtons_[b->objectName()] = b;
}

void TFMenu::buildToolBar() {
    toolBar_ = addToolBar(QStringLiteral("Ferramentas"));
    toolBar_->setObjectName(QStringLiteral("ToolBar1"));
    toolBar_->setMovable(false);
    toolBar_->setIconSize(QSize(24, 24));
    auto* consignado = new QAction(QStringLiteral("Consignado"), this);
    setActionIcon(consignado, ActionIcon::Consignment);
    consignado->setObjectName(QStringLiteral("Consignado"));
    screenOf_[consignado] = screen::TFConsignado;
    connect(consignado, &QAction::triggered, this, [this] { openScreen(screen::TFConsignado); });
    auto* sair = new QAction(QStringLiteral("Sair"), this);
    setActionIcon(sair, ActionIcon::Exit);
    sair->setObjectName(QStringLiteral("Sair"));
    actions_[sair->objectName()] = sair;
    toolOf_[sair] = tool::kSair;
    connect(sair, &QAction::triggered, this, &TFMenu::ToolButton3Click);

    // The caption under the icon is short; the hint says it whole.
    addToolButton("ToolButton1", "Clientes", "Clientes", action(QStringLiteral("Clientes1")));
    addToolButton("ToolButton12", "Compras", "Compras", action(QStringLiteral("Compras1")));
    addToolButton("ToolButton4", "Produtos", "Produtos", action(QStringLiteral("Estoque1")));
    addToolButton("ToolButton6", "Contatos", "Contatos", action(QStringLiteral("Contatos1")));
    addToolButton("ToolButton14", "Consignado", "Consignado", consignado);
    addToolButton("ToolButton7", "Vendas", "Vendas", action(QStringLiteral("Pedidos1")));
    toolBar_->addSeparator();
    addToolButton("ToolButton5", "Recebimentos", "Caixa Recebimentos",
                  action(QStringLiteral("CaixaRecebimentos1")));
    addToolButton("ToolButton2", "Caixa", "Movimento Caixa", action(QStringLiteral("Caixa1")));
    toolBar_->addSeparator();
    addToolButton("ToolButton15", "Painel", "Painel do Dia",
                  action(QStringLiteral("PaineldoDia1")));
    addToolButton("ToolButton13", "Atividades", "Consulta Atividades",
                  action(QStringLiteral("Atividades1")));
    addToolButton("ToolButton10", "Backup", "Backup", action(QStringLiteral("Backup1")));
    toolBar_->addSeparator();
    addToolButton("ToolButton3", "Sair", "Sair", sair);
}

void TFMenu::buildStatusBar() {
    statusBar()->setObjectName(QStringLiteral("StatusBar1"));
    panels_ = new StatusPanels(statusBar(), tab_, settings_);
}

QToolButton* TFMenu::toolButton(const QString& name) const {
    return toolButtons_.value(name);
}

void TFMenu::updateActions() {
    for (auto it = screenOf_.begin(); it != screenOf_.end(); ++it)
        it.key()->setEnabled(registry_->isRegistered(it.value()) && registry_->allows(it.value()));
    // The tools that also need something to work with.
    const QMap<QString, bool> available = {
        {QStringLiteral("Backup1"), bool(showBackupWindow)},
        {QStringLiteral("Usurios1"), bool(showUsersWindow)},
        {QStringLiteral("Informaes1"), !settings_.helpPage.isEmpty()},
        {QStringLiteral("Trelvan1"), !settings_.homePage.isEmpty()},
        {QStringLiteral("Contato1"), !settings_.contactPage.isEmpty()}};
    for (auto it = toolOf_.begin(); it != toolOf_.end(); ++it)
        it.key()->setEnabled(registry_->allows(it.value()) &&
                             available.value(it.key()->objectName(), true));
    // The entries without an action are shown disabled, so that none of
    // them seems to work.
    for (const char* idle : {"PedidosCliExtorno1", "Sair1", "arefas1"})
        action(QString::fromLatin1(idle))->setEnabled(false);
}

void TFMenu::showGreeting() {
    panels_->showGreeting();
}

bool TFMenu::permits(const QString& key) {
    if (registry_->allows(key)) return true;
    registry_->showRefusal(key, this);
    return false;
}

void TFMenu::openScreen(const QString& className) {
    ChildScreen* screen = registry_->open(className);
    if (screen && opensAtTop(className)) {
        if (QMdiSubWindow* sub = screen->subWindow()) sub->move(sub->x(), 3);
    }
}

void TFMenu::ToolButton10Click() {
    if (!showBackupWindow || !permits(tool::kBackup)) return;
    if (!area_->subWindowList().isEmpty()) {
        if (!Dialogs::instance().confirm(
                this,
                QStringLiteral(
                    "Para Executar o Backup Todas Janelas Serão Fechadas, Deseja Continuar?")))
            return;
        registry_->closeAll();
    }
    showBackupWindow(this);
    // The window connects again as it closes.
    panels_->showConnectionSecurity();
}

void TFMenu::PastadoBackup1Click() {
    if (!permits(tool::kPastaBackup)) return;
    openUrl(QUrl::fromLocalFile(settings_.backupFolder));
}

void TFMenu::Usurios1Click() {
    if (showUsersWindow && permits(tool::kUsuarios)) showUsersWindow(this);
}

void TFMenu::Calculadora1Click() {
    if (settings_.calculator.isEmpty()) {
        Dialogs::instance().message(this, noCalculatorText());
        return;
    }
    if (!startProgram(settings_.calculator))
        Dialogs::instance().message(this, calculatorFailedText(settings_.calculator));
}

void TFMenu::Inserir1Click() {
    if (!permits(tool::kImagemFundo)) return;
    QString file = Dialogs::instance().openFile(this, QStringLiteral("Imagem de Fundo"), QString(),
                                                QString::fromUtf8(kPictureFilter));
    if (file.isEmpty()) return;
    Table* morven = tab_.TbMorven;
    try {
        QImage picture = loadPicture(file);
        if (picture.isNull()) throw DataError(QStringLiteral("imagem não localizada!"));
        morven->edit();
        morven->field(QStringLiteral("ImgFundo")).setAsString(file);
        morven->post();
        area_->setPicture(picture);
    } catch (const DataError&) {
        if (morven->isEditing()) morven->cancel();
        Dialogs::instance().message(this, QStringLiteral("imagem não localizada!"));
    }
}

void TFMenu::Padro1Click() {
    if (!permits(tool::kImagemFundo)) return;
    Table* morven = tab_.TbMorven;
    try {
        morven->edit();
        morven->field(QStringLiteral("ImgFundo")).setAsString(QString());
        morven->post();
    } catch (const DataError& e) {
        if (morven->isEditing()) morven->cancel();
        Dialogs::instance().error(this, e.fullText());
        return;
    }
    area_->setPicture(builtIn_);
}

void TFMenu::putBackgroundInPlace() {
    try {
        QString path = tab_.TbMorven->field(QStringLiteral("ImgFundo")).asString();
        area_->setPicture(path.isEmpty() ? builtIn_ : loadPicture(path));
    } catch (...) {
        area_->setPicture(QImage());
    }
}

void TFMenu::Organizar1Click() {
    area_->cascadeSubWindows();
}

void TFMenu::N4Click() {
    const auto windows = area_->subWindowList(QMdiArea::CreationOrder);
    if (windows.isEmpty()) return;
    QMdiSubWindow* active = area_->activeSubWindow();
    for (QMdiSubWindow* w : windows) w->showMinimized();
    if (active) active->showMinimized();
}

void TFMenu::MaximizarTodas1Click() {
    const auto windows = area_->subWindowList(QMdiArea::CreationOrder);
    if (windows.isEmpty()) return;
    QMdiSubWindow* active = area_->activeSubWindow();
    for (QMdiSubWindow* w : windows) w->showNormal();
    if (active) active->showNormal();
}

void TFMenu::Fechar1Click() {
    if (QMdiSubWindow* active = area_->activeSubWindow()) active->close();
}

void TFMenu::FecharTodas1Click() {
    registry_->closeAll();
}

void TFMenu::openPage(const QString& address) {
    if (!address.isEmpty()) openUrl(QUrl::fromUserInput(address));
}

void TFMenu::Informaes1Click() {
    openPage(settings_.helpPage);
}
void TFMenu::Trelvan1Click() {
    openPage(settings_.homePage);
}
void TFMenu::Contato1Click() {
    openPage(settings_.contactPage);
}

void TFMenu::Creditos1Click() {
    TFTrelvan credits(this);
    credits.exec();
}

void TFMenu::ToolButton3Click() {
    close();
}

void TFMenu::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!shown_) {
        shown_ = true;
        if (runLogin)
            QMetaObject::invokeMethod(
                this, [this] { runLogin(this); }, Qt::QueuedConnection);
    }
}

void TFMenu::closeEvent(QCloseEvent* event) {
    // Closing the main window ends the program: open screens close with it.
    // Typed changes not saved are dropped only when the user says so.
    if (!mayCloseScreens(*registry_, this)) {
        event->ignore();
        return;
    }
    registry_->closeAll();
    if (onClosing) onClosing(this);
    event->accept();
}

}  // namespace morven
