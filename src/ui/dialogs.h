#pragma once

#include <QString>
#include <memory>

class QWidget;

namespace morven {

class PageSource;
struct PreviewPrompts;

// Every message box, confirmation, file or folder dialog and report preview
// of the program goes through this one service. The program installs the
// real one (Qt dialogs with Portuguese buttons); tests install one that
// answers from a script and records what was asked.
class Dialogs {
  public:
    virtual ~Dialogs() = default;

    static Dialogs& instance();
    // Installs a service and returns the previous one (tests restore it).
    static Dialogs* install(Dialogs* dialogs);

    // A plain message box with OK.
    virtual void message(QWidget* parent, const QString& text) = 0;
    // An information box with OK.
    virtual void information(QWidget* parent, const QString& text) = 0;
    // An error box with OK (period and input errors, engine failures).
    virtual void error(QWidget* parent, const QString& text) = 0;
    // A confirmation with Yes and No, Yes the default; true for Yes.
    virtual bool confirm(QWidget* parent, const QString& text) = 0;
    // A warning titled "ATENÇÃO" with Yes and No, No the default; true for Yes.
    virtual bool warning(QWidget* parent, const QString& text) = 0;
    // A confirmation with OK and Cancel; true for OK.
    virtual bool confirmOkCancel(QWidget* parent, const QString& text) = 0;

    // File choosers; an empty text when cancelled. The filter is written as
    // "Description|pattern;pattern|Description|pattern".
    virtual QString openFile(QWidget* parent, const QString& caption, const QString& folder,
                             const QString& filter) = 0;
    virtual QString saveFile(QWidget* parent, const QString& caption, const QString& path,
                             const QString& filter) = 0;
    virtual QString chooseFolder(QWidget* parent, const QString& caption,
                                 const QString& folder) = 0;

    // Shows a report or a text listing in the modal preview, from which it is
    // printed or saved.
    virtual void preview(QWidget* parent, PageSource& pages) = 0;
    // Sends a report or a text listing straight to the default printer, with
    // no dialog; the print job is named after the document's title. No
    // printer, or a printer that fails, is reported as an error.
    virtual void print(QWidget* parent, PageSource& pages) = 0;
};

// The preview's questions, answered through a dialogs service.
PreviewPrompts previewPrompts(Dialogs& dialogs);

// Converts "Desc|*.a;*.b|Desc2|*.c" into a Qt name filter list.
QString toQtFilter(const QString& filter);

}  // namespace morven
