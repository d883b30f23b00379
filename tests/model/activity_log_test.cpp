// The activity log: one line per command, in its transaction, and the
// deletions no command accounted for.

#include <gtest/gtest.h>

#include "activity_log.h"
#include "command.h"
#include "data_error.h"
#include "session.h"
#include "table.h"
#include "test_database.h"

using namespace morven;

namespace {

class ActivityLogTest : public ::testing::Test {
  protected:
    ActivityLogTest() {
        installActivityLog(db.connection());
        Session::logIn(QStringLiteral("ana"), QStringLiteral("Ana"), Role::Caixa);
        Session::setWorkstation(QStringLiteral("Caixa 1"));
        for (const char* name : {"Centro", "Jardim"})
            db->execute(QStringLiteral("Insert Into Bairro (Nome) Values (:n)"),
                        {{QStringLiteral("n"), Value::text(QString::fromLatin1(name))}});
    }
    ~ActivityLogTest() override { Session::logOut(); }
    QStringList lines() {
        QStringList out;
        auto st = db->prepare(QStringLiteral(
            "Select Estacao, Conta, Acao, Objeto, Chave, Texto From Atividade Order by Cod"));
        while (st->step()) {
            QStringList cells;
            for (int i = 0; i < 6; ++i) {
                const auto t = st->cellText(i);
                cells << QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size()));
            }
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }
    test::TestDatabase db;
};

TEST_F(ActivityLogTest, ACommandWritesItsLineWithItsWorkAndAFailedOneNone) {
    Command command(db.connection());
    command.logging({QStringLiteral("Renomeação"), QStringLiteral("Bairro"), 1,
                     QString(250, QLatin1Char('x'))});
    command.doing(
        [this] { db->execute(QStringLiteral("Update Bairro Set Nome = 'Centro Velho'")); });
    ASSERT_TRUE(command.execute().done());
    ASSERT_EQ(lines().size(), 1);
    EXPECT_TRUE(lines()[0].startsWith(QStringLiteral("Caixa 1|ana|Renomeação|Bairro|1|xxx")));
    EXPECT_EQ(lines()[0].section(QLatin1Char('|'), 5).size(), 200);  // cut to the column

    Command failing(db.connection());
    failing.logging({QStringLiteral("Renomeação"), QStringLiteral("Bairro"), 2, {}});
    failing.doing([this] {
        db->execute(QStringLiteral("Update Bairro Set Nome = 'X'"));
        throw DataError(QStringLiteral("Falhou."));
    });
    EXPECT_FALSE(failing.execute().done());
    EXPECT_EQ(lines().size(), 1);
}

TEST_F(ActivityLogTest, ADeletionNoCommandAccountedForIsLoggedOnce) {
    Table districts(&db.connection(), QStringLiteral("Bairro"));
    districts.open();
    const std::int64_t cod = districts.field(QStringLiteral("Cod")).asInteger();
    districts.remove();
    ASSERT_EQ(lines(), QStringList{QStringLiteral("Caixa 1|ana|Exclusão|Bairro|%1|").arg(cod)});

    // A command that logs what it removes in its own words.
    Command removal(db.connection());
    removal.logging({QStringLiteral("Limpeza dos bairros"), QStringLiteral("Bairro"), 0, {}});
    removal.doing([this] { db->execute(QStringLiteral("Delete From Bairro")); });
    ASSERT_TRUE(removal.execute().done());
    EXPECT_EQ(lines().size(), 2);
    EXPECT_TRUE(lines()[1].contains(QStringLiteral("Limpeza dos bairros")));
}

}  // namespace
