#include <gtest/gtest.h>

#include <QSignalSpy>

#include "command.h"
#include "data_error.h"
#include "query.h"
#include "tab.h"
#include "table.h"
#include "test_database.h"
#include "test_text.h"

using namespace morven;
using morven::test::u8;

namespace {

const QString kNome = QStringLiteral("Nome");
const QString kCod = QStringLiteral("Cod");

// Three districts and two cities; the data module's own connection runs the
// commands, as the screens' do.
class CommandTest : public ::testing::Test {
  protected:
    CommandTest() {
        for (const char* n : {"Centro", "Jardim", "Vila Rezende"}) addDistrict(n);
        db->execute(QStringLiteral("Insert Into Cidade (Nome, CdEstado) Values ('Campinas', 25)"));
        db->execute(QStringLiteral("Insert Into Cidade (Nome, CdEstado) Values ('Limeira', 25)"));
    }

    void addDistrict(const char* name) {
        db->execute(QStringLiteral("Insert Into Bairro (Nome) Values (:n)"),
                    {{QStringLiteral("n"), Value::text(u8(name))}});
    }
    qint64 count(const char* sql) { return db->scalar(u8(sql)).toInteger(); }
    QStringList names(Dataset* d) {
        QStringList out;
        for (int row = 0; row < d->recordCount(); ++row)
            out << d->valueAt(row, d->fieldIndex(kNome)).toText();
        return out;
    }
    // A statement the engine refuses, so that its own text is reported.
    static void engineFailure(Connection& c) {
        c.execute(QStringLiteral("Insert Into TabelaQueNaoExiste (Nome) Values ('x')"));
    }

    test::TestDatabase db;
    TTab tab{db.settings(), false};
};

TEST_F(CommandTest, AFailedCommandStoresNothingAndLeavesTheDatasetsAsTheyShowed) {
    Table* districts = tab.TbBairro;
    districts->open();
    districts->locate(kNome, Value::text(QStringLiteral("Jardim")));
    const Value jardim = districts->field(kCod).value();
    // A city being typed on a screen, which the command posts.
    Query cities(&tab.connection(), {QStringLiteral("Select *"), QStringLiteral("From Cidade"),
                                     QStringLiteral("Order by Nome")});
    cities.open();
    cities.last();
    cities.append();
    cities.field(kNome).setAsString(QStringLiteral("Piracicaba"));
    cities.field(QStringLiteral("CdEstado")).setAsInteger(25);
    QSignalSpy notices(&tab.notices(), &ChangeNotices::changed);

    Command command(tab.connection());
    command.touching(*districts).touching(cities);
    Value newKey;
    command.doing([&] {
        cities.post();
        districts->append();
        districts->field(kNome).setAsString(QStringLiteral("Nova Piracicaba"));
        districts->post();
        newKey = districts->field(kCod).value();
        districts->first();
        districts->edit();
        districts->field(kNome).setAsString(QStringLiteral("Centro Velho"));
        districts->post();
        districts->last();
        districts->remove();
        engineFailure(tab.connection());
    });
    CommandResult result = command.execute();

    EXPECT_EQ(result.outcome, CommandResult::Outcome::Failed);
    EXPECT_TRUE(result.message.contains(QStringLiteral("TabelaQueNaoExiste")))
        << result.message.toStdString();
    EXPECT_EQ(notices.count(), 0);
    EXPECT_EQ(count("Select count(*) From Bairro"), 3);
    EXPECT_EQ(count("Select count(*) From Bairro Where Nome = 'Centro'"), 1);
    EXPECT_EQ(count("Select count(*) From Cidade"), 2);

    // The districts: the same rows, none with the undone key, on the same row.
    EXPECT_EQ(districts->state(), Dataset::State::Browse);
    EXPECT_EQ(districts->recordCount(), 3);
    EXPECT_EQ(names(districts), (QStringList{QStringLiteral("Centro"), QStringLiteral("Jardim"),
                                             QStringLiteral("Vila Rezende")}));
    EXPECT_FALSE(districts->locate(kCod, newKey));
    EXPECT_EQ(districts->field(kCod).value().toInteger(), jardim.toInteger());
    EXPECT_EQ(districts->recNo(), 2);

    // The city is being inserted again, with what was typed.
    EXPECT_EQ(cities.state(), Dataset::State::Insert);
    EXPECT_EQ(cities.recordCount(), 2);
    EXPECT_EQ(cities.recNo(), 3);
    EXPECT_EQ(cities.field(kNome).asString(), QStringLiteral("Piracicaba"));
    EXPECT_TRUE(cities.field(kCod).isNull());
    cities.cancel();
    EXPECT_EQ(names(&cities), (QStringList{QStringLiteral("Campinas"), QStringLiteral("Limeira")}));
}

TEST_F(CommandTest, ARowBeingEditedComesBackInEditWithItsTypedValues) {
    Table* districts = tab.TbBairro;
    districts->open();
    districts->last();
    districts->edit();
    districts->field(kNome).setAsString(QStringLiteral("Vila Rezende II"));
    Command command(tab.connection());
    command.touching(*districts).doing([&] {
        districts->post();
        throw DataError(QStringLiteral("Falhou."));
    });
    EXPECT_EQ(command.execute().message, QStringLiteral("Falhou."));
    EXPECT_EQ(districts->state(), Dataset::State::Edit);
    EXPECT_EQ(districts->recNo(), 3);
    EXPECT_EQ(districts->field(kNome).asString(), QStringLiteral("Vila Rezende II"));
    EXPECT_EQ(count("Select count(*) From Bairro Where Nome = 'Vila Rezende'"), 1);
    districts->cancel();
    EXPECT_EQ(districts->field(kNome).asString(), QStringLiteral("Vila Rezende"));
}

TEST_F(CommandTest, ARefusalRunsNoWorkAndTheCheckRunsInsideTheTransaction) {
    // The check runs inside the transaction that the work writes in.
    bool worked = false;
    Command command(tab.connection());
    command
        .checking([&]() -> QString {
            EXPECT_EQ(tab.connection().transactionDepth(), 1);
            return count("Select count(*) From Bairro") == 3 ? QStringLiteral("Recusado.")
                                                             : QString();
        })
        .doing([&] { worked = true; });
    CommandResult result = command.execute();
    EXPECT_EQ(result.outcome, CommandResult::Outcome::Refused);
    EXPECT_EQ(result.message, QStringLiteral("Recusado."));
    EXPECT_FALSE(worked);
    EXPECT_EQ(tab.connection().transactionDepth(), 0);
}

TEST_F(CommandTest, OnceCommittedOneNoticeNamesTheTablesWrittenAndTheSharedListShowsThem) {
    Table* districts = tab.TbBairro;
    districts->open();
    districts->locate(kNome, Value::text(QStringLiteral("Vila Rezende")));
    QSignalSpy notices(&tab.notices(), &ChangeNotices::changed);
    int noticesDuringWork = -1;
    Command command(tab.connection());
    command.doing([&] {
        tab.connection().execute(QStringLiteral("Insert Into Bairro (Nome) Values ('Alto')"));
        tab.connection().execute(
            QStringLiteral("Update Bairro Set Nome = 'Vila Rezende Nova' "
                           "Where Nome = 'Vila Rezende'"));
        noticesDuringWork = static_cast<int>(notices.count());
    });
    CommandResult result = command.execute();
    EXPECT_TRUE(result.done());
    EXPECT_TRUE(result.message.isEmpty());
    EXPECT_EQ(noticesDuringWork, 0);
    ASSERT_EQ(notices.count(), 1);
    const auto set = notices[0][0].value<ChangeSet>();
    EXPECT_EQ(set.tables(), QStringList{QStringLiteral("Bairro")});
    EXPECT_FALSE(set.outside);
    EXPECT_EQ(districts->recordCount(), 4);
    EXPECT_EQ(districts->field(kNome).asString(), QStringLiteral("Vila Rezende Nova"));
}

TEST_F(CommandTest, ACommandInsideAnotherOnesTransactionIsRefusedUntouched) {
    Table* districts = tab.TbBairro;
    districts->open();
    tab.connection().begin();
    bool worked = false;
    Command command(tab.connection());
    command.touching(*districts).doing([&] { worked = true; });
    EXPECT_EQ(command.execute().outcome, CommandResult::Outcome::Failed);
    EXPECT_FALSE(worked);
    EXPECT_EQ(tab.connection().transactionDepth(), 1);
    tab.connection().rollback();
}

TEST_F(CommandTest, ARowChangedByAnotherCopyShowsWhatIsStoredNotWhatWasTyped) {
    Query districts(&tab.connection(), {QStringLiteral("Select *"), QStringLiteral("From Bairro"),
                                        QStringLiteral("Order by Nome")});
    districts.open();
    districts.locate(kNome, Value::text(QStringLiteral("Jardim")));
    districts.edit();
    districts.field(kNome).setAsString(QStringLiteral("Jardim Novo"));
    db.openAnother()->execute(
        QStringLiteral("Update Bairro Set Nome = 'Jardim Europa' Where Nome = 'Jardim'"));

    Command command(tab.connection());
    command.touching(districts).doing([&] { districts.post(); });
    const CommandResult result = command.execute();
    EXPECT_EQ(result.outcome, CommandResult::Outcome::Failed);
    EXPECT_EQ(result.message, u8("Este registro foi alterado por outro usuário. Os dados foram "
                                 "recarregados."));
    // Saving again must not overwrite the other copy's change with the typed name.
    EXPECT_EQ(districts.state(), Dataset::State::Browse);
    EXPECT_EQ(districts.field(kNome).asString(), QStringLiteral("Jardim Europa"));
    EXPECT_EQ(count("Select Count(*) From Bairro Where Nome = 'Jardim Novo'"), 0);
}

}  // namespace
