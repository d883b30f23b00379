#include <gtest/gtest.h>

#include "cash_entry.h"
#include "data_error.h"
#include "test_database.h"
#include "transaction.h"

using namespace morven;

namespace {

CashEntry saleCredit() {
    CashEntry e;
    e.date = QDate(2024, 3, 5);
    e.doc = QStringLiteral("00042");
    e.historico = QStringLiteral("José da Silva");
    e.obs = QStringLiteral("Vendas");
    e.conta1 = Value::integer(1);
    e.conta2 = Value::integer(2);
    e.conta3 = Value::integer(3);
    e.formaPagto = Value::integer(4);
    e.amount = Money::fromUnits(1'500'000);  // 150,00
    return e;
}

TEST(CashEntryTest, ACreditAndADebitAreStoredOpenWithOnlyTheirOwnAmount) {
    test::TestDatabase db;
    CashEntry credit = saleCredit();
    CashEntry debit = saleCredit();
    debit.kind = CashEntry::Kind::Debit;
    debit.conta3 = Value();
    debit.amount = Money::fromUnits(123'456);
    std::int64_t c = storeCashEntry(db.connection(), credit);
    std::int64_t d = storeCashEntry(db.connection(), debit);
    EXPECT_GT(d, c);

    auto row = [&](std::int64_t cod, const char* expr) {
        return db->scalar(QStringLiteral("Select %1 From Caixa Where Cod = :c").arg(expr),
                          {{QStringLiteral("c"), Value::integer(cod)}});
    };
    EXPECT_EQ(row(c, "Data").toText(), QStringLiteral("2024-03-05 00:00:00"));
    EXPECT_EQ(row(c, "Doc || '|' || Historico || '|' || Obs").toText(),
              QStringLiteral("00042|José da Silva|Vendas"));
    EXPECT_EQ(row(c, "CdTipo").toInteger(), 2);
    EXPECT_EQ(row(c, "Credito").rawInt(), 1'500'000);
    EXPECT_TRUE(row(c, "Debito").isNull());
    EXPECT_TRUE(row(c, "Saldo").isNull());
    EXPECT_EQ(row(c, "Ok").toInteger(), 0);
    EXPECT_EQ(row(d, "CdTipo").toInteger(), 3);
    EXPECT_TRUE(row(d, "Credito").isNull());
    EXPECT_EQ(row(d, "Debito").rawInt(), 123'500);  // 12,3456: in centavos, as shown
    EXPECT_TRUE(row(d, "Conta3").isNull());
}

TEST(CashEntryTest, AnIncompleteEntryIsRefusedAndNothingIsWritten) {
    struct Case {
        const char* what;
        void (*spoil)(CashEntry&);
        const char* message;
    } cases[] = {
        {"no description", [](CashEntry& e) { e.historico = QStringLiteral("  "); },
         "O campo 'Historico' precisa ser preenchido."},
        {"no first account", [](CashEntry& e) { e.conta1 = Value(); },
         "O campo 'Conta1' precisa ser preenchido."},
        {"long document", [](CashEntry& e) { e.doc = QStringLiteral("12345678901"); },
         "O campo 'Doc' aceita no máximo 10 caracteres."},
    };
    test::TestDatabase db;
    for (const Case& c : cases) {
        CashEntry e = saleCredit();
        c.spoil(e);
        try {
            Transaction t(db.connection());
            storeCashEntry(db.connection(), e);
            t.commit();
            ADD_FAILURE() << c.what << " was stored";
        } catch (const DataError& error) {
            EXPECT_EQ(error.message(), QString::fromUtf8(c.message)) << c.what;
        }
    }
    EXPECT_EQ(db->scalar(QStringLiteral("Select count(*) From Caixa")).toInteger(), 0);
}

}  // namespace
