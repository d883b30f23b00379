// The activity log: one line per command, in its transaction, and the
// deletions no command accounted for.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "account_deletion.h"
#include "activity_log.h"
#include "cash_balance_recompute.h"
#include "cash_closing.h"
#include "cash_entry_removal.h"
#include "cash_shop.h"
#include "command.h"
#include "consignment_commands.h"
#include "data_error.h"
#include "installment_settlement.h"
#include "installments.h"
#include "last_purchase_fill.h"
#include "order_receipt.h"
#include "order_return.h"
#include "profit_recompute.h"
#include "purchase_conclusion.h"
#include "quote_removal.h"
#include "session.h"
#include "stock_check_clearing.h"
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
    // The lines written after the line whose Cod is after (all of them by default).
    QStringList lines(std::int64_t after = 0) {
        QStringList out;
        auto st = db->prepare(
            QStringLiteral("Select Estacao, Conta, Acao, Objeto, Chave, Texto From Atividade "
                           "Where Cod > %1 Order by Cod")
                .arg(after));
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
    std::int64_t lastLine() {
        const Value cod = db->scalar(QStringLiteral("Select Max(Cod) From Atividade"));
        return cod.isNull() ? 0 : cod.toInteger();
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

// ---- the business commands -------------------------------------------------

// The cash shop of the cash tests with the rows the other commands work on.
struct LogShop {
    explicit LogShop(Connection& connection) : db(connection), cash(connection) {}

    static constexpr std::int64_t kAlicate = 1, kCabo = 2;  // 25,00 and 2,00

    // Two items, 25,00 + 2,5 × 2,00: 30,00.
    std::int64_t order() { return cash.openOrder({{kAlicate, 1, 250'000}, {kCabo, 2.5, 20'000}}); }
    std::int64_t concluded() {
        const std::int64_t cod = order();
        cash.conclude(cod);
        return cod;
    }
    std::int64_t creditor() {
        return db.insert(
            QStringLiteral("Cedente"),
            {{QStringLiteral("Nome"), Value::text(QStringLiteral("Distribuidora Sul"))},
             {QStringLiteral("Ativo"), Value::boolean(true)},
             {QStringLiteral("Fornecedor"), Value::boolean(true)}});
    }
    std::int64_t purchase(std::int64_t secondProduct) {
        creditor();
        const std::int64_t cod =
            db.insert(QStringLiteral("Compras"),
                      {{QStringLiteral("CdCedente"), Value::integer(1)},
                       {QStringLiteral("Data"), Value::dateTime(Dates::make(QDate(2024, 3, 4)))},
                       {QStringLiteral("Estok"), Value::boolean(false)}});
        for (std::int64_t product : {kAlicate, secondProduct})
            db.insert(QStringLiteral("ComprasItens"),
                      {{QStringLiteral("CdCompra"), Value::integer(cod)},
                       {QStringLiteral("CdItem"), Value::integer(product)},
                       {QStringLiteral("Qtd"), Value::real(3)},
                       {QStringLiteral("VrUnit"), Value::money(Money::fromUnits(100'000))},
                       {QStringLiteral("VrVenda"), Value::money(Money::fromUnits(150'000))},
                       {QStringLiteral("VrMin"), Value::money(Money::fromUnits(120'000))}});
        return cod;
    }
    std::int64_t consignment() {
        return db.insert(
            QStringLiteral("ConsigColab"),
            {{QStringLiteral("DataCad"), Value::dateTime(Dates::make(QDate(2024, 3, 5)))},
             {QStringLiteral("CdColab"), Value::integer(1)},
             {QStringLiteral("ValorTot"), Value::money(Money())}});
    }
    std::int64_t consignmentItem(std::int64_t header) {
        return db.insert(QStringLiteral("ConsigItem"),
                         {{QStringLiteral("CdConsig"), Value::integer(header)},
                          {QStringLiteral("CdProduto"), Value::integer(kAlicate)},
                          {QStringLiteral("QtdConsig"), Value::money(Money::fromUnits(20'000))},
                          {QStringLiteral("QtdDevol"), Value::money(Money::fromUnits(10'000))},
                          {QStringLiteral("ValorUnit"), Value::money(Money::fromUnits(250'000))},
                          {QStringLiteral("ValorTot"), Value::money(Money::fromUnits(250'000))}});
    }
    // Three monthly installments of 100,00 from 10/04/2024.
    InstallmentBill bill(int count) {
        InstallmentBill b;
        b.count = count;
        b.doc = QStringLiteral("NF-77");
        b.creditor = Value::integer(creditor());
        b.account1 = b.account2 = b.paymentMethod = Value::integer(1);
        b.registered = QDate(2024, 3, 1);
        b.firstDue = QDate(2024, 4, 10);
        b.value = 100;
        return b;
    }
    // The first installment of the bill, edited with the payment date (none:
    // open) and 2,50 of interest.
    Table& settling(const QDate& paid) {
        writeInstallments(db, bill(3));
        installments.open();
        installments.edit();
        installments.field(QStringLiteral("Juros")).setAsFloat(2.5);
        if (paid.isValid())
            installments.field(QStringLiteral("DataPgto")).setAsDateTime(Dates::make(paid));
        return installments;
    }
    // The level 2 account of that code, current in its table.
    Table& account(std::int64_t cod) {
        accounts.open();
        accounts.locate(QStringLiteral("Cod"), Value::integer(cod));
        return accounts;
    }

    Connection& db;
    test::CashShop cash;
    Table accounts{&db, QStringLiteral("Conta2")};
    Table installments{&db, QStringLiteral("Pagtos")};
};

// A command of the table, built on the shop, and what its line must say
// (the text is read once the command ran).
struct Built {
    std::unique_ptr<Command> command;
    QString object;
    std::int64_t key = 0;
    std::function<QString()> text;
};

struct LoggedCase {
    const char* name;
    const QString* action;
    std::function<Built(LogShop&)> build;
};

template <class C, class... Args>
std::unique_ptr<Command> make(Connection& c, Args&&... args) {
    return std::make_unique<C>(c, std::forward<Args>(args)...);
}

const QDate kToday(2024, 3, 6);

std::vector<LoggedCase> loggedCases() {
    using test::u8;
    return {
        {"Conclusion", &action::kOrderConclusion,
         [](LogShop& s) -> Built {
             const std::int64_t cod = s.order();
             return {make<OrderConclusion>(s.db, cod, Dates::make(kToday)),
                     QStringLiteral("Pedido"), cod,
                     [] { return u8("Pedido 00001: 2 itens, total R$ 30,00"); }};
         }},
        {"QuoteRemoval", &action::kQuoteRemoval,
         [](LogShop& s) -> Built {
             const std::int64_t cod = s.order();
             s.db.execute(QStringLiteral("Update Pedido Set VrTotal = 300000"));
             return {make<QuoteRemoval>(s.db, cod), QStringLiteral("Pedido"), cod,
                     [] { return u8("Orçamento 00001: 2 itens, total R$ 30,00"); }};
         }},
        {"Receipt", &action::kOrderReceipt,
         [](LogShop& s) -> Built {
             const std::int64_t cod = s.concluded();
             auto receipt = std::make_unique<OrderReceipt>(s.db, cod, kToday);
             OrderReceipt* r = receipt.get();
             return {std::move(receipt), QStringLiteral("Pedido"), cod, [r] {
                         return u8("Pedido 00001 de José da Silva: R$ 30,00 no caixa "
                                   "(lançamento %1)")
                             .arg(r->cashRow());
                     }};
         }},
        {"Return", &action::kOrderReturn,
         [](LogShop& s) -> Built {
             const std::int64_t cod = s.concluded();
             return {make<OrderReturn>(s.db, cod), QStringLiteral("Pedido"), cod, [] {
                         return u8("Pedido 00001 em aberto de novo: 2 itens de volta ao estoque");
                     }};
         }},
        {"Closing", &action::kCashClosing,
         [](LogShop& s) -> Built {
             const std::int64_t period = s.cash.period(QDate(2024, 3, 1), 1'000'000);
             s.cash.cash(QDate(2024, 3, 2), 2, 500'000);
             s.cash.cash(QDate(2024, 3, 3), 3, 200'000);
             return {make<CashClosing>(s.db, period, QDate(2024, 3, 5), std::nullopt),
                     QStringLiteral("CaixaFech"), period, [] {
                         return u8(
                             "Período de 01/03/2024 a 05/03/2024: 2 lançamentos, créditos "
                             "R$ 50,00, débitos R$ 20,00, saldo final R$ 130,00");
                     }};
         }},
        {"Balances", &action::kCashBalances,
         [](LogShop& s) -> Built {
             s.cash.cash(QDate(2024, 3, 2), 2, 500'000, true,
                         Value::money(Money::fromUnits(500'000)));
             s.cash.cash(QDate(2024, 3, 3), 3, 200'000, true);
             return {make<CashBalanceRecompute>(s.db), QStringLiteral("Caixa"), 0,
                     [] { return u8("2 lançamentos confirmados, 1 saldo reescrito"); }};
         }},
        {"Profits", &action::kProfitRecompute,
         [](LogShop& s) -> Built {
             s.concluded();
             return {make<ProfitRecompute>(s.db, std::vector<std::int64_t>{1, 2}),
                     QStringLiteral("PedidoItens"), 0,
                     [] { return u8("2 de 2 itens vendidos recalculados"); }};
         }},
        {"Installments", &action::kInstallments,
         [](LogShop& s) -> Built {
             return {make<InstallmentEntry>(s.db, s.bill(3)), QStringLiteral("Pagtos"), 1, [] {
                         return u8(
                             "Documento NF-77 de Distribuidora Sul: 3 parcelas de R$ 100,00, "
                             "vencimentos de 10/04/2024 a 10/06/2024");
                     }};
         }},
        {"Settlement", &action::kSettlement,
         [](LogShop& s) -> Built {
             Table& installment = s.settling(QDate(2024, 3, 5));
             return {make<InstallmentSettlement>(s.db, installment, kToday),
                     QStringLiteral("Pagtos"), installment.field(QStringLiteral("Reg")).asInteger(),
                     [] {
                         return u8(
                             "Documento NF-77, parcela 1/3, de Distribuidora Sul: paga em "
                             "05/03/2024, R$ 102,50 no caixa");
                     }};
         }},
        {"InstallmentLeftOpen", &action::kInstallmentChange,
         [](LogShop& s) -> Built {
             Table& installment = s.settling(QDate());
             return {make<InstallmentSettlement>(s.db, installment, kToday),
                     QStringLiteral("Pagtos"), installment.field(QStringLiteral("Reg")).asInteger(),
                     [] {
                         return u8(
                             "Documento NF-77, parcela 1/3, de Distribuidora Sul: em aberto, "
                             "R$ 102,50, vencimento 10/04/2024");
                     }};
         }},
        {"Purchase", &action::kPurchasePosting,
         [](LogShop& s) -> Built {
             const std::int64_t cod = s.purchase(LogShop::kCabo);
             return {make<PurchaseConclusion>(s.db, cod), QStringLiteral("Compras"), cod, [] {
                         return u8("Compra 1 de Distribuidora Sul: 2 itens lançados no estoque");
                     }};
         }},
        {"StockCheckClearing", &action::kStockCheckClearing,
         [](LogShop& s) -> Built {
             s.db.execute(QStringLiteral("Update Produtos Set AtuEstok = True"));
             return {make<StockCheckClearing>(s.db), QStringLiteral("Produtos"), 0,
                     [] { return u8("Conferência limpa em 2 produtos"); }};
         }},
        {"CostFill", &action::kCostFill,
         [](LogShop& s) -> Built {
             return {make<LastPurchaseFill>(s.db, std::vector<std::int64_t>{1, 2}),
                     QStringLiteral("Produtos"), 0, [] {
                         return u8("Custo de 40% do preço de venda dado a 2 produtos sem custo");
                     }};
         }},
        {"ConsignmentRemoval", &action::kConsignmentRemoval,
         [](LogShop& s) -> Built {
             const std::int64_t cod = s.consignment();
             return {make<ConsignmentRemoval>(s.db, cod), QStringLiteral("ConsigColab"), cod, [] {
                         return u8("Consignado 1 de Carlos Pereira, de 05/03/2024, total R$ 0,00");
                     }};
         }},
        {"ConsignmentItemRemoval", &action::kConsignmentItemRemoval,
         [](LogShop& s) -> Built {
             const std::int64_t header = s.consignment();
             const std::int64_t item = s.consignmentItem(header);
             return {make<ConsignmentItemRemoval>(s.db, header, item), QStringLiteral("ConsigItem"),
                     item, [] {
                         return u8(
                             "Item 1 do consignado 1: Alicate Universal, 2,00 menos 1,00 "
                             "devolvido, R$ 25,00");
                     }};
         }},
        {"CashEntryBlanking", &action::kCashEntryDeletion,
         [](LogShop& s) -> Built {
             const std::int64_t cod = s.cash.cash(QDate(2024, 3, 2), 2, 500'000);
             return {make<CashEntryBlanking>(s.db, cod), QStringLiteral("Caixa"), cod,
                     [] { return u8("Lançamento 1 de 02/03/2024, crédito R$ 50,00: Lançamento"); }};
         }},
        {"CashEntryRemoval", &action::kCashEntryDeletion,
         [](LogShop& s) -> Built {
             const std::int64_t cod = s.cash.cash(QDate(2024, 3, 3), 3, 200'000);
             return {make<CashEntryRemoval>(s.db, cod), QStringLiteral("Caixa"), cod,
                     [] { return u8("Lançamento 1 de 03/03/2024, débito R$ 20,00: Lançamento"); }};
         }},
        {"AccountDeletion", &action::kAccountDeletion,
         [](LogShop& s) -> Built {
             // "Balcão": nothing is classified under it.
             return {make<AccountDeletion>(s.db, s.account(3), 2), QStringLiteral("Conta2"), 3,
                     [] { return u8("Conta do nível 2: Balcão"); }};
         }},
    };
}

// Commands refused by their checks or failing halfway through their work.
std::vector<LoggedCase> undoneCases() {
    return {
        {"ConclusionOfAMissingProduct", &action::kOrderConclusion,
         [](LogShop& s) -> Built {
             const std::int64_t cod =
                 s.cash.openOrder({{LogShop::kAlicate, 1, 250'000}, {99, 1, 10'000}});
             return {make<OrderConclusion>(s.db, cod, Dates::make(kToday)), {}, cod, {}};
         }},
        {"RemovalOfAConcludedOrder", &action::kQuoteRemoval,
         [](LogShop& s) -> Built {
             return {make<QuoteRemoval>(s.db, s.concluded()), {}, 0, {}};
         }},
        {"ReceiptOfAnOpenOrder", &action::kOrderReceipt,
         [](LogShop& s) -> Built {
             return {make<OrderReceipt>(s.db, s.order(), kToday), {}, 0, {}};
         }},
        {"ReturnOfAnOpenOrder", &action::kOrderReturn,
         [](LogShop& s) -> Built {
             return {make<OrderReturn>(s.db, s.order()), {}, 0, {}};
         }},
        {"ClosingWithNothingOpen", &action::kCashClosing,
         [](LogShop& s) -> Built {
             const std::int64_t period = s.cash.period(QDate(2024, 3, 1), 0);
             return {make<CashClosing>(s.db, period, QDate(2024, 3, 5), std::nullopt), {}, 0, {}};
         }},
        {"InstallmentsOfNone", &action::kInstallments,
         [](LogShop& s) -> Built {
             return {make<InstallmentEntry>(s.db, s.bill(0)), {}, 0, {}};
         }},
        {"SettlementDatedTomorrow", &action::kSettlement,
         [](LogShop& s) -> Built {
             return {make<InstallmentSettlement>(s.db, s.settling(kToday.addDays(1)), kToday),
                     {},
                     0,
                     {}};
         }},
        {"PurchaseOfAMissingProduct", &action::kPurchasePosting,
         [](LogShop& s) -> Built {
             return {make<PurchaseConclusion>(s.db, s.purchase(99)), {}, 0, {}};
         }},
        {"ConsignmentWithItems", &action::kConsignmentRemoval,
         [](LogShop& s) -> Built {
             const std::int64_t cod = s.consignment();
             s.consignmentItem(cod);
             return {make<ConsignmentRemoval>(s.db, cod), {}, 0, {}};
         }},
        {"ConfirmedCashEntry", &action::kCashEntryDeletion,
         [](LogShop& s) -> Built {
             const std::int64_t cod = s.cash.cash(QDate(2024, 3, 2), 2, 500'000, true);
             return {make<CashEntryRemoval>(s.db, cod), {}, 0, {}};
         }},
        {"AccountInUse", &action::kAccountDeletion,
         [](LogShop& s) -> Built {
             return {make<AccountDeletion>(s.db, s.account(1), 2), {}, 0, {}};
         }},
    };
}

class CommandLineTest : public ActivityLogTest, public ::testing::WithParamInterface<LoggedCase> {
  protected:
    LogShop shop{db.connection()};
};

std::string caseName(const ::testing::TestParamInfo<LoggedCase>& info) {
    return info.param.name;
}

using LoggedCommand = CommandLineTest;
using UndoneCommand = CommandLineTest;

TEST_P(LoggedCommand, WritesOneLineWithItsWork) {
    Built built = GetParam().build(shop);
    const std::int64_t before = lastLine();
    const CommandResult result = built.command->execute();
    ASSERT_TRUE(result.done()) << result.message.toStdString();
    EXPECT_EQ(
        lines(before),
        QStringList{QStringLiteral("Caixa 1|ana|%1|%2|%3|%4")
                        .arg(*GetParam().action, built.object,
                             built.key ? QString::number(built.key) : QString(), built.text())});
}

INSTANTIATE_TEST_SUITE_P(Commands, LoggedCommand, ::testing::ValuesIn(loggedCases()), caseName);

TEST_P(UndoneCommand, WritesNoLine) {
    Built built = GetParam().build(shop);
    const std::int64_t before = lastLine();
    EXPECT_FALSE(built.command->execute().done());
    EXPECT_EQ(lines(before), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Commands, UndoneCommand, ::testing::ValuesIn(undoneCases()), caseName);

}  // namespace
