#include "child_screen.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <algorithm>

#include "data_error.h"
#include "dialogs.h"
#include "focus_rule.h"
#include "screen_keys.h"
#include "screen_registry.h"
#include "typed_changes.h"

namespace morven {

const char* const kDropChangesQuestion = "Descartar as alterações não gravadas?";

namespace {

bool askToDrop(QWidget* parent) {
    return Dialogs::instance().warning(parent, QString::fromUtf8(kDropChangesQuestion));
}

void bringToFront(ChildScreen* screen) {
    QMdiSubWindow* sub = screen->subWindow();
    if (sub && sub->mdiArea()) {
        if (sub->isMinimized()) sub->showNormal();
        sub->mdiArea()->setActiveSubWindow(sub);
    } else {
        screen->raise();
        screen->activateWindow();
    }
}

}  // namespace

ChildScreen::ChildScreen(QWidget* parent)
    : QWidget(parent),
      keys_(new ScreenKeys(
          this, [this](QKeyEvent* e) { return previewKey(e); }, [this] { escape(); })),
      typed_(new TypedChanges(this)) {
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

void ChildScreen::escape() {
    if (hasTypedChanges()) {
        if (!askToDrop(this)) return;
        dropTypedChanges();
    }
    closeScreen();
}

bool ChildScreen::hasTypedChanges() const {
    return typed_->pending();
}

void ChildScreen::dropTypedChanges() {
    typed_->drop();
}

void ChildScreen::showEvent(QShowEvent* event) {
    // The screen's controls exist by now.
    typed_->watchControls();
    QWidget::showEvent(event);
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

bool mayCloseScreens(const ScreenRegistry& registry, QWidget* parent) {
    QList<ChildScreen*> typed;
    for (const QString& name : registry.classNames())
        if (ChildScreen* s = registry.instance(name); s && s->hasTypedChanges()) typed << s;
    if (typed.isEmpty()) return true;
    // The screen in front, when it holds some, or the first of them.
    QMdiSubWindow* active = registry.area() ? registry.area()->activeSubWindow() : nullptr;
    auto front = std::find_if(typed.begin(), typed.end(), [active](ChildScreen* s) {
        return active && s->subWindow() == active;
    });
    bringToFront(front != typed.end() ? *front : typed.first());
    if (!askToDrop(parent)) return false;
    for (ChildScreen* s : typed) s->dropTypedChanges();
    return true;
}

}  // namespace morven
