#pragma once

#include "dialogs.h"

namespace morven {

// The real dialogs service: Qt message boxes and file dialogs.
class QtDialogs : public Dialogs {
  public:
    void message(QWidget* parent, const QString& text) override;
    void information(QWidget* parent, const QString& text) override;
    void error(QWidget* parent, const QString& text) override;
    bool confirm(QWidget* parent, const QString& text) override;
    bool warning(QWidget* parent, const QString& text) override;
    bool confirmOkCancel(QWidget* parent, const QString& text) override;
    QString openFile(QWidget* parent, const QString& caption, const QString& folder,
                     const QString& filter) override;
    QString saveFile(QWidget* parent, const QString& caption, const QString& path,
                     const QString& filter) override;
    QString chooseFolder(QWidget* parent, const QString& caption, const QString& folder) override;
    void preview(QWidget* parent, PageSource& pages) override;
    void print(QWidget* parent, PageSource& pages) override;
};

}  // namespace morven
