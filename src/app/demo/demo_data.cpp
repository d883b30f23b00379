#include "demo_data.h"

#include "connection.h"
#include "data_error.h"
#include "dates.h"
#include "demo_context.h"
#include "demo_payables.h"
#include "transaction.h"

namespace morven {

namespace {

// The registers a new database holds no row of; the demonstration only goes
// into such a database, never over a shop's own data.
const char* const kRegisters[] = {"Clientes",     "Produtos",      "Vendedor", "Cedente",
                                  "FormaPagto",   "Conta1",        "Conta2",   "Conta3",
                                  "Contatos",     "Bairro",        "Cidade",   "ContatosAtiv",
                                  "ProdutosTipo", "ProdutosFabric"};

}  // namespace

void fillDemoData(Connection& connection, int sizeFactor, DemoDocuments documents) {
    if (sizeFactor < 1 || sizeFactor > kMaxDemoSizeFactor)
        throw DataError(
            QStringLiteral("O fator de tamanho da demonstração deve estar entre 1 e %1.")
                .arg(kMaxDemoSizeFactor));
    Transaction tx(connection);
    for (const char* table : kRegisters) {
        QString sql = QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(table));
        if (connection.scalar(sql).toInteger() > 0)
            throw DataError(
                QStringLiteral("Este banco já tem cadastros: os dados de demonstração só "
                               "entram num banco novo."));
    }
    demo::DemoContext ctx(connection, sizeFactor, Dates::today());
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
    if (documents == DemoDocuments::Included) demo::fillPayables(ctx);
    tx.commit();
}

bool demoDataAvailable() {
    return true;
}

}  // namespace morven
