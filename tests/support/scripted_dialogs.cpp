#include "scripted_dialogs.h"

#include <gtest/gtest.h>

#include "page_source.h"

namespace morven::test {

ScriptedDialogs::ScriptedDialogs() : previous_(Dialogs::install(this)) {}

ScriptedDialogs::~ScriptedDialogs() {
    Dialogs::install(previous_);
}

QStringList ScriptedDialogs::texts() const {
    QStringList out;
    for (const auto& a : asked_) out << a.text;
    return out;
}

void ScriptedDialogs::message(QWidget*, const QString& text) {
    asked_.push_back({"message", text, {}});
}
void ScriptedDialogs::information(QWidget*, const QString& text) {
    asked_.push_back({"information", text, {}});
}
void ScriptedDialogs::error(QWidget*, const QString& text) {
    asked_.push_back({"error", text, {}});
}

bool ScriptedDialogs::takeYes(const QString& kind, const QString& text) {
    asked_.push_back({kind, text, {}});
    if (onQuestion) onQuestion(text);
    if (answers_.empty()) {
        ADD_FAILURE() << "unexpected question: " << text.toStdString();
        return false;
    }
    QString a = answers_.front();
    answers_.pop_front();
    return a == QLatin1String("yes");
}

bool ScriptedDialogs::confirm(QWidget*, const QString& text) {
    return takeYes("confirm", text);
}
bool ScriptedDialogs::warning(QWidget*, const QString& text) {
    return takeYes("warning", text);
}
bool ScriptedDialogs::confirmOkCancel(QWidget*, const QString& text) {
    return takeYes("okcancel", text);
}

QString ScriptedDialogs::takeFile(const QString& kind, const QString& caption,
                                  const QString& folder) {
    asked_.push_back({kind, caption, folder});
    if (answers_.empty()) {
        ADD_FAILURE() << "unexpected file dialog: " << caption.toStdString();
        return {};
    }
    QString a = answers_.front();
    answers_.pop_front();
    return a;
}

QString ScriptedDialogs::openFile(QWidget*, const QString& caption, const QString& folder,
                                  const QString&) {
    return takeFile("open", caption, folder);
}
QString ScriptedDialogs::saveFile(QWidget*, const QString& caption, const QString& path,
                                  const QString&) {
    return takeFile("save", caption, path);
}
QString ScriptedDialogs::chooseFolder(QWidget*, const QString& caption, const QString& folder) {
    return takeFile("folder", caption, folder);
}

void ScriptedDialogs::preview(QWidget*, PageSource& pages) {
    asked_.push_back({"preview", {}, {}});
    if (onPreview) onPreview(pages);
}

void ScriptedDialogs::print(QWidget*, PageSource& pages) {
    asked_.push_back({"print", pages.title(), {}});
    if (onPrint) onPrint(pages);
}

}  // namespace morven::test
