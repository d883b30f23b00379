#pragma once

#include <QMap>
#include <QMdiArea>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>

namespace morven {

class ChildScreen;

// The one-instance registry: one entry per screen class, holding its open
// instance or nothing. Screens are created by the factory registered for
// their class name, so that business areas open each other's screens by
// name without depending on each other. Every way to a screen (the menus, a
// shortcut, a "+" label, another screen) opens it here, so that its gate
// decides for all of them.
class ScreenRegistry : public QObject {
    Q_OBJECT

  public:
    using Factory = std::function<ChildScreen*()>;
    // Whether a screen class, or a tool by its key, may be used now.
    using Gate = std::function<bool(const QString& name)>;

    explicit ScreenRegistry(QObject* parent = nullptr);

    void setArea(QMdiArea* area) { area_ = area; }
    QMdiArea* area() const { return area_; }

    void registerScreen(const QString& className, Factory factory);
    bool isRegistered(const QString& className) const { return factories_.contains(className); }
    // Every registered class, in alphabetical order.
    QStringList classNames() const { return factories_.keys(); }

    // The rights of the account at work; without a gate everything may be
    // opened.
    void setGate(Gate gate) { gate_ = std::move(gate); }
    bool allows(const QString& name) const { return !gate_ || gate_(name); }
    // What messages call a screen or tool (its menu entry's caption); the
    // name itself when none was given.
    void setCaption(const QString& name, const QString& caption) { captions_[name] = caption; }
    QString caption(const QString& name) const { return captions_.value(name, name); }
    // Tells the user that his access does not allow the screen or tool, and
    // who may use it.
    void showRefusal(const QString& name, QWidget* parent = nullptr) const;

    // Brings the open instance to the front, or creates it as a child of the
    // main window; returns it (nullptr when the class is unknown, or refused
    // by the gate: then a message says so and nothing is built).
    ChildScreen* open(const QString& className);
    ChildScreen* instance(const QString& className) const;
    // Closes every child window, first to last.
    void closeAll();
    // Closes the open screens the gate refuses now (another account logged in).
    void closeRefused();

  signals:
    void opened(const QString& className, ChildScreen* screen);

  private:
    QPointer<QMdiArea> area_;
    Gate gate_;
    QMap<QString, QString> captions_;
    QMap<QString, Factory> factories_;
    QMap<QString, QPointer<ChildScreen>> open_;
};

}  // namespace morven
