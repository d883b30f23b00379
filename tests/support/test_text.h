#pragma once

// Text helpers of the tests: readable QString output in failures, UTF-8
// literals, and typing into widgets one key at a time.

#include <QApplication>
#include <QKeyEvent>
#include <QString>
#include <QTest>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace morven::test {

inline QString u8(const char* text) {
    return QString::fromUtf8(text);
}

// Types text into a widget, one key event per character (accented letters
// included, which QTest::keyClicks does not accept).
inline void typeText(QWidget* widget, const QString& text) {
    for (QChar c : text) {
        if (c.unicode() < 128) {
            QTest::keyClick(widget, c.toLatin1());
        } else {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(widget, &press);
            QApplication::sendEvent(widget, &release);
        }
    }
}

// Focuses a box, selects its whole text and types over it.
inline void retype(QWidget* widget, const QString& text) {
    widget->setFocus();
    QTest::keyClick(widget, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
        QTest::keyClick(widget, Qt::Key_Backspace);
    else
        typeText(widget, text);
}

}  // namespace morven::test
