/*
 * Loads the demonstration shop's tables into the in-memory Shop, then inserts further suppliers,
 * staff, customers and products, keeping each new key beside the data later steps use. The readers
 * must run first: the adders carry on from the lists they filled and look up accounts, product
 * types, manufacturers and price indexes there. Suppliers come before products, because a product
 * refers to its supplier by position in shop.suppliers. Draws come from shop.random in sequence,
 * so moving or adding one changes the rows after it. Last prices stay in memory until
 * writeLastPurchases copies them to the product rows.
 */
#include "registers.h"

#include <QStringList>
#include <algorithm>
#include <functional>

#include "connection.h"
#include "data_error.h"
#include "demo_catalog.h"
#include "demo_context.h"
#include "demo_documents.h"
#include "prices.h"
#include "product_words.h"
#include "row_writer.h"
#include "shop.h"
#include "stock_rules.h"
#include "ten_year_shop.h"

namespace morven::bench {

namespace {

// Joins account names into the keys of shop.accounts. readAccounts builds the keys with it and
// addFormerStaff looks them up, so both must use the same separator.
const QString kSep = QStringLiteral("/");

// The customers that are firms: a surname, a trade, a kind of company.
const std::vector<const char*> kFirmTrades = {"Construções", "Reformas", "Engenharia",
                                              "Marcenaria"};
const std::vector<const char*> kFirmKinds = {"Ltda", "ME", "EPP"};
// Also sets the spacing of their starting days in addFormerStaff, which divides the years by this
// number plus two.
constexpr int kFormerStaff = 10;

// Passes the length explicitly, since a string_view need not end in a null byte. The QString is a
// copy, so it stays valid after the statement moves to its next row.
QString textOf(const Statement& st, int column) {
    const std::string_view t = st.cellText(column);
    return QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size()));
}

// Hands the callback the statement itself, placed on the current row, so a callback must copy out
// what it wants to keep. An empty result calls it zero times and raises no error, which is why the
// callers check their lists afterwards.
void forEachRow(Connection& connection, const QString& sql,
                const std::function<void(const Statement&)>& row) {
    auto st = connection.prepareNative(sql);
    while (st->step()) row(*st);
}

QString personName(demo::DemoRandom& random) {
    return QStringLiteral("%1 %2 %3")
        .arg(QString::fromUtf8(random.pick(demo::kFirstNames)),
             QString::fromUtf8(random.pick(demo::kSurnames)),
             QString::fromUtf8(random.pick(demo::kSurnames)));
}

// Accounts are keyed by their path of names, in two passes: a second-level account B under A
// becomes "A/B", and a third-level C below it "A/B/C". The inner joins leave out a first-level
// account that has nothing under it.
void readAccounts(Shop& shop) {
    forEachRow(
        shop.connection,
        QStringLiteral("SELECT c1.Cod, c1.Nome, c2.Cod, c2.Nome FROM Conta2 c2 "
                       "JOIN Conta1 c1 ON c1.Cod = c2.CDConta1"),
        [&](const Statement& st) {
            // The zero stands for no third level, so a path that stops at the second level can be
            // told from a full one.
            shop.accounts[textOf(st, 1) + kSep + textOf(st, 3)] = {st.cellInt(0), st.cellInt(2), 0};
        });
    forEachRow(shop.connection,
               QStringLiteral("SELECT c1.Cod, c1.Nome, c2.Cod, c2.Nome, c3.Cod, c3.Nome "
                              "FROM Conta3 c3 JOIN Conta2 c2 ON c2.Cod = c3.CdConta2 "
                              "JOIN Conta1 c1 ON c1.Cod = c2.CDConta1"),
               [&](const Statement& st) {
                   shop.accounts[textOf(st, 1) + kSep + textOf(st, 3) + kSep + textOf(st, 5)] = {
                       st.cellInt(0), st.cellInt(2), st.cellInt(4)};
               });
}

void readCatalogue(Shop& shop) {
    forEachRow(shop.connection, QStringLiteral("SELECT Cod, Nome FROM FormaPagto"),
               [&](const Statement& st) { shop.paymentMethods[textOf(st, 1)] = st.cellInt(0); });
    // Reads the first configuration row only; without one the indexes keep the values they had.
    // The stored integers are already Money units, 10000 to the whole, so an index of 1.5 is held
    // as 15000.
    forEachRow(shop.connection,
               QStringLiteral("SELECT IndeceVrVenda, IndeceVrMinimo FROM Config ORDER BY Cod "
                              "LIMIT 1"),
               [&](const Statement& st) {
                   shop.saleIndex = Money::fromUnits(st.cellInt(0));
                   shop.minimumIndex = Money::fromUnits(st.cellInt(1));
               });
    // The order by code matters here and in the next query: ProductKind refers to types and
    // manufacturers by their position in these lists, not by their codes.
    forEachRow(shop.connection, QStringLiteral("SELECT Cod FROM ProdutosTipo ORDER BY Cod"),
               [&](const Statement& st) { shop.productTypes.push_back(st.cellInt(0)); });
    forEachRow(shop.connection, QStringLiteral("SELECT Cod FROM ProdutosFabric ORDER BY Cod"),
               [&](const Statement& st) { shop.manufacturers.push_back(st.cellInt(0)); });
    forEachRow(shop.connection,
               QStringLiteral("SELECT Cod, Nome, Fornecedor FROM Cedente ORDER BY Cod"),
               [&](const Statement& st) {
                   // One table holds both groups, told apart by this flag. Suppliers go into a
                   // list, because products and random picks address them by position; the others
                   // are found by name, and of two with the same name the later code stays.
                   if (st.cellInt(2))
                       shop.suppliers.push_back({st.cellInt(0), textOf(st, 1), {}});
                   else
                       shop.creditors[textOf(st, 1)] = st.cellInt(0);
               });
}

// The demonstration's staff, in its order, joined the shop and left it at
// these parts of the ten years.
struct Tenure {
    // Fractions of the calendar's last day, so that the same table fits a calendar of any length.
    double from, to;
};
// Entry n belongs to the nth seller by code. With a last day of 3650, {0.3, 1} gives days 1095 to
// 3650. The first entry must stay {0, 1}, or the check at the end of readStaff fails.
const Tenure kDemoTenures[] = {{0, 1}, {0.3, 1}, {0, 1}, {0.5, 1}, {0.7, 1}, {0.1, 0.6}};

void readStaff(Shop& shop) {
    const int last = shop.calendar.lastDay();
    std::size_t i = 0;
    forEachRow(shop.connection,
               QStringLiteral("SELECT Cod, NomePedido, Conta1, Conta2, Conta3, Ativo FROM "
                              "Vendedor ORDER BY Cod"),
               [&](const Statement& st) {
                   // The remainder starts the table again when there are more sellers than
                   // entries.
                   Tenure t = kDemoTenures[i++ % std::size(kDemoTenures)];
                   // Somebody marked inactive can't still be selling on the last day, so the end
                   // is cut to 0.6 of the years; an earlier end is kept.
                   if (!st.cellInt(5)) t.to = std::min(t.to, 0.6);
                   shop.sellers.push_back({st.cellInt(0),
                                           textOf(st, 1),
                                           static_cast<int>(t.from * last),
                                           static_cast<int>(t.to * last),
                                           {st.cellInt(2), st.cellInt(3), st.cellInt(4)}});
               });
    // The first seller has to cover the whole calendar, so that no day is without one. This also
    // stops a shop whose first seller is inactive, since the cut to 0.6 moves the end away from
    // the last day.
    if (shop.sellers.empty() || shop.sellers.front().from != 0 || shop.sellers.front().to != last)
        throw DataError(QStringLiteral("A loja de demonstração não tem colaboradores."));
}

// The demonstration's customers are the shop's oldest: registered in its first
// months.
void readCustomers(Shop& shop) {
    forEachRow(shop.connection,
               QStringLiteral("SELECT Cod, Nome, Endereco FROM Clientes ORDER BY Cod"),
               [&](const Statement& st) {
                   shop.customers.push_back({st.cellInt(0), textOf(st, 1), textOf(st, 2), 0});
               });
    auto update = shop.connection.prepareNative(
        QStringLiteral("UPDATE Clientes SET DataCadastro = :Data WHERE Cod = :Cod"));
    // Customer n is given day n as registration day, at 09:30, both in memory and in the table.
    // With 40 customers the days run from 0 to 39, and addCustomers goes on from day 40, which
    // keeps the list ordered by registration.
    for (std::size_t i = 0; i < shop.customers.size(); ++i) {
        Customer& c = shop.customers[i];
        c.since = static_cast<int>(i);
        update->bind(QStringLiteral("Data"), shop.calendar.moment(c.since, 9 * 60 + 30));
        update->bind(QStringLiteral("Cod"), Value::integer(c.cod));
        update->step();
        // The statement is used again for the next customer, so it has to be reset before new
        // values are bound.
        update->reset();
    }
}

// Turns a supplier's code into its position in shop.suppliers, so the suppliers must have been
// read already. An unknown or null code falls back to position 0, which is a usable index because
// readDemoRegisters rejects a shop without suppliers.
std::size_t supplierIndex(const Shop& shop, std::int64_t cod) {
    for (std::size_t i = 0; i < shop.suppliers.size(); ++i)
        if (shop.suppliers[i].cod == cod) return i;
    return 0;
}

void readProducts(Shop& shop) {
    forEachRow(shop.connection,
               QStringLiteral("SELECT Reg, CdFabricante, Unid, VrUltCp, CdFornecedor, "
                              "QtdEstoque, QtdEstoqMin FROM Produtos ORDER BY Reg"),
               [&](const Statement& st) {
                   // The last cost, prices and quantity are not set here; readDemoRegisters fills
                   // them in once all the products are read.
                   Product p;
                   p.reg = st.cellInt(0);
                   p.maker = st.cellInt(1);
                   p.unit = textOf(st, 2);
                   // A cent is 100 units, so 12.34 is stored as 123400 and becomes 1234 cents. The
                   // integer division drops anything below a cent.
                   p.costTodayCents = Money::fromUnits(st.cellInt(3)).units() / 100;
                   p.supplier = supplierIndex(shop, st.cellInt(4));
                   p.stock = st.cellReal(5);
                   p.minimum = st.cellReal(6);
                   shop.products.push_back(p);
               });
}

void addSuppliers(Shop& shop) {
    RowWriter row(shop.connection, QStringLiteral("Cedente"));
    demo::DemoRandom& r = shop.random;
    // The loop starts at the number already present, so nothing is added when the total is no
    // greater than that.
    const auto total = static_cast<std::size_t>(
        shop.count(TenYearSizes::kSuppliers, static_cast<std::int64_t>(shop.suppliers.size())));
    for (std::size_t i = shop.suppliers.size(); i < total; ++i) {
        const QString name = QStringLiteral("%1 %2 %3")
                                 .arg(QString::fromUtf8(r.pick(demo::kSupplierKinds)),
                                      QString::fromUtf8(r.pick(demo::kSupplierTrades)),
                                      QString::fromUtf8(r.pick(demo::kCities).name))
                                 .left(50);
        row.set(QStringLiteral("Nome"), Value::text(name));
        row.set(QStringLiteral("Ativo"), Value::boolean(r.chance(90)));
        row.set(QStringLiteral("Contato"), Value::text(QStringLiteral("%1 %2").arg(
                                               QString::fromUtf8(r.pick(demo::kFirstNames)),
                                               QString::fromUtf8(r.pick(demo::kSurnames)))));
        row.set(QStringLiteral("Fone"), Value::text(demo::landline(r)));
        row.set(QStringLiteral("Fornecedor"), Value::boolean(true));
        // The braces are evaluated from left to right, so the row is written and its key taken
        // before the entry joins the list. Its product list stays empty until addRegisters fills
        // it after the products exist.
        shop.suppliers.push_back({row.write(), name, {}});
    }
}

// Staff who sold for a while in the first years and left.
void addFormerStaff(Shop& shop, demo::DemoContext& places) {
    RowWriter row(shop.connection, QStringLiteral("Vendedor"));
    demo::DemoRandom& r = shop.random;
    const int last = shop.calendar.lastDay();
    for (int i = 0; i < kFormerStaff; ++i) {
        const QString name = personName(r);
        const QString first = name.section(QLatin1Char(' '), 0, 0);
        const demo::StaffAccounts& a = r.pick(demo::kStaffAccounts);
        // Refers to the entry in shop.accounts; its three codes go into the row below and a copy
        // goes into the seller, whose cash entries use them later.
        const AccountPath& accounts =
            shop.account(QString::fromUtf8(a.level1) + kSep + QString::fromUtf8(a.level2) + kSep +
                         QString::fromUtf8(a.level3));
        const std::int64_t city = places.someCity();
        row.set(QStringLiteral("Nome"), Value::text(name));
        row.set(QStringLiteral("NomePedido"), Value::text(first.left(12)));
        row.set(QStringLiteral("Endereco"), Value::text(places.address()));
        // A district is set for the home city only; for other cities the column stays unset and is
        // written as null.
        if (city == places.homeCity)
            row.set(QStringLiteral("CdBairro"),
                    Value::text(QString::number(places.someDistrict())));
        row.set(QStringLiteral("CdCidade"), Value::text(QString::number(city)));
        row.set(QStringLiteral("CPF"), Value::text(demo::cpf(r)));
        row.set(QStringLiteral("Identidade"), Value::text(demo::rg(r)));
        row.set(QStringLiteral("Celular"), Value::text(demo::mobile(r)));
        row.set(QStringLiteral("Conta1"), Value::integer(accounts.level1));
        row.set(QStringLiteral("Conta2"), Value::integer(accounts.level2));
        row.set(QStringLiteral("Conta3"), Value::integer(accounts.level3));
        row.set(QStringLiteral("Ativo"), Value::boolean(false));
        // One after the other over the first three quarters of the years.
        const int from = last * i / (kFormerStaff + 2);
        // Everybody is gone at least 200 days before the end. With a last day of 3650 the tenth
        // starts on day 3650 * 9 / 12 = 2737, and a stay of 1100 days is cut from day 3837 to day
        // 3450.
        const int to = std::min(last - 200, from + r.between(300, 1100));
        shop.sellers.push_back({row.write(), first, from, to, accounts});
    }
}

void addCustomers(Shop& shop, demo::DemoContext& places) {
    RowWriter row(shop.connection, QStringLiteral("Clientes"));
    demo::DemoRandom& r = shop.random;
    const std::size_t old = shop.customers.size();
    const auto total = static_cast<std::size_t>(
        shop.count(TenYearSizes::kCustomers, static_cast<std::int64_t>(old)));
    const int last = shop.calendar.lastDay();
    const auto firstDay = static_cast<int>(old);
    // The days must never decrease from one customer to the next, because Sales treats the
    // customers known on a day as the front part of the list. With 10 old customers, a total of
    // 110 and a last day of 3650, the first new one falls on day 10 + 3640 * 1 / 101 = 46 and the
    // last on day 3613; the added ones keep the result short of the last day.
    for (std::size_t i = old; i < total; ++i) {
        const bool company = r.chance(12);
        const QString name = company ? QStringLiteral("%1 %2 %3")
                                           .arg(QString::fromUtf8(r.pick(demo::kSurnames)),
                                                QString::fromUtf8(r.pick(kFirmTrades)),
                                                QString::fromUtf8(r.pick(kFirmKinds)))
                                     : personName(r);
        // Registered one after the other over the years, after the first ones.
        const int since = firstDay + static_cast<int>(static_cast<double>(last - firstDay) *
                                                      static_cast<double>(i - old + 1) /
                                                      static_cast<double>(total - old + 1));
        const std::int64_t city = places.someCity();
        const QString address = places.address();
        row.set(QStringLiteral("Nome"), Value::text(name));
        row.set(QStringLiteral("Endereco"), Value::text(address));
        if (city == places.homeCity)
            row.set(QStringLiteral("CdBairro"), Value::integer(places.someDistrict()));
        row.set(QStringLiteral("CdCidade"), Value::integer(city));
        row.set(QStringLiteral("CEP"), Value::text(places.cepOf(city)));
        // Firms and people share this column: a firm's CNPJ or a person's CPF. Only people get an
        // identity number as well.
        row.set(QStringLiteral("Cpf"), Value::text(company ? demo::cnpj(r) : demo::cpf(r)));
        if (!company) row.set(QStringLiteral("Identidade"), Value::text(demo::rg(r)));
        // A firm always has a landline. The test stops at company, so no chance is drawn for a
        // firm.
        if (company || r.chance(40))
            row.set(QStringLiteral("Fone"), Value::text(demo::landline(r)));
        if (r.chance(90)) row.set(QStringLiteral("Celular"), Value::text(demo::mobile(r)));
        if (r.chance(60))
            row.set(
                QStringLiteral("Email"),
                Value::text(demo::emailOf(name, QString::fromUtf8(r.pick(demo::kEmailDomains)))));
        row.set(QStringLiteral("DataCadastro"),
                shop.calendar.moment(since, r.between(8 * 60, 18 * 60)));
        row.set(QStringLiteral("Ativo"), Value::boolean(r.chance(95)));
        // Name and address are kept in memory because Sales puts them into cash entries and
        // delivery orders.
        shop.customers.push_back({row.write(), name, address, since});
    }
}

void addProducts(Shop& shop) {
    RowWriter row(shop.connection, QStringLiteral("Produtos"));
    demo::DemoRandom& r = shop.random;
    const auto total = static_cast<std::size_t>(
        shop.count(TenYearSizes::kProducts, static_cast<std::int64_t>(shop.products.size())));
    // Visible codes carry on by position: after 200 products the first new one is 1201. This
    // assumes the existing codes lie below that. Order items refer to the key in reg, not to this
    // code.
    std::int64_t code = 1001 + static_cast<std::int64_t>(shop.products.size());
    for (std::size_t i = shop.products.size(); i < total; ++i, ++code) {
        const ProductKind& kind = r.pick(kProductKinds);
        const int maker = r.pick(kind.makers);
        QString name =
            QStringLiteral("%1 %2 %3")
                .arg(QString::fromUtf8(kind.name), QString::fromUtf8(r.pick(kind.sizes)),
                     QString::fromUtf8(demo::kManufacturers[static_cast<std::size_t>(maker)]));
        const char* line = r.pick(kProductLines);
        // A line can be an empty string, meaning a plain product; the test avoids adding a stray
        // space for it.
        if (*line) name += QLatin1Char(' ') + QString::fromUtf8(line);
        name = (name + QStringLiteral(" R%1").arg(r.between(100, 9999))).left(50);

        Product p;
        // The same index picks the name from kManufacturers and the code from the database list,
        // so both must be in the same order. The at call throws if the database has fewer
        // manufacturers.
        p.maker = shop.manufacturers.at(static_cast<std::size_t>(maker));
        p.unit = QString::fromLatin1(kind.unit);
        p.costTodayCents = r.between(kind.costLowCents, kind.costHighCents);
        p.supplier =
            static_cast<std::size_t>(r.between(0, static_cast<int>(shop.suppliers.size()) - 1));
        const bool measured = p.unit == QLatin1String("M") || p.unit == QLatin1String("KG");
        p.minimum = measured ? 20 : r.between(1, 10);
        // Goods sold by metre or kilogram are stocked in half units, from 0 to 400: a draw of 37
        // gives 18.5. Others are whole pieces.
        p.stock = measured ? r.between(0, 800) / 2.0 : r.between(0, 60);
        // Leaves some products short on purpose. With a minimum of 20 the stock becomes 0 to 19,
        // and with a minimum of 1 it can only be 0.
        if (r.chance(15)) p.stock = r.between(0, static_cast<int>(p.minimum) - 1);
        p.lastQuantity = measured ? 100 : r.between(6, 48);
        // Starts from the cost on the first day, not today's, and both prices are worked out from
        // that same cost so that the three agree.
        p.lastCost = shop.costOn(p, 0);
        p.lastSale = priceFromCost(p.lastCost, shop.saleIndex);
        p.lastMinimum = priceFromCost(p.lastCost, shop.minimumIndex);

        const Supplier& supplier = shop.suppliers[p.supplier];
        row.set(QStringLiteral("Cod"), Value::integer(code));
        row.set(QStringLiteral("CdTipo"),
                Value::integer(shop.productTypes.at(static_cast<std::size_t>(kind.type))));
        row.set(QStringLiteral("Nome"), Value::text(name));
        row.set(QStringLiteral("Unid"), Value::text(p.unit));
        row.set(QStringLiteral("QtdEstoque"), Value::real(p.stock));
        row.set(QStringLiteral("VrVenda"), Value::money(p.lastSale));
        row.set(QStringLiteral("VrMinimo"), Value::money(p.lastMinimum));
        // Stock is valued at the sale price, not at cost.
        row.set(QStringLiteral("VrTotal"), Value::money(stockValue(p.stock, p.lastSale)));
        row.set(QStringLiteral("QtdUltCp"), Value::real(p.lastQuantity));
        row.set(QStringLiteral("VrUltCp"), Value::money(p.lastCost));
        // A starting value only; writeLastPurchases later replaces it with the day held in the
        // product.
        row.set(QStringLiteral("DataUltCp"), shop.calendar.midnight(0));
        row.set(QStringLiteral("CdFornecedor"), Value::integer(supplier.cod));
        row.set(QStringLiteral("QtdEstoqMin"), Value::real(p.minimum));
        row.set(QStringLiteral("EstoqMin"), Value::boolean(belowMinimumStock(p.stock, p.minimum)));
        row.set(QStringLiteral("Ativo"), Value::boolean(r.chance(96)));
        row.set(QStringLiteral("CdFabricante"), Value::integer(p.maker));
        row.set(QStringLiteral("Fornecedor"), Value::text(supplier.name.left(20)));
        p.reg = row.write();
        shop.products.push_back(p);
    }
}

}  // namespace

void readDemoRegisters(Shop& shop) {
    readAccounts(shop);
    readCatalogue(shop);
    readStaff(shop);
    readCustomers(shop);
    readProducts(shop);
    // Later code counts on these lists having entries: the supplier fallback to position 0, the
    // random supplier position and the choice of a customer for an order.
    if (shop.suppliers.empty() || shop.products.empty() || shop.customers.empty())
        throw DataError(QStringLiteral("A loja de demonstração está incompleta."));
    // Needs the price indexes from readCatalogue. The demonstration's products start at first-day
    // prices like the generated ones, but only in memory; their rows keep the old prices until
    // writeLastPurchases.
    for (Product& p : shop.products) {
        p.lastCost = shop.costOn(p, 0);
        p.lastSale = priceFromCost(p.lastCost, shop.saleIndex);
        p.lastMinimum = priceFromCost(p.lastCost, shop.minimumIndex);
        p.lastQuantity = 12;
    }
}

void addRegisters(Shop& shop) {
    // The demonstration's places, for addresses, cities and postal codes.
    demo::DemoContext places(shop.connection, 1, shop.calendar.date(shop.calendar.lastDay()));
    forEachRow(shop.connection, QStringLiteral("SELECT Cod FROM Cidade ORDER BY Cod"),
               [&](const Statement& st) { places.cities.push_back(st.cellInt(0)); });
    forEachRow(shop.connection, QStringLiteral("SELECT Cod FROM Bairro ORDER BY Cod"),
               [&](const Statement& st) { places.districts.push_back(st.cellInt(0)); });
    // Only the number of cities is compared with kCities. A district is needed because customers
    // and staff of the home city are given one.
    if (places.cities.size() != demo::kCities.size() || places.districts.empty())
        throw DataError(QStringLiteral("A loja de demonstração não tem as cidades esperadas."));
    places.homeCity = places.cities.front();

    addSuppliers(shop);
    addFormerStaff(shop, places);
    addCustomers(shop, places);
    addProducts(shop);
    // Runs once, after the last product is added, and covers the demonstration's products too.
    // Positions are stored because pointers would break when the product list grows; a second run
    // would enter each product twice.
    for (std::size_t i = 0; i < shop.products.size(); ++i)
        shop.suppliers[shop.products[i].supplier].products.push_back(i);
}

// Has to run after the last purchase is posted, as it writes whatever the products hold at that
// moment. It updates every product, including those still at their starting values.
void writeLastPurchases(Shop& shop) {
    auto update = shop.connection.prepareNative(QStringLiteral(
        "UPDATE Produtos SET VrVenda = :VrVenda, VrMinimo = :VrMinimo, VrTotal = :VrTotal, "
        "QtdUltCp = :QtdUltCp, VrUltCp = :VrUltCp, DataUltCp = :DataUltCp, "
        "CdFornecedor = :CdFornecedor, Fornecedor = :Fornecedor WHERE Reg = :Reg"));
    for (const Product& p : shop.products) {
        const Supplier& supplier = shop.suppliers[p.supplier];
        update->bind(QStringLiteral("VrVenda"), Value::money(p.lastSale));
        update->bind(QStringLiteral("VrMinimo"), Value::money(p.lastMinimum));
        // The stock quantity itself is not written here, so this value fits the row only while
        // p.stock equals the stored quantity.
        update->bind(QStringLiteral("VrTotal"), Value::money(stockValue(p.stock, p.lastSale)));
        update->bind(QStringLiteral("QtdUltCp"), Value::real(p.lastQuantity));
        update->bind(QStringLiteral("VrUltCp"), Value::money(p.lastCost));
        update->bind(QStringLiteral("DataUltCp"), shop.calendar.midnight(p.lastDay));
        update->bind(QStringLiteral("CdFornecedor"), Value::integer(supplier.cod));
        update->bind(QStringLiteral("Fornecedor"), Value::text(supplier.name.left(20)));
        update->bind(QStringLiteral("Reg"), Value::integer(p.reg));
        update->step();
        update->reset();
    }
}

}  // namespace morven::bench
