// A screen's refresh table: which lists are read again, when, and what
// waits for an edit to end.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <memory>

#include "change_notices.h"
#include "change_refresh.h"
#include "data_error.h"
#include "other_copy.h"
#include "query.h"
#include "table.h"
#include "test_database.h"

using namespace morven;

namespace {

const QString kBairro = QStringLiteral("Bairro");
const QString kNome = QStringLiteral("Nome");

class ChangeRefreshTest : public ::testing::Test {
  protected:
    ChangeRefreshTest() {
        for (const char* name : {"Centro", "Jardim"})
            db->execute(QStringLiteral("Insert Into Bairro (Nome) Values (:n)"),
                        {{QStringLiteral("n"), Value::text(QString::fromLatin1(name))}});
        notices.attach(db.connection());
        for (Query* q : {&editor, &list, &sorted}) q->open();
    }
    void otherCopyAdds(const char* name) {
        other->execute(QStringLiteral("Insert Into Bairro (Nome) Values (:n)"),
                       {{QStringLiteral("n"), Value::text(QString::fromLatin1(name))}});
        ASSERT_TRUE(test::waitForOtherCopies(notices));
    }
    Query* districts() {
        return new Query(&db.connection(), {QStringLiteral("Select * From Bairro Order by Nome")},
                         &owner);
    }

    test::TestDatabase db;
    std::unique_ptr<Connection> other = db.openAnother();
    ChangeNotices notices;
    QObject owner;
    // The screen's own list that edits rows, another list of the same table,
    // a list whose order the statement gives, and one never opened.
    Query& editor = *districts();
    Query& list = *districts();
    Query& sorted = *districts();
    Query& closed = *districts();
    int followUps = 0;
    ChangeRefresh refresh{notices,
                          {{{&editor}, {kBairro}},
                           {{&list, &closed}, {kBairro}, [this] { ++followUps; }},
                           {{&sorted}, {kBairro}, {}, true}},
                          &owner};
};

TEST_F(ChangeRefreshTest, TheScreensOwnSaveIsItsOwnOtherCopiesChangesReadEveryOpenList) {
    editor.last();
    editor.append();
    editor.field(kNome).setAsString(QStringLiteral("Alto"));
    editor.post();
    EXPECT_EQ(list.recordCount(), 2);  // the screen follows its own save up itself
    EXPECT_EQ(followUps, 0);
    EXPECT_EQ(sorted.recordCount(), 3);  // read again even so: its order is the statement's
    EXPECT_EQ(sorted.field(kNome).asString(), QStringLiteral("Centro"));  // on its row
    sorted.first();
    EXPECT_EQ(sorted.field(kNome).asString(), QStringLiteral("Alto"));

    otherCopyAdds("Vila Rezende");
    EXPECT_EQ(editor.recordCount(), 4);
    EXPECT_EQ(list.recordCount(), 4);
    EXPECT_EQ(followUps, 1);
    EXPECT_FALSE(closed.isActive());
    // Nothing changed since: the next look reads nothing.
    notices.checkNow();
    EXPECT_EQ(followUps, 1);
}

TEST_F(ChangeRefreshTest, ARowBeingEditedKeepsWhatIsTypedAndIsReadOnceTheEditEnds) {
    list.locate(kNome, Value::text(QStringLiteral("Jardim")));
    list.edit();
    list.field(kNome).setAsString(QStringLiteral("Jardim Europa"));
    otherCopyAdds("Vila Rezende");
    EXPECT_TRUE(refresh.isWaiting());
    EXPECT_EQ(list.state(), Dataset::State::Edit);
    EXPECT_EQ(list.field(kNome).asString(), QStringLiteral("Jardim Europa"));
    EXPECT_EQ(list.recordCount(), 2);
    EXPECT_EQ(editor.recordCount(), 3);  // the other rows of the table do not wait

    list.cancel();
    QCoreApplication::processEvents();
    EXPECT_FALSE(refresh.isWaiting());
    EXPECT_EQ(list.recordCount(), 3);
    EXPECT_EQ(list.field(kNome).asString(), QStringLiteral("Jardim"));  // still on its row
    EXPECT_EQ(followUps, 1);
}

TEST_F(ChangeRefreshTest, AListThatCannotBeReadAgainIsReportedOnceAndTheOthersAreRead) {
    db->executeNative(QStringLiteral("CREATE TABLE Rascunho (Cod INTEGER PRIMARY KEY, Nome TEXT)"));
    Query scratch(&db.connection(), {QStringLiteral("Select * From Rascunho")});
    scratch.open();
    ChangeRefresh failing(notices, {{{&scratch, &closed}, {kBairro}}}, &owner);
    QStringList reported;
    failing.setErrorHandler([&](const QString& text) { reported << text; });
    other->executeNative(QStringLiteral("DROP TABLE Rascunho"));
    otherCopyAdds("Vila Rezende");
    ASSERT_EQ(reported.size(), 1);
    EXPECT_TRUE(reported[0].contains(QStringLiteral("Rascunho"))) << reported[0].toStdString();
    EXPECT_EQ(list.recordCount(), 3);
}

}  // namespace
