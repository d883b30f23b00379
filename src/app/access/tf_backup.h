#pragma once

#include <QDateTime>
#include <functional>

#include "icon_cache.h"
#include "modal_screen.h"

class QCheckBox;
class QLabel;
class QSpinBox;
class QLineEdit;
class QTabWidget;
class QToolButton;
class QUrl;

namespace morven {

struct Activity;
class Settings;
class TTab;

// The backup window: dated encrypted backups of the database, the restore of
// a backup over the database, and the repair (compaction) of the database.
// It works with the program's connection closed: opening it reads the two
// remembered paths of the company record and closes the connection; closing
// it reconnects, reopens the company record and stores both paths shown.
// The automatic backup's options (on/off, daily and monthly copies to keep)
// are kept in the installation's settings as soon as they change. Each backup,
// repair and restore done is written to the activity log once it is over (a
// restore's line to the database restored); a failed one writes nothing.
class TFBackup : public ModalScreen {
    Q_OBJECT

  public:
    // clock gives today's date for the backup name and the moment of the
    // safety copy of a restore (the current time when empty).
    TFBackup(TTab& tab, Settings& settings, QWidget* parent = nullptr,
             std::function<QDateTime()> clock = {});
    ~TFBackup() override;

    // Opens a folder in the system's file browser.
    std::function<bool(const QUrl&)> openUrl;

    static QString backupName(const QDate& date);
    // The name of a backup of the server's database (a pg_dump file).
    static QString serverBackupName(const QDate& date);
    // The folder of "Pasta do Backup", the destination proposed when the
    // company record remembers none.
    static QString defaultBackupFolder(const Settings& settings);

  public slots:
    void Button2Click();      // origin
    void Button3Click();      // destination folder
    void ToolButton1Click();  // Criar Backup
    void ToolButton3Click();  // Abrir Pasta Backup
    void ToolButton9Click();  // Reparar
    void ToolButton2Click();  // Sair
    void Button4Click();      // restore source
    void Button5Click();      // restore folder
    void ToolButton5Click();  // Restaurar
    void ToolButton6Click();  // Abrir Pasta Backup
    void ToolButton8Click();  // Sair
    void AutoBackupChange();  // "Backup automático" and its copies to keep

  protected:
    void FormClose() override;

  private:
    QWidget* buildBackupPage();
    QWidget* buildRestorePage();
    QLineEdit* pathBox(QWidget* page, const char* name, bool readOnly);
    QToolButton* barButton(QWidget* page, const char* name, const QString& caption,
                           ActionIcon icon);
    QLayout* buildAutoBackupRow(QWidget* page);
    QString startFolder(const QString& path) const;
    void openBackupFolder();
    void showServer();
    void restoreOnServer();
    // Writes the line of work done (done: what the user is told was done
    // when the line cannot be written) on the database, or on file.
    bool noteDone(const Activity& line, const QString& done, const QString& file = {});

    TTab& tab_;
    Settings& settings_;
    std::function<QDateTime()> clock_;
    bool server_;
    QTabWidget* PageControl1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QLineEdit* Edit3 = nullptr;
    QLineEdit* Edit4 = nullptr;
    QLineEdit* Edit5 = nullptr;
    QLineEdit* Edit6 = nullptr;
    QToolButton* ToolButton9 = nullptr;
    QLabel* LabelSeguranca = nullptr;
    QCheckBox* CheckBackupAutomatico = nullptr;
    QSpinBox* SpinCopiasDiarias = nullptr;
    QSpinBox* SpinCopiasMensais = nullptr;
};

}  // namespace morven
