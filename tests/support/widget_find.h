#pragma once

#include <gtest/gtest.h>

#include <QObject>
#include <QString>
#include <QWidget>

namespace morven::test {

// The child of a screen (or any widget) with this object name; a test
// failure, and null, when it has none.
template <class T = QWidget>
T* child(const QObject* parent, const char* name) {
    T* w = parent->findChild<T*>(QString::fromLatin1(name));
    EXPECT_TRUE(w) << name;
    return w;
}

}  // namespace morven::test
