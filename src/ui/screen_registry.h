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
// name without depending on each other.
class ScreenRegistry : public QObject {
    Q_OBJECT

  public:
    using Factory = std::function<ChildScreen*()>;

    explicit ScreenRegistry(QObject* parent = nullptr);

    void setArea(QMdiArea* area) { area_ = area; }
    QMdiArea* area() const { return area_; }

    void registerScreen(const QString& className, Factory factory);
    bool isRegistered(const QString& className) const { return factories_.contains(className); }
    // Every registered class, in alphabetical order.
    QStringList classNames() const { return factories_.keys(); }

    // Brings the open instance to the front, or creates it as a child of the
    // main window; returns it (nullptr when the class is unknown).
    ChildScreen* open(const QString& className);
    ChildScreen* instance(const QString& className) const;
    // Closes every child window, first to last.
    void closeAll();

  signals:
    void opened(const QString& className, ChildScreen* screen);

  private:
    QPointer<QMdiArea> area_;
    QMap<QString, Factory> factories_;
    QMap<QString, QPointer<ChildScreen>> open_;
};

}  // namespace morven
