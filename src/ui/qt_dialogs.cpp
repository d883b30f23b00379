#include "qt_dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <exception>

#include "preview_dialog.h"
#include "report.h"

namespace morven {

namespace {

QString appTitle() {
    return QStringLiteral("Morven");
}

bool ask(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text,
         bool yesDefault) {
    QMessageBox box(icon, title, text, QMessageBox::Yes | QMessageBox::No, parent);
    box.button(QMessageBox::Yes)->setText(QStringLiteral("&Sim"));
    box.button(QMessageBox::No)->setText(QStringLiteral("&Não"));
    box.setDefaultButton(yesDefault ? QMessageBox::Yes : QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

void tell(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text) {
    QMessageBox box(icon, title, text, QMessageBox::Ok, parent);
    box.exec();
}

}  // namespace

void QtDialogs::message(QWidget* parent, const QString& text) {
    tell(parent, QMessageBox::NoIcon, appTitle(), text);
}

void QtDialogs::information(QWidget* parent, const QString& text) {
    tell(parent, QMessageBox::Information, QStringLiteral("Informação"), text);
}

void QtDialogs::error(QWidget* parent, const QString& text) {
    tell(parent, QMessageBox::Critical, QStringLiteral("Erro"), text);
}

bool QtDialogs::confirm(QWidget* parent, const QString& text) {
    return ask(parent, QMessageBox::Question, QStringLiteral("Confirmação"), text, true);
}

bool QtDialogs::warning(QWidget* parent, const QString& text) {
    return ask(parent, QMessageBox::Warning, QStringLiteral("ATENÇÃO"), text, false);
}

bool QtDialogs::confirmOkCancel(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Question, QStringLiteral("Confirmação"), text,
                    QMessageBox::Ok | QMessageBox::Cancel, parent);
    box.button(QMessageBox::Cancel)->setText(QStringLiteral("Cancelar"));
    return box.exec() == QMessageBox::Ok;
}

QString QtDialogs::openFile(QWidget* parent, const QString& caption, const QString& folder,
                            const QString& filter) {
    return QFileDialog::getOpenFileName(parent, caption, folder, toQtFilter(filter));
}

QString QtDialogs::saveFile(QWidget* parent, const QString& caption, const QString& path,
                            const QString& filter) {
    return QFileDialog::getSaveFileName(parent, caption, path, toQtFilter(filter));
}

QString QtDialogs::chooseFolder(QWidget* parent, const QString& caption, const QString& folder) {
    return QFileDialog::getExistingDirectory(parent, caption, folder);
}

void QtDialogs::preview(QWidget* parent, PageSource& pages) {
    // Laid out again on every preview, so that it shows the rows as they are
    // now. A dataset that refuses to move (a row that cannot be posted) or a
    // field the report lacks ends here.
    try {
        if (auto* report = dynamic_cast<Report*>(&pages)) report->prepare();
        PreviewDialog dialog(pages, previewPrompts(Dialogs::instance()), parent);
        dialog.exec();
    } catch (const std::exception& e) {
        error(parent, QString::fromStdString(e.what()));
    }
}

void QtDialogs::print(QWidget* parent, PageSource& pages) {
    try {
        if (auto* report = dynamic_cast<Report*>(&pages)) report->prepare();
        QPrinterInfo installed = QPrinterInfo::defaultPrinter();
        if (installed.isNull()) {
            error(parent, QStringLiteral("Nenhuma impressora instalada."));
            return;
        }
        QPrinter printer(installed, QPrinter::HighResolution);
        if (!pages.print(printer))
            error(parent, QStringLiteral("Não foi possível imprimir o documento."));
    } catch (const std::exception& e) {
        error(parent, QString::fromStdString(e.what()));
    }
}

}  // namespace morven
