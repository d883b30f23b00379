#include "auto_backup_run.h"

#include <QApplication>
#include <QDir>
#include <QProgressDialog>

#include "auto_backup.h"
#include "data_error.h"
#include "dialogs.h"
#include "settings.h"
#include "tab.h"
#include "tf_backup.h"

namespace morven {

namespace {

// The folder remembered by the backup window, as stored now (read before the
// connection closes).
QString backupFolder(TTab& tab, const Settings& settings) {
    QString folder;
    if (tab.isConnected()) {
        try {
            folder =
                tab.connection().scalar(QStringLiteral("Select BackupDest From Morven")).toText();
        } catch (const DataError&) {
            // Unreadable company record: "Pasta do Backup".
        }
    }
    return folder.isEmpty() ? TFBackup::defaultBackupFolder(settings) : folder;
}

}  // namespace

bool runAutoBackupOnClose(QWidget* parent, TTab& tab, Settings& settings,
                          const std::function<QDateTime()>& clock) {
    AutoBackup backup(settings, clock);
    if (!backup.isDue()) return false;
    const QString folder = backupFolder(tab, settings);
    // "Pasta do Backup" is made on the first copy; a chosen folder that went
    // missing (a removed disk) is not.
    if (QDir(folder) == QDir(TFBackup::defaultBackupFolder(settings))) QDir().mkpath(folder);
    tab.closeAll();

    QProgressDialog progress(QStringLiteral("Backup automático…"), QString(), 0, 2, parent);
    progress.setObjectName(QStringLiteral("ProgressoBackup"));
    progress.setWindowTitle(QStringLiteral("Backup automático"));
    progress.setWindowModality(Qt::ApplicationModal);
    progress.setMinimumDuration(0);
    progress.setValue(0);
    int stage = 0;
    auto step = [&](const QString& text) {
        progress.setLabelText(text);
        progress.setValue(stage++);
        QApplication::processEvents();
    };
    QStringList notRemoved;
    try {
        notRemoved = backup.run(settings.databasePath(), folder, step);
    } catch (const DataError& e) {
        progress.close();
        Dialogs::instance().error(
            parent, QStringLiteral("O backup automático não foi feito.\n\n") + e.fullText());
        return false;
    }
    progress.setValue(2);
    if (!backup.logFailure().isEmpty())
        Dialogs::instance().error(parent, QStringLiteral("O backup automático foi feito, mas não "
                                                         "pôde ser anotado no registro de "
                                                         "atividades.\n\n") +
                                              backup.logFailure());
    if (!notRemoved.isEmpty())
        Dialogs::instance().error(parent,
                                  QStringLiteral("O backup automático foi feito, mas estas cópias "
                                                 "antigas não puderam ser removidas:\n") +
                                      notRemoved.join(QLatin1Char('\n')));
    return true;
}

void warnOfStaleBackup(QWidget* parent, Settings& settings,
                       const std::function<QDateTime()>& clock) {
    QString warning = AutoBackup(settings, clock).staleWarning();
    if (!warning.isEmpty()) Dialogs::instance().information(parent, warning);
}

}  // namespace morven
