#include "icon_cache.h"

#include <QHash>
#include <QWidget>

namespace morven {

QIcon themedIcon(const QString& name) {
    static QHash<QString, QIcon> icons;
    auto it = icons.find(name);
    if (it == icons.end())
        it = icons.insert(
            name, QIcon::fromTheme(name, QIcon(QStringLiteral(":/icons/%1.svg").arg(name))));
    return *it;
}

QIcon standardIcon(QStyle::StandardPixmap which, const QWidget* widget) {
    static QHash<QString, QIcon> icons;
    QStyle* style = widget->style();
    const QString key = style->objectName() + QLatin1Char('/') + QString::number(which);
    auto it = icons.find(key);
    if (it == icons.end()) it = icons.insert(key, style->standardIcon(which, nullptr, widget));
    return *it;
}

}  // namespace morven
