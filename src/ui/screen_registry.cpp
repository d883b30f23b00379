#include "screen_registry.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include "access_rules.h"
#include "child_screen.h"
#include "data_error.h"
#include "dialogs.h"

namespace morven {

ScreenRegistry::ScreenRegistry(QObject* parent) : QObject(parent) {}

void ScreenRegistry::registerScreen(const QString& className, Factory factory) {
    factories_[className] = std::move(factory);
}

ChildScreen* ScreenRegistry::instance(const QString& className) const {
    auto it = open_.find(className);
    return it == open_.end() ? nullptr : it->data();
}

void ScreenRegistry::showRefusal(const QString& name, QWidget* parent) const {
    Dialogs::instance().message(
        parent, QStringLiteral("Seu acesso não permite abrir \"%1\". Só pode abrir quem tem o "
                               "papel %2.")
                    .arg(caption(name), allowedRolesText(name)));
}

ChildScreen* ScreenRegistry::open(const QString& className) {
    if (!isRegistered(className)) return nullptr;
    if (!allows(className)) {
        showRefusal(className, area_.data());
        return nullptr;
    }
    if (ChildScreen* existing = instance(className)) {
        if (QMdiSubWindow* sub = existing->subWindow()) {
            if (sub->isMinimized()) sub->showNormal();
            sub->show();
            sub->raise();
            if (area_) area_->setActiveSubWindow(sub);
        } else {
            existing->show();
            existing->raise();
            existing->activateWindow();
        }
        return existing;
    }
    auto f = factories_.find(className);
    ChildScreen* screen = nullptr;
    try {
        screen = (*f)();
    } catch (const DataError& e) {
        Dialogs::instance().error(nullptr, e.fullText());
        return nullptr;
    }
    if (!screen) return nullptr;
    screen->setObjectName(screen->objectName().isEmpty() ? className.mid(1) : screen->objectName());
    open_[className] = screen;
    connect(screen, &QObject::destroyed, this, [this, className] { open_.remove(className); });
    connect(screen, &ChildScreen::closing, this, [this, className] { open_.remove(className); });
    if (area_) {
        Qt::WindowFlags flags = Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;
        if (screen->isResizable()) flags |= Qt::WindowMaximizeButtonHint;
        QMdiSubWindow* sub = area_->addSubWindow(screen, flags);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->setWindowIcon(screen->windowIcon());
        if (!screen->isResizable()) {
            screen->adjustSize();
            screen->setFixedSize(screen->size());
            sub->adjustSize();
            sub->setFixedSize(sub->size());
        }
        sub->show();
        area_->setActiveSubWindow(sub);
    } else {
        screen->show();
    }
    emit opened(className, screen);
    return screen;
}

void ScreenRegistry::closeRefused() {
    const auto open = open_;
    for (auto it = open.begin(); it != open.end(); ++it)
        if (it.value() && !allows(it.key())) it.value()->closeScreen();
}

void ScreenRegistry::closeAll() {
    if (area_) {
        for (QMdiSubWindow* sub : area_->subWindowList(QMdiArea::CreationOrder)) sub->close();
        return;
    }
    for (const auto& s : open_.values())
        if (s) s->closeScreen();
}

}  // namespace morven
