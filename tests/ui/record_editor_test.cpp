// The record editor of the register screens: the state rule of its buttons,
// Save as one command with its checks, and what the user reads.

#include <QPushButton>
#include <QSignalSpy>

#include "change_refresh.h"
#include "command.h"
#include "command_runner.h"
#include "data_error.h"
#include "db_edit.h"
#include "record_editor.h"
#include "tab.h"
#include "ui_test_util.h"

using namespace morven;
using namespace morven::test;

namespace {

const QString kNome = QStringLiteral("Nome");

// The district register's table in a window with New, Cancel, Save and a
// name box, on the data module's connection.
class RecordEditorTest : public ControlTest {
  protected:
    void SetUp() override {
        for (const char* name : {"Centro", "Jardim"})
            exec("Insert Into Bairro (Nome) Values (:n)",
                 {{QStringLiteral("n"), Value::text(u8(name))}});
        tab.TbBairro->open();
        name = add(new DBEdit);
        name->setDataSource(tab.dsBairro);
        name->setDataField(kNome);
        for (QPushButton** b : {&newButton, &cancelButton, &saveButton}) *b = add(new QPushButton);
        editor = new RecordEditor(window, tab.connection(), tab.dsBairro);
        editor->bindButtons(newButton, cancelButton, saveButton);
        editor->setFirstBox(name);
        show();
    }

    qint64 stored(const char* name) {
        return db
            ->scalar(QStringLiteral("Select count(*) From Bairro Where Nome = :n"),
                     {{QStringLiteral("n"), Value::text(u8(name))}})
            .toInteger();
    }
    void typeName(const char* text) {
        focus(name);
        typeText(name, u8(text));
    }

    TTab tab{db.settings(), false};
    DBEdit* name = nullptr;
    QPushButton *newButton = nullptr, *cancelButton = nullptr, *saveButton = nullptr;
    RecordEditor* editor = nullptr;
};

TEST_F(RecordEditorTest, NewCancelAndSaveFollowTheStateAndSaveStoresReloadsAndNotifies) {
    EXPECT_TRUE(newButton->isEnabled());
    EXPECT_FALSE(cancelButton->isEnabled() || saveButton->isEnabled());
    Query list(&tab.connection(), {QStringLiteral("Select * From Bairro Order by Nome")});
    list.open();
    // Another list of the districts, read again by the save's notice.
    ChangeRefresh refresh(tab.notices(), {{{&list}, {QStringLiteral("Bairro")}}}, window);
    QSignalSpy notices(&tab.notices(), &ChangeNotices::changed);
    QSignalSpy saved(editor, &RecordEditor::saved);

    editor->startNew();
    EXPECT_TRUE(name->hasFocus());
    EXPECT_EQ(tab.TbBairro->state(), Dataset::State::Insert);
    EXPECT_FALSE(newButton->isEnabled());
    EXPECT_TRUE(cancelButton->isEnabled() && saveButton->isEnabled());
    typeName("Vila Rezende");
    EXPECT_TRUE(editor->save());

    EXPECT_EQ(stored("Vila Rezende"), 1);
    EXPECT_EQ(saved.count(), 1);
    EXPECT_EQ(notices.count(), 1);
    EXPECT_EQ(list.recordCount(), 3);
    EXPECT_TRUE(newButton->isEnabled());
    EXPECT_FALSE(saveButton->isEnabled());
    EXPECT_TRUE(dialogs.asked().empty());
}

TEST_F(RecordEditorTest, ARefusalOrAnEngineFailureKeepsTheRowAsTypedAndStoresNothing) {
    QString refusal;
    editor->addCheck([&]() -> std::optional<RecordEditor::Refusal> {
        if (refusal.isEmpty()) return std::nullopt;
        return RecordEditor::Refusal{refusal, name};
    });
    bool beforePost = false;
    editor->setBeforePost([&] { beforePost = true; });
    // The engine refuses every new district.
    db->executeNative(
        QStringLiteral("Create Trigger NoDistrict Before Insert On Bairro "
                       "Begin Select Raise(Abort, 'bairro recusado pelo banco'); End"));

    editor->startNew();
    typeName("Vila Rezende");
    saveButton->setFocus();
    refusal = QStringLiteral("Bairro já cadastrada!");
    EXPECT_FALSE(editor->save());
    ASSERT_EQ(dialogs.asked().size(), 1u);
    EXPECT_EQ(dialogs.asked()[0].kind, QStringLiteral("message"));
    EXPECT_EQ(dialogs.lastText(), refusal);
    EXPECT_TRUE(name->hasFocus());
    EXPECT_FALSE(beforePost);

    refusal.clear();
    dialogs.clear();
    EXPECT_FALSE(editor->save());
    ASSERT_EQ(dialogs.asked().size(), 1u);
    EXPECT_EQ(dialogs.asked()[0].kind, QStringLiteral("error"));
    EXPECT_TRUE(dialogs.lastText().contains(QStringLiteral("bairro recusado pelo banco")))
        << dialogs.lastText().toStdString();
    EXPECT_TRUE(beforePost);
    EXPECT_EQ(tab.TbBairro->state(), Dataset::State::Insert);
    EXPECT_EQ(tab.TbBairro->field(kNome).asString(), QStringLiteral("Vila Rezende"));
    EXPECT_EQ(tab.TbBairro->recordCount(), 2);
    EXPECT_EQ(stored("Vila Rezende"), 0);
    EXPECT_TRUE(saveButton->isEnabled());
}

TEST_F(RecordEditorTest, TheRunnerShowsRefusalsAndFailures) {
    struct Case {
        const char* what;
        std::function<void(Command&)> define;
        RefusalBox box;
        const char* kind;  // empty: nothing shown
        bool done;
    } cases[] = {
        {"refusal", [](Command& c) { c.checking([] { return QStringLiteral("Não."); }); },
         RefusalBox::Information, "information", false},
        {"refusal as a message",
         [](Command& c) { c.checking([] { return QStringLiteral("Não."); }); }, RefusalBox::Message,
         "message", false},
        {"failure", [](Command& c) { c.doing([] { throw DataError(QStringLiteral("Falhou.")); }); },
         RefusalBox::Information, "error", false},
        {"done", [](Command& c) { c.doing([] {}); }, RefusalBox::Information, "", true},
    };
    for (const Case& c : cases) {
        dialogs.clear();
        Command command(tab.connection());
        c.define(command);
        EXPECT_EQ(runCommand(window, command, c.box).done(), c.done) << c.what;
        if (*c.kind) {
            ASSERT_EQ(dialogs.asked().size(), 1u) << c.what;
            EXPECT_EQ(dialogs.asked()[0].kind, QString::fromLatin1(c.kind)) << c.what;
        } else {
            EXPECT_TRUE(dialogs.asked().empty()) << c.what;
        }
    }
}

}  // namespace
