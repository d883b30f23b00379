// Creditors and suppliers, payment methods, the chart of accounts, and the
// product catalogue with its price indexes.

#include "data_error.h"
#include "dates.h"
#include "demo_catalog.h"
#include "demo_context.h"
#include "demo_documents.h"
#include "demo_rows.h"
#include "prices.h"
#include "stock_rules.h"

namespace morven::demo {

namespace {

// The price indexes of the configuration record, in percent.
const Money kSaleIndex = Money::fromUnits(35 * Money::kScale);
const Money kMinimumIndex = Money::fromUnits(20 * Money::kScale);

// Accounts shown unticked, to show the flag.
const char* const kInactiveAccounts[] = {"Manutenção de Veículos"};

bool isInactive(const char* name) {
    for (const char* n : kInactiveAccounts)
        if (qstrcmp(n, name) == 0) return true;
    return false;
}

}  // namespace

void fillCreditors(DemoContext& ctx) {
    RowInserter rows(ctx.connection, QStringLiteral("Cedente"),
                     {QStringLiteral("Nome"), QStringLiteral("Ativo"), QStringLiteral("Contato"),
                      QStringLiteral("Fone"), QStringLiteral("Fornecedor")});
    DemoRandom& r = ctx.random;
    auto add = [&](const QString& name, const QString& contact, bool supplier) {
        std::int64_t code =
            rows.insert({text(name), flag(true), text(contact), text(landline(r)), flag(supplier)});
        if (supplier) {
            ctx.suppliers.push_back(code);
            ctx.supplierNames[code] = name;
        }
    };
    for (const CreditorRow& c : kCreditors)
        add(QString::fromUtf8(c.name), QString::fromUtf8(c.contact), c.supplier);
    // A larger shop buys from more suppliers: as many more per round.
    ctx.suppliersPerRound = static_cast<int>(ctx.suppliers.size());
    for (int round = 1; round < ctx.sizeFactor; ++round) {
        for (int slot = 0; slot < ctx.suppliersPerRound; ++slot) {
            QString name =
                QStringLiteral("%1 %2 %3")
                    .arg(QString::fromUtf8(
                             kSupplierKinds[static_cast<std::size_t>((round + slot) % 4)]),
                         QString::fromUtf8(kSupplierTrades[static_cast<std::size_t>(slot % 5)]),
                         QString::fromUtf8(kCities[static_cast<std::size_t>(round % 13)].name));
            add(name.left(50), QString::fromUtf8(r.pick(kFirstNames)), true);
        }
    }
}

void fillPaymentMethods(DemoContext& ctx) {
    RowInserter rows(ctx.connection, QStringLiteral("FormaPagto"),
                     {QStringLiteral("CdTipo"), QStringLiteral("Nome"), QStringLiteral("Despesa"),
                      QStringLiteral("Ativo")});
    for (const PaymentRow& p : kPaymentMethods)
        rows.insert({integer(p.type), text(p.name),
                     Value::money(Money::fromUnits(std::int64_t{p.expenseHundredths} * 100)),
                     flag(true)});
}

void fillChartOfAccounts(DemoContext& ctx) {
    RowInserter level1(ctx.connection, QStringLiteral("Conta1"),
                       {QStringLiteral("Nome"), QStringLiteral("CdTipo"), QStringLiteral("Ativo")});
    RowInserter level2(ctx.connection, QStringLiteral("Conta2"),
                       {QStringLiteral("Nome"), QStringLiteral("CDConta1"),
                        QStringLiteral("CdTipo"), QStringLiteral("Ativo")});
    RowInserter level3(ctx.connection, QStringLiteral("Conta3"),
                       {QStringLiteral("Nome"), QStringLiteral("CdConta2"),
                        QStringLiteral("CdTipo"), QStringLiteral("Ativo")});
    for (const AccountTree& tree : kChart) {
        QString path1 = QString::fromUtf8(tree.name);
        std::int64_t code1 = level1.insert({text(tree.name), integer(tree.type), flag(true)});
        ctx.accounts[path1] = code1;
        for (const AccountBranch& branch : tree.branches) {
            QString path2 = path1 + QLatin1Char('/') + QString::fromUtf8(branch.name);
            std::int64_t code2 =
                level2.insert({text(branch.name), integer(code1), integer(tree.type), flag(true)});
            ctx.accounts[path2] = code2;
            for (const char* leaf : branch.leaves)
                ctx.accounts[path2 + QLatin1Char('/') + QString::fromUtf8(leaf)] = level3.insert(
                    {text(leaf), integer(code2), integer(tree.type), flag(!isInactive(leaf))});
        }
    }
}

void fillCatalogue(DemoContext& ctx) {
    Connection& c = ctx.connection;
    RowInserter types(c, QStringLiteral("ProdutosTipo"), {QStringLiteral("Nome")});
    for (const char* t : kProductTypes) ctx.productTypes.push_back(types.insert({text(t)}));
    RowInserter makers(c, QStringLiteral("ProdutosFabric"), {QStringLiteral("Nome")});
    for (const char* m : kManufacturers) ctx.manufacturers.push_back(makers.insert({text(m)}));
    if (c.execute(
            QStringLiteral("UPDATE Config SET IndeceVrVenda = :Venda, IndeceVrMinimo = :Minimo "
                           "WHERE Cod = (SELECT Min(Cod) FROM Config)"),
            {{QStringLiteral("Venda"), Value::money(kSaleIndex)},
             {QStringLiteral("Minimo"), Value::money(kMinimumIndex)}}) != 1)
        throw DataError(QStringLiteral("O banco não tem o registro de configuração."));

    RowInserter products(
        c, QStringLiteral("Produtos"),
        {QStringLiteral("Cod"), QStringLiteral("CdTipo"), QStringLiteral("Nome"),
         QStringLiteral("Unid"), QStringLiteral("QtdEstoque"), QStringLiteral("VrVenda"),
         QStringLiteral("VrMinimo"), QStringLiteral("VrTotal"), QStringLiteral("QtdUltCp"),
         QStringLiteral("VrUltCp"), QStringLiteral("DataUltCp"), QStringLiteral("CdFornecedor"),
         QStringLiteral("QtdEstoqMin"), QStringLiteral("EstoqMin"), QStringLiteral("Ativo"),
         QStringLiteral("CdFabricante"), QStringLiteral("Fornecedor")});
    DemoRandom& r = ctx.random;
    int code = 1001;
    for (int round = 0; round < ctx.sizeFactor; ++round) {
        for (const ProductRow& p : kProducts) {
            QString unit = QString::fromLatin1(p.unit);
            bool byLength = unit == QLatin1String("M");
            QString suffix = round == 0 ? QString() : QStringLiteral(" (mod. %1)").arg(round + 1);
            QString name = QString::fromUtf8(p.name).left(50 - suffix.size()) + suffix;
            // Models of a larger shop cost a little more than the first one.
            std::int64_t cents = std::int64_t{p.costCents} * (100 + 5 * (round % 5)) / 100;
            Money cost = Money::fromUnits(cents * (Money::kScale / 100));
            double minimum = byLength ? 50 : cents > 20000 ? 1 : r.between(2, 8);
            double stock = byLength ? r.between(80, 800) / 2.0 : r.between(0, 40);
            if (r.chance(20)) stock = r.between(0, static_cast<int>(minimum) - 1);  // to reorder
            Money sale = priceFromCost(cost, kSaleIndex);
            const int slot =
                ctx.suppliersPerRound * round + kSupplierOfType[static_cast<std::size_t>(p.type)];
            std::int64_t supplier = ctx.suppliers[static_cast<std::size_t>(slot)];
            products.insert(
                {integer(code++), integer(ctx.productTypes[static_cast<std::size_t>(p.type)]),
                 text(name), text(unit), Value::real(stock), Value::money(sale),
                 Value::money(priceFromCost(cost, kMinimumIndex)),
                 Value::money(stockValue(stock, sale)),
                 Value::real(byLength ? 50.0 * r.between(2, 10) : r.between(5, 30)),
                 Value::money(cost), Value::dateTime(ctx.daysAgo(r.between(5, 150))),
                 integer(supplier), Value::real(minimum), flag(belowMinimumStock(stock, minimum)),
                 flag(r.chance(97)), integer(ctx.manufacturers[static_cast<std::size_t>(p.maker)]),
                 text(ctx.supplierNames.at(supplier).left(20))});
        }
    }
}

}  // namespace morven::demo
