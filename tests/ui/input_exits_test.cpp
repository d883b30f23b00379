// The one rule of the screens' Enter and Exit handlers, the key and click
// hooks, and the search boxes that take Enter.

#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>

#include "child_screen.h"
#include "focus_rule.h"
#include "input_exits.h"
#include "ui_test_util.h"
#include "widget_input.h"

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

TEST(SearchBoxTest, EnterRunsTheSearchAndTheFocusStaysWhereOtherBoxesMoveOn) {
    ChildScreen screen;
    auto* layout = new QVBoxLayout(&screen);
    auto* plain = new QLineEdit(&screen);
    auto* search = new QLineEdit(&screen);
    auto* list = new QLineEdit(&screen);  // as a list grid, its entry clears the search
    for (QWidget* w : {plain, search, list}) layout->addWidget(w);
    QStringList searched;
    onSearch(search, [&] { searched << search->text(); });
    onEnter(list, [&] { search->clear(); });
    screen.show();
    activate(&screen);

    plain->setFocus();
    QTest::keyClick(plain, Qt::Key_Return);
    ASSERT_TRUE(search->hasFocus());
    QTest::keyClicks(search, "sil");
    QTest::keyClick(search, Qt::Key_Return);
    QTest::keyClick(search, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(searched, (QStringList{QStringLiteral("sil"), QStringLiteral("sil")}));
    EXPECT_TRUE(search->hasFocus());
    EXPECT_EQ(search->text(), QStringLiteral("sil"));
}

}  // namespace
