#include "silent_dialogs.h"

#include <QString>
#include <cstdio>

namespace morven::bench {

namespace {

bool note(const char* kind, const QString& text) {
    std::fprintf(stderr, "%s: %s\n", kind, qPrintable(text));
    return false;
}

}  // namespace

void SilentDialogs::message(QWidget*, const QString& text) {
    note("mensagem", text);
}
void SilentDialogs::information(QWidget*, const QString& text) {
    note("informação", text);
}
void SilentDialogs::error(QWidget*, const QString& text) {
    note("erro", text);
}
bool SilentDialogs::confirm(QWidget*, const QString& text) {
    return note("pergunta", text);
}
bool SilentDialogs::warning(QWidget*, const QString& text) {
    return note("aviso", text);
}
bool SilentDialogs::confirmOkCancel(QWidget*, const QString& text) {
    return note("pergunta", text);
}
QString SilentDialogs::openFile(QWidget*, const QString& caption, const QString&, const QString&) {
    note("arquivo", caption);
    return {};
}
QString SilentDialogs::saveFile(QWidget*, const QString& caption, const QString&, const QString&) {
    note("arquivo", caption);
    return {};
}
QString SilentDialogs::chooseFolder(QWidget*, const QString& caption, const QString&) {
    note("pasta", caption);
    return {};
}
void SilentDialogs::preview(QWidget*, PageSource&) {
    note("visualização", QString());
}
void SilentDialogs::print(QWidget*, PageSource&) {
    note("impressão", QString());
}

}  // namespace morven::bench
