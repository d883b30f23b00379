#pragma once

#include <QString>
#include <QStringList>
#include <deque>
#include <functional>

#include "dialogs.h"

namespace morven::test {

// A dialogs service that answers from a script and records what was asked.
// Installed for its lifetime; the previous service comes back afterwards.
class ScriptedDialogs : public Dialogs {
  public:
    struct Asked {
        QString kind;  // "message", "information", "error", "confirm", "warning", "okcancel",
                       // "open", "save", "folder", "preview", "print"
        QString text;  // message text, or the caption of a file dialog
        QString folder;
    };

    ScriptedDialogs();
    ~ScriptedDialogs() override;

    // Answers, used in order; a question with no scripted answer fails the
    // test and is answered No / cancelled.
    void answer(bool yes) {
        answers_.push_back(yes ? QStringLiteral("yes") : QStringLiteral("no"));
    }
    void answerFile(const QString& path) { answers_.push_back(path); }
    // Called when a report reaches the preview.
    std::function<void(PageSource&)> onPreview;
    // Called with each Yes/No or OK/Cancel question as it is answered: what
    // another user does while the question is on the screen.
    std::function<void(const QString& text)> onQuestion;

    const std::vector<Asked>& asked() const { return asked_; }
    QStringList texts() const;
    QString lastText() const { return asked_.empty() ? QString() : asked_.back().text; }
    void clear() { asked_.clear(); }

    void message(QWidget*, const QString& text) override;
    void information(QWidget*, const QString& text) override;
    void error(QWidget*, const QString& text) override;
    bool confirm(QWidget*, const QString& text) override;
    bool warning(QWidget*, const QString& text) override;
    bool confirmOkCancel(QWidget*, const QString& text) override;
    QString openFile(QWidget*, const QString& caption, const QString& folder,
                     const QString&) override;
    QString saveFile(QWidget*, const QString& caption, const QString& path,
                     const QString&) override;
    QString chooseFolder(QWidget*, const QString& caption, const QString& folder) override;
    void preview(QWidget*, PageSource& pages) override;
    // Recorded as "print" with the document's title as its text.
    void print(QWidget*, PageSource& pages) override;
    // Called when a document is sent to the printer.
    std::function<void(PageSource&)> onPrint;

  private:
    bool takeYes(const QString& kind, const QString& text);
    QString takeFile(const QString& kind, const QString& caption, const QString& folder);

    std::deque<QString> answers_;
    std::vector<Asked> asked_;
    Dialogs* previous_;
};

}  // namespace morven::test
