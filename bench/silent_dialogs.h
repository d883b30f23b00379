#pragma once

#include "dialogs.h"

namespace morven::bench {

// Nobody answers a measure's dialogs: every message is printed on the error
// output and every question answered No (a file or folder chooser: none).
class SilentDialogs : public Dialogs {
  public:
    void message(QWidget*, const QString& text) override;
    void information(QWidget*, const QString& text) override;
    void error(QWidget*, const QString& text) override;
    bool confirm(QWidget*, const QString& text) override;
    bool warning(QWidget*, const QString& text) override;
    bool confirmOkCancel(QWidget*, const QString& text) override;
    QString openFile(QWidget*, const QString& caption, const QString&, const QString&) override;
    QString saveFile(QWidget*, const QString& caption, const QString&, const QString&) override;
    QString chooseFolder(QWidget*, const QString& caption, const QString&) override;
    void preview(QWidget*, PageSource&) override;
    void print(QWidget*, PageSource&) override;
};

}  // namespace morven::bench
