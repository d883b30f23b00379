#pragma once

// Helpers of the stock screen tests.

#include <QAbstractItemView>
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

// Selects the whole text of a box and types over it.
inline void retype(QWidget* widget, const QString& text) {
    widget->setFocus();
    QTest::keyClick(widget, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
        QTest::keyClick(widget, Qt::Key_Backspace);
    else
        typeText(widget, text);
}

// Double-clicks a line of a grid with the mouse.
inline void doubleClickRow(QAbstractItemView* grid, int row) {
    QRect cell = grid->visualRect(grid->model()->index(row, 1));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
}

}  // namespace morven::test
