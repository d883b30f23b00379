#include "child_screen.h"

#include <QCloseEvent>
#include <QMdiSubWindow>

#include "data_error.h"
#include "dialogs.h"
#include "focus_rule.h"
#include "screen_keys.h"

namespace morven {

ChildScreen::ChildScreen(QWidget* parent)
    : QWidget(parent),
      keys_(new ScreenKeys(
          this, [this](QKeyEvent* e) { return previewKey(e); }, [this] { closeScreen(); })) {
    setAttribute(Qt::WA_DeleteOnClose);
}

ChildScreen::~ChildScreen() {
    // The screen's own part is gone by now; its children (datasets, data
    // sources, boxes) are deleted after this, and what they signal on the way
    // out (a dataset closing, a box losing focus) must not reach the slots of
    // a screen that no longer exists.
    const QList<QObject*> children = findChildren<QObject*>();
    for (QObject* child : children) child->blockSignals(true);
}

QMdiSubWindow* ChildScreen::subWindow() const {
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* sub = qobject_cast<QMdiSubWindow*>(w)) return sub;
    return nullptr;
}

void ChildScreen::refreshOn(ChangeNotices& notices, std::vector<ChangeRefresh::Row> rows) {
    delete refresh_;
    refresh_ = new ChangeRefresh(notices, std::move(rows), this);
    refresh_->setErrorHandler(
        [this](const QString& text) { Dialogs::instance().error(this, text); });
}

QStringList ChildScreen::refreshedTables() const {
    return refresh_ ? refresh_->tables() : QStringList();
}

QList<Dataset*> ChildScreen::refreshedDatasets() const {
    return refresh_ ? refresh_->datasets() : QList<Dataset*>();
}

bool ChildScreen::refreshWaiting() const {
    return refresh_ && refresh_->isWaiting();
}

void ChildScreen::closeScreen() {
    if (QMdiSubWindow* sub = subWindow())
        sub->close();
    else
        close();
}

void ChildScreen::closeEvent(QCloseEvent* event) {
    if (!closed_) {
        closed_ = true;
        markClosing(this);
        try {
            FormClose();
        } catch (const DataError& e) {
            Dialogs::instance().error(this, e.fullText());
        }
        emit closing();
    }
    event->accept();
}

}  // namespace morven
