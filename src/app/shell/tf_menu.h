#pragma once

#include <QImage>
#include <QMainWindow>
#include <QMap>
#include <functional>

#include "icon_cache.h"
#include "shell_settings.h"

class QAction;
class QMenu;
class QToolBar;
class QToolButton;
class QUrl;

namespace morven {

class BackgroundArea;
class ScreenRegistry;
class StatusPanels;
class TTab;

// The main window: a multiple-document frame with the background picture,
// the menu bar and tool bar that open the screens, the tools and the window
// commands, and the status bar (StatusPanels). Each entry is enabled by the
// access matrix for the roles of the session, through the registry's gate.
// The tool bar writes a short caption under each icon; every entry's icon is
// the one of the screen or tool it opens (ActionIcon).
class TFMenu : public QMainWindow {
    Q_OBJECT

  public:
    TFMenu(TTab& tab, const ShellSettings& settings, QWidget* parent = nullptr);
    ~TFMenu() override;

    ScreenRegistry& registry() const { return *registry_; }
    BackgroundArea* area() const { return area_; }
    QAction* action(const QString& name) const { return actions_.value(name); }
    // The menu or tool bar entry that opens a screen class; nullptr when none does.
    QAction* screenAction(const QString& className) const { return screenOf_.key(className); }
    QToolButton* toolButton(const QString& name) const;
    const QImage& builtInPicture() const { return builtIn_; }

    // Enables the entries whose screen or tool exists and that the account
    // at work may use.
    void updateActions();
    // The greeting of the account logged in, with its roles; nothing before
    // a login.
    void showGreeting();
    // Start-up: the background picture from the company record, all in one
    // guarded block: any failure leaves no picture and shows nothing.
    void putBackgroundInPlace();

    // Tools that arrive with later screens; their entries stay disabled
    // until set.
    std::function<void(QWidget*)> showBackupWindow;
    std::function<void(QWidget*)> showUsersWindow;
    std::function<void(QWidget*)> runLogin;
    // Called as the main window closes, after the open screens closed.
    std::function<void(QWidget*)> onClosing;
    // The desktop: opening an address or folder and starting a program.
    std::function<bool(const QUrl&)> openUrl;
    std::function<bool(const QString&)> startProgram;

  public slots:
    void openScreen(const QString& className);
    void ToolButton10Click();  // backup
    void PastadoBackup1Click();
    void Usurios1Click();
    void Calculadora1Click();
    void Inserir1Click();
    void Padro1Click();
    void Organizar1Click();
    void N4Click();
    void MaximizarTodas1Click();
    void Fechar1Click();
    void FecharTodas1Click();
    void Informaes1Click();
    void Trelvan1Click();
    void Contato1Click();
    void Creditos1Click();
    void ToolButton3Click();  // "Sair"

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void buildMenus();
    QMenu* addMenu(const char* title, const char* name);
    // "Cadastro" and "Consultas".
    void buildRegisterMenus();
    void buildCommercialMenu();
    // "Financeiro" with "Contas a Pagar".
    void buildFinanceMenu();
    void buildToolsMenu();
    // "Gerencial", "Janelas" and "Ajuda".
    void buildWindowAndHelpMenus();
    void buildToolBar();
    void buildStatusBar();
    QAction* addItem(QMenu* menu, const char* name, const char* caption,
                     ActionIcon icon = ActionIcon::None);
    QAction* addScreenItem(QMenu* menu, const char* name, const char* caption,
                           const QString& className, ActionIcon icon = ActionIcon::None);
    // An entry of a tool that is not a screen, under its key of the access
    // matrix; triggered, it runs slot.
    QAction* addToolItem(QMenu* menu, const char* name, const char* caption, const QString& key,
                         void (TFMenu::*slot)(), ActionIcon icon = ActionIcon::None);
    // True when the account at work may use the tool; otherwise says so.
    bool permits(const QString& key);
    // A tool bar button that triggers the action, with its caption under
    // the action's icon and the hint as its tooltip.
    void addToolButton(const char* name, const char* caption, const char* hint, QAction* action);
    void openPage(const QString& address);

    TTab& tab_;
    ShellSettings settings_;
    ScreenRegistry* registry_ = nullptr;
    BackgroundArea* area_ = nullptr;
    QToolBar* toolBar_ = nullptr;
    StatusPanels* panels_ = nullptr;
    QImage builtIn_;  // the hidden second picture
    QMap<QString, QAction*> actions_;
    QMap<QAction*, QString> screenOf_;
    QMap<QAction*, QString> toolOf_;
    QMap<QString, QToolButton*> toolButtons_;
    bool shown_ = false;
};

}  // namespace morven
