#include "demo_data.h"

#include "connection.h"
#include "data_error.h"
#include "dates.h"
#include "demo_cash.h"
#include "demo_context.h"
#include "demo_payables.h"
#include "demo_sales.h"
#include "demo_stock.h"
#include "transaction.h"

namespace morven {

namespace {

// The registers a new database holds no row of; the demonstration only goes
// into such a database, never over a shop's own data.
const char* const kRegisters[] = {"Clientes",     "Produtos",      "Vendedor", "Cedente",
                                  "FormaPagto",   "Conta1",        "Conta2",   "Conta3",
                                  "Contatos",     "Bairro",        "Cidade",   "ContatosAtiv",
                                  "ProdutosTipo", "ProdutosFabric"};

// The size is within bounds and the database holds no register row yet.
void checkNewDatabase(Connection& connection, int sizeFactor) {
    if (sizeFactor < 1 || sizeFactor > kMaxDemoSizeFactor)
        throw DataError(
            QStringLiteral("O fator de tamanho da demonstração deve estar entre 1 e %1.")
                .arg(kMaxDemoSizeFactor));
    for (const char* table : kRegisters) {
        QString sql = QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(table));
        if (connection.scalar(sql).toInteger() > 0)
            throw DataError(
                QStringLiteral("Este banco já tem cadastros: os dados de demonstração só "
                               "entram num banco novo."));
    }
}

void fillRegisters(demo::DemoContext& ctx) {
    demo::fillCompany(ctx);
    demo::fillPlaces(ctx);
    demo::fillActivities(ctx);
    demo::fillContacts(ctx);
    demo::fillCustomers(ctx);
    demo::fillCreditors(ctx);
    demo::fillPaymentMethods(ctx);
    demo::fillChartOfAccounts(ctx);
    demo::fillStaff(ctx);
    demo::fillCatalogue(ctx);
}

}  // namespace

void fillDemoData(Connection& connection, int sizeFactor) {
    Transaction tx(connection);
    checkNewDatabase(connection, sizeFactor);
    demo::DemoContext ctx(connection, sizeFactor, Dates::today());
    fillRegisters(ctx);
    tx.commit();
}

void fillDemoShop(Connection& connection, int sizeFactor) {
    Transaction tx(connection);
    checkNewDatabase(connection, sizeFactor);
    demo::DemoContext ctx(connection, sizeFactor, Dates::today());
    fillRegisters(ctx);
    // Purchases came in before the recent sales took from the stock; the
    // till received some of those sales.
    demo::fillStock(ctx);
    // Bills in installments, the ones due already paid from the till.
    demo::fillPayables(ctx);
    {
        demo::DemoContext sales(connection, sizeFactor, Dates::today());
        demo::fillSales(sales);
    }
    demo::fillCash(ctx);
    tx.commit();
}

bool demoDataAvailable() {
    return true;
}

}  // namespace morven
