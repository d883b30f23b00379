// The one rule of the screens' Enter and Exit handlers, and the key and
// click hooks.

#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>

#include "focus_rule.h"
#include "input_exits.h"
#include "ui_test_util.h"

using namespace morven;
using namespace morven::test;

namespace {

class InputExitsTest : public ControlTest {
  protected:
    void SetUp() override {
        first = add(new QLineEdit);
        second = add(new QLineEdit);
        combo = add(new QComboBox);
        combo->setEditable(true);
        label = add(new QLabel(QStringLiteral("Site")));
        onEnter(first, [this] { events << QStringLiteral("entrou"); });
        onExit(first, [this] {
            // The box has written its own state by then: the handler sees it unfocused.
            events << (first->hasFocus() ? QStringLiteral("saiu com foco")
                                         : QStringLiteral("saiu"));
        });
        onExit(combo, [this] { events << QStringLiteral("saiu da lista"); });
        show();
        events.clear();
    }
    // Sends the focus change as Qt would for that reason.
    void leave(QWidget* box, Qt::FocusReason reason) {
        QFocusEvent out(QEvent::FocusOut, reason);
        QApplication::sendEvent(box, &out);
    }

    QLineEdit *first = nullptr, *second = nullptr;
    QComboBox* combo = nullptr;
    QLabel* label = nullptr;
    QStringList events;
};

TEST_F(InputExitsTest, OnlyARealMoveOfTheFocusIsAnEntryOrAnExit) {
    focus(first);
    focus(second);
    EXPECT_EQ(events, (QStringList{QStringLiteral("entrou"), QStringLiteral("saiu")}));

    events.clear();
    for (Qt::FocusReason reason :
         {Qt::ActiveWindowFocusReason, Qt::PopupFocusReason, Qt::MenuBarFocusReason})
        leave(first, reason);  // a message box, a drop-down, the menu bar
    EXPECT_TRUE(events.isEmpty()) << events.join(QLatin1Char(',')).toStdString();

    // Into a part of the box (the editable drop-down's own line): no exit.
    focus(combo);
    combo->lineEdit()->setFocus(Qt::OtherFocusReason);
    leave(combo, Qt::OtherFocusReason);
    EXPECT_TRUE(events.isEmpty());

    // A busy screen (disabled), or one closing, takes no exits.
    focus(first);
    events.clear();
    window->setEnabled(false);
    leave(first, Qt::TabFocusReason);
    window->setEnabled(true);
    markClosing(window);
    leave(first, Qt::TabFocusReason);
    EXPECT_TRUE(events.isEmpty()) << events.join(QLatin1Char(',')).toStdString();
}

TEST_F(InputExitsTest, AKeyHookTakesItsKeyAndAClickHookItsClick) {
    int f7 = 0, clicks = 0;
    onKey(second, Qt::Key_F7, [&] {
        ++f7;
        return true;
    });
    onClick(label, [&] { ++clicks; });
    focus(second);
    QTest::keyClick(second, Qt::Key_F7);
    QTest::keyClicks(second, "ab");
    EXPECT_EQ(f7, 1);
    EXPECT_EQ(second->text(), QStringLiteral("ab"));
    QTest::mouseClick(label, Qt::LeftButton);
    QTest::mouseClick(label, Qt::RightButton);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
