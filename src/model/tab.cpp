#include "tab.h"

#include "activity_log.h"
#include "change_refresh.h"
#include "data_error.h"
#include "database.h"
#include "session.h"
#include "settings.h"
#include "stock_rules.h"

namespace morven {

TTab::TTab(Settings& settings, bool createWhenMissing, QObject* parent)
    : QObject(parent), settings_(settings), createWhenMissing_(createWhenMissing) {
    TbProdutos = makeTable(QStringLiteral("Produtos"), QString(), &dsProdutos);
    TbProdutoTipo =
        makeTable(QStringLiteral("ProdutosTipo"), QStringLiteral("Nome"), &dsProdutoTipo);
    TbProdutosFabric =
        makeTable(QStringLiteral("ProdutosFabric"), QStringLiteral("Nome"), &dsProdutosFabric);
    TbContaTipo = makeTable(QStringLiteral("ContaTipo"), QStringLiteral("Nome"), &dsContaTipo);
    TbConta1 = makeTable(QStringLiteral("Conta1"), QStringLiteral("Nome"), &dsConta1);
    TbConta2 = makeTable(QStringLiteral("Conta2"), QStringLiteral("CDConta1, Nome"), &dsConta2);
    TbConta3 = makeTable(QStringLiteral("Conta3"), QStringLiteral("CdConta2, Nome"), &dsConta3);
    TbCedente = makeTable(QStringLiteral("Cedente"), QStringLiteral("Nome"), &dsCedente);
    TbFormaPagto = makeTable(QStringLiteral("FormaPagto"), QStringLiteral("Nome"), &dsFormaPagto);
    TbCidade = makeTable(QStringLiteral("Cidade"), QStringLiteral("Nome"), &dsCidade);
    TbEstado = makeTable(QStringLiteral("Estado"), QString(), &dsEstado);
    TbBairro = makeTable(QStringLiteral("Bairro"), QStringLiteral("Nome"), &dsBairro);
    TbClientes = makeTable(QStringLiteral("Clientes"), QStringLiteral("Nome"), &dsClientes);
    TbContatosAtiv =
        makeTable(QStringLiteral("ContatosAtiv"), QStringLiteral("Nome"), &dsContatosAtiv);
    TbVendedor = makeTable(QStringLiteral("Vendedor"), QStringLiteral("Nome"), &dsVendedor);
    TbConfig = makeTable(QStringLiteral("Config"), QString(), &dsConfig);
    TbTarefas = makeTable(QStringLiteral("Tarefas"), QStringLiteral("Data"), &dsTarefas);
    TbMorven = makeTable(QStringLiteral("Morven"), QString(), &dsMorven);
    QrUpdate = new Query(nullptr, this);
    QrUpdate->setObjectName(QStringLiteral("QrUpdate"));
    defineRules();
    defineRefresh();
    DataModuleCreate();
}

TTab::~TTab() {
    closeAll();
}

Connection& TTab::connection() const {
    if (!connection_) throw DataError(QStringLiteral("O banco de dados não está conectado."));
    return *connection_;
}

Table* TTab::makeTable(const QString& name, const QString& sort, DataSource** source) {
    auto* t = new Table(nullptr, name, this);
    t->setObjectName(QStringLiteral("Tb") + name);
    if (!sort.isEmpty()) t->setSort(sort);
    *source = new DataSource(t, this);
    (*source)->setObjectName(QStringLiteral("ds") + name);
    return t;
}

void TTab::defineRules() {
    // Derived fields: each searches every row of the table it looks into.
    for (Table* conta : {TbConta1, TbConta2, TbConta3}) {
        conta->addLookupField(QStringLiteral("Ti_po"), QStringLiteral("CdTipo"), TbContaTipo,
                              QStringLiteral("Cod"), QStringLiteral("Nome"), 10);
        conta->beforeOpen = [this](Dataset&) { TbContaTipo->open(); };
    }
    TbConta2->setMaster(TbConta1, QStringLiteral("Cod"), QStringLiteral("CDConta1"));
    TbConta3->setMaster(TbConta2, QStringLiteral("Cod"), QStringLiteral("CdConta2"));
    TbConta2->beforeOpen = [this](Dataset&) {
        TbContaTipo->open();
        TbConta1->open();
    };
    TbConta3->beforeOpen = [this](Dataset&) {
        TbContaTipo->open();
        TbConta2->open();
    };

    TbCidade->addLookupField(QStringLiteral("Nome_Estado"), QStringLiteral("CdEstado"), TbEstado,
                             QStringLiteral("Cod"), QStringLiteral("Nome"), 20);
    TbCidade->addLookupField(QStringLiteral("UF_Sigla"), QStringLiteral("CdEstado"), TbEstado,
                             QStringLiteral("Cod"), QStringLiteral("Sigla"), 2);
    TbCidade->beforeOpen = [this](Dataset&) { TbEstado->open(); };

    TbClientes->setDisplayFormat(QStringLiteral("Cod"), QStringLiteral("0000"));

    TbTarefas->setFilter(QStringLiteral("Realizado = False"));
    TbTarefas->setEditMask(QStringLiteral("Data"), QStringLiteral("!99/99/0000 90:00;1;_"));
    TbTarefas->setEditMask(QStringLiteral("DataOk"), QStringLiteral("!99/99/0000 90:00;1;_"));

    TbProdutos->beforePost = [this](Dataset& d) { TbProdutosBeforePost(d); };
    TbCedente->beforeInsert = [this](Dataset& d) { TbCedenteBeforeInsert(d); };
    TbCedente->afterInsert = [this](Dataset& d) { TbCedenteAfterInsert(d); };
    TbTarefas->onNewRecord = [this](Dataset& d) { TbTarefasNewRecord(d); };
}

QList<Dataset*> TTab::sharedDatasets() const {
    return {TbProdutos, TbProdutoTipo, TbProdutosFabric, TbContaTipo,    TbConta1,
            TbConta2,   TbConta3,      TbCedente,        TbFormaPagto,   TbCidade,
            TbEstado,   TbBairro,      TbClientes,       TbContatosAtiv, TbVendedor,
            TbConfig,   TbTarefas,     TbMorven,         QrUpdate};
}

void TTab::defineRefresh() {
    // One group per register, so that a row edited in one of them does not
    // hold back the others; the lists of the screens look into these, so
    // they are read first (connected before any screen).
    using Row = ChangeRefresh::Row;
    const auto group = [this](std::vector<Row> rows) {
        auto* refresh = new ChangeRefresh(notices_, std::move(rows), this);
        refresh->setErrorHandler([this](const QString& text) { emit refreshFailed(text); });
    };
    const auto one = [&group](Table* table, QStringList tables) {
        group({Row{{table}, std::move(tables)}});
    };
    one(TbProdutos, {QStringLiteral("Produtos")});
    one(TbProdutoTipo, {QStringLiteral("ProdutosTipo")});
    one(TbProdutosFabric, {QStringLiteral("ProdutosFabric")});
    one(TbContaTipo, {QStringLiteral("ContaTipo")});
    // The account levels are master and details: read together.
    const QStringList accounts{QStringLiteral("Conta1"), QStringLiteral("Conta2"),
                               QStringLiteral("Conta3"), QStringLiteral("ContaTipo")};
    group({Row{{TbConta1, TbConta2, TbConta3}, accounts}});
    one(TbCedente, {QStringLiteral("Cedente")});
    one(TbFormaPagto, {QStringLiteral("FormaPagto")});
    one(TbEstado, {QStringLiteral("Estado")});
    one(TbCidade, {QStringLiteral("Cidade"), QStringLiteral("Estado")});
    one(TbBairro, {QStringLiteral("Bairro")});
    one(TbClientes, {QStringLiteral("Clientes")});
    one(TbContatosAtiv, {QStringLiteral("ContatosAtiv")});
    one(TbVendedor, {QStringLiteral("Vendedor")});
    one(TbConfig, {QStringLiteral("Config")});
    one(TbTarefas, {QStringLiteral("Tarefas")});
    one(TbMorven, {QStringLiteral("Morven")});
}

void TTab::DataModuleCreate() {
    closeAll();
    connection_ = Database::open(settings_, createWhenMissing_);
    Session::setWorkstation(Session::workstationOf(settings_));
    installActivityLog(*connection_);
    for (Dataset* d : sharedDatasets()) d->setConnection(connection_.get());
    notices_.attach(*connection_);
    TbMorven->open();
}

void TTab::closeAll() {
    if (connection_) emit disconnecting();
    // Details before their masters, then the rest; unsaved edits are dropped.
    for (Dataset* d : {static_cast<Dataset*>(TbConta3), static_cast<Dataset*>(TbConta2)}) {
        if (d->isEditing()) d->cancel();
        d->close();
    }
    for (Dataset* d : sharedDatasets()) {
        if (d->isEditing()) d->cancel();
        d->close();
    }
    notices_.detach();
    if (connection_) connection_->close();
    connection_.reset();
    for (Dataset* d : sharedDatasets()) d->setConnection(nullptr);
}

void TTab::TbProdutosBeforePost(Dataset& d) {
    d.field(QStringLiteral("EstoqMin"))
        .setAsBoolean(belowMinimumStock(d.field(QStringLiteral("QtdEstoque")).asFloat(),
                                        d.field(QStringLiteral("QtdEstoqMin")).asFloat()));
}

void TTab::TbCedenteBeforeInsert(Dataset&) {
    emit creditorInsertStarting();
}

void TTab::TbCedenteAfterInsert(Dataset& d) {
    d.field(QStringLiteral("Ativo")).setAsBoolean(true);
    d.field(QStringLiteral("Fornecedor")).setAsBoolean(false);
}

void TTab::TbTarefasNewRecord(Dataset& d) {
    d.field(QStringLiteral("Realizado")).setAsBoolean(false);
}

}  // namespace morven
