// Many rows changed by key: every row gets exactly its own values, whatever
// the count (the server writes hundreds of rows per statement and the rest in
// smaller ones), and a key no row has changes nothing.

#include <gtest/gtest.h>

#include <QDate>

#include "data_test_util.h"
#include "dates.h"
#include "keyed_update.h"
#include "money.h"
#include "test_database.h"
#include "transaction.h"

using namespace morven;
using namespace morven::test;

namespace {

// Gives each index its own day, so a date written to the wrong row shows up.
QDateTime dayOf(int i) {
    return Dates::make(QDate(2024, 1, 1).addDays(i));
}

// Every fifth note is null and the others carry their index, quotes and non-ASCII characters. This
// catches swapped rows, nulls stored as text and values that are not escaped or encoded properly.
QString noteOf(int i) {
    return i % 5 == 0 ? QString() : u8("Ação 'n.º %1' ✓").arg(i);
}

TEST(KeyedUpdate, EveryRowGetsItsOwnValuesWhateverTheCount) {
    // Each count gets a fresh database, so no rows or keys carry over from the one before.
    for (const int count : {1, 7, 512, 1300}) {
        SCOPED_TRACE(count);
        TestDatabase db;
        Connection& c = db.connection();
        std::vector<std::int64_t> keys;
        {
            Transaction tx(c);
            auto insert = c.prepareInsert(
                QStringLiteral("Caixa"),
                {QStringLiteral("Data"), QStringLiteral("Historico"), QStringLiteral("Conta1"),
                 QStringLiteral("Conta2"), QStringLiteral("Saldo")});
            // All rows start out alike, with a Saldo of -1 unit. The new value, 12500 * i - 3, is
            // never -1 (it runs -3, 12497, 24997), so a row the update missed cannot pass.
            for (int i = 0; i < count; ++i) {
                insert->reset();
                insert->bind(QStringLiteral("Data"), Value::dateTime(dayOf(0)));
                insert->bind(QStringLiteral("Historico"), Value::text(QStringLiteral("Venda")));
                insert->bind(QStringLiteral("Conta1"), Value::integer(1));
                insert->bind(QStringLiteral("Conta2"), Value::integer(1));
                insert->bind(QStringLiteral("Saldo"), Value::money(Money::fromUnits(-1)));
                ASSERT_TRUE(insert->step());
                // The insert hands back the key of the new row as its first cell.
                keys.push_back(insert->cellInt(0));
            }
            tx.commit();
        }
        {
            Transaction tx(c);
            // Values given to add() are matched to these columns by position, so both lists must
            // keep the same order.
            KeyedUpdate update(c, QStringLiteral("Caixa"), QStringLiteral("Cod"),
                               {QStringLiteral("Saldo"), QStringLiteral("Obs"),
                                QStringLiteral("Data"), QStringLiteral("Ok")});
            for (int i = 0; i < count; ++i) {
                const QString note = noteOf(i);
                update.add(keys[static_cast<size_t>(i)],
                           {Value::money(Money::fromUnits(12500LL * i - 3)),
                            note.isNull() ? Value() : Value::text(note), Value::dateTime(dayOf(i)),
                            Value::boolean(i % 2 == 1)});
            }
            // If this key did match a row, its four nulls would wipe that row's values.
            update.add(keys.back() + 1000, {Value(), Value(), Value(), Value()});
            // The count is read only after finish(), since rows may still be waiting to be written
            // until then. The key without a row must not add to it.
            update.finish();
            EXPECT_EQ(update.rowsChanged(), count);
            tx.commit();
        }
        // Ordering by Cod gives the rows back in the order they were inserted, which lets i stand
        // for the same row as in the loops above.
        auto rows =
            c.prepare(QStringLiteral("Select Saldo, Obs, Data, Ok From Caixa Order by Cod"));
        int i = 0;
        while (rows->step()) {
            SCOPED_TRACE(i);
            EXPECT_EQ(rows->cellInt(0), 12500LL * i - 3);
            const QString note = noteOf(i);
            if (note.isNull()) {
                EXPECT_EQ(rows->cellKind(1), Statement::CellKind::Null);
            } else {
                const std::string_view text = rows->cellText(1);
                EXPECT_EQ(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())),
                          note);
            }
            // The date is checked by looking the row up with a bound value, so the test does not
            // depend on how dates are stored.
            EXPECT_EQ(scalarInt(c,
                                QStringLiteral("Select count(*) From Caixa Where Cod = :Cod And "
                                               "Data = :Data"),
                                {{QStringLiteral("Cod"), Value::integer(keys[size_t(i)])},
                                 {QStringLiteral("Data"), Value::dateTime(dayOf(i))}}),
                      1);
            EXPECT_EQ(rows->cellInt(3), i % 2);
            ++i;
        }
        // Without this, a query that returned too few rows, or none, would pass the loop
        // unnoticed.
        EXPECT_EQ(i, count);
    }
}

}  // namespace
