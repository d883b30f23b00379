// A single value read by a bare statement is typed as a dataset types the
// same column: money comes as money, on either engine.

#include <gtest/gtest.h>

#include "data_test_util.h"
#include "money.h"
#include "test_database.h"

using namespace morven;
using namespace morven::test;

namespace {

TEST(Scalar, AMoneyColumnAndItsSumsComeAsMoneyTheOtherCellsAsStored) {
    TestDatabase db;
    Connection& c = db.connection();
    for (const char* price : {"12,3456", "-0,0005", "7,00"})
        c.insert(
            QStringLiteral("Produtos"),
            {{QStringLiteral("Nome"), Value::text(QString::fromLatin1(price))},
             {QStringLiteral("QtdEstoque"), Value::real(1.5)},
             {QStringLiteral("VrVenda"), Value::money(*Money::parse(QString::fromLatin1(price)))}});
    c.insert(QStringLiteral("Produtos"), {{QStringLiteral("Nome"), Value::text(u8("Sem preço"))}});

    struct Case {
        const char* sql;
        Value::Kind kind;
        const char* text;  // Value::toText of the result
    };
    const Case cases[] = {
        {"Select VrVenda From Produtos Where Nome = '12,3456'", Value::Kind::Money, "12.3456"},
        {"Select VrVenda From Produtos Where Nome = '-0,0005'", Value::Kind::Money, "-0.0005"},
        {"Select Sum(VrVenda) From Produtos", Value::Kind::Money, "19.3451"},
        {"SELECT sum(VrVenda) FROM Produtos", Value::Kind::Money, "19.3451"},
        {"Select Min(VrVenda) From Produtos", Value::Kind::Money, "-0.0005"},
        {"Select Max(VrVenda) From Produtos", Value::Kind::Money, "12.3456"},
        // A money column never set, or a sum over no row, is null.
        {"Select VrVenda From Produtos Where Nome = 'Sem preço'", Value::Kind::Null, ""},
        {"Select Sum(VrVenda) From Produtos Where Reg < 0", Value::Kind::Null, ""},
        // Cells of other columns and expressions keep the engine's kinds.
        {"Select Count(*) From Produtos", Value::Kind::Integer, "4"},
        {"Select Max(Reg) From Produtos", Value::Kind::Integer, "4"},
        {"Select QtdEstoque From Produtos Where Nome = '7,00'", Value::Kind::Real, "1.5"},
        {"Select Nome From Produtos Where Nome = '7,00'", Value::Kind::Text, "7,00"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.sql);
        const Value v = c.scalar(u8(k.sql));
        EXPECT_EQ(v.kind(), k.kind);
        EXPECT_EQ(v.toText(), u8(k.text));
    }
    // Read as a list reads it.
    EXPECT_EQ(c.scalar(u8("Select VrVenda From Produtos Where Nome = '12,3456'")).toMoney(),
              *Money::parse(QStringLiteral("12,3456")));
}

}  // namespace
