#include "catalog.h"

#include <climits>
#include <utility>

namespace morven {

namespace {

using T = FieldType;

// The table's auto-numbered key column.
ColumnDef key(const char* n) {
    return {QString::fromLatin1(n), T::AutoInc};
}
ColumnDef text(const char* n, int len, bool req = false) {
    return {QString::fromLatin1(n), T::Text, len, req};
}
ColumnDef memo(const char* n) {
    return {QString::fromLatin1(n), T::Memo};
}
ColumnDef col(const char* n, T t, bool req = false) {
    return {QString::fromLatin1(n), t, 0, req};
}

// Required; one letter keeps the table of columns readable.
constexpr bool R = true;  // NOLINT(readability-identifier-naming)

std::vector<TableDef> buildTables() {
    std::vector<TableDef> t;
    // Registers and settings.
    t.push_back(
        {"Morven",
         {key("Cod"), text("Nome", 70), text("Endereco", 50), text("Bairro", 50),
          text("Cidade", 50), text("Estado", 2), text("Cnpj", 20), text("Inscricao", 20),
          text("Fone", 50), text("Celular", 50), text("Email", 50), text("Site", 50),
          text("ImgLogo", 50), text("ImgFundo", 150), text("BackupOrig", 150),
          text("BackupDest", 150), text("Versao", 15), text("Cep", 12), text("Rodape", 150)}});
    // Senha holds the self-describing password hash text, up to 128 characters.
    t.push_back({"LoginAcesso",
                 {key("Cod"), text("Nome", 50), text("Usuario", 50), text("Senha", 128),
                  col("Admin", T::Boolean), col("Vendedor", T::Boolean), col("Caixa", T::Boolean),
                  col("Escritorio", T::Boolean), col("Ativo", T::Boolean)}});
    t.push_back(
        {"Config", {key("Cod"), col("IndeceVrVenda", T::Money), col("IndeceVrMinimo", T::Money)}});
    t.push_back({"Estado", {key("Cod"), text("Nome", 20, R), text("Sigla", 2)}});
    t.push_back(
        {"Cidade", {key("Cod"), text("Nome", 50, R), text("UF", 50), col("CdEstado", T::Byte)}});
    t.push_back({"Bairro", {key("Cod"), text("Nome", 50)}});
    t.push_back({"Clientes",
                 {key("Cod"), text("Nome", 50, R), text("Endereco", 50),
                  col("CdBairro", T::SmallInt), col("CdCidade", T::SmallInt), text("CEP", 15),
                  text("Cpf", 20), text("Identidade", 15), text("Fone", 30), text("Celular", 30),
                  text("Email", 50), col("DataCadastro", T::DateTime), col("Ativo", T::Boolean)}});
    t.push_back(
        {"Vendedor",
         {key("Cod"), text("Nome", 50, R), text("NomePedido", 12, R), text("Endereco", 50),
          text("CdBairro", 50), text("CdCidade", 50), text("CPF", 50), text("Identidade", 50),
          text("Fone", 50), text("Celular", 50), col("Conta1", T::SmallInt, R),
          col("Conta2", T::SmallInt, R), col("Conta3", T::SmallInt), col("Ativo", T::Boolean)}});
    t.push_back({"Cedente",
                 {key("Cod"), text("Nome", 50, R), col("Ativo", T::Boolean), text("Contato", 30),
                  text("Fone", 30), col("Fornecedor", T::Boolean)}});
    t.push_back({"ProdutosTipo", {key("Cod"), text("Nome", 30, R)}});
    t.push_back({"ProdutosFabric", {key("Cod"), text("Nome", 30, R)}});
    t.push_back({"Produtos",
                 {key("Reg"),
                  col("Cod", T::Integer),
                  col("CdTipo", T::Byte),
                  text("Nome", 50, R),
                  text("Unid", 5),
                  col("QtdEstoque", T::Real),
                  col("VrVenda", T::Money),
                  col("VrMinimo", T::Money),
                  col("VrTotal", T::Money),
                  col("QtdUltCp", T::Real),
                  col("VrUltCp", T::Money),
                  col("DataUltCp", T::DateTime),
                  col("CdFornecedor", T::SmallInt),
                  col("QtdEstoqMin", T::Real),
                  col("EstoqMin", T::Boolean),
                  col("Ativo", T::Boolean),
                  col("CdFabricante", T::SmallInt),
                  col("AtuEstok", T::Boolean),
                  col("DataAtuEstok", T::DateTime),
                  text("Fornecedor", 20)}});
    t.push_back({"ContaTipo", {key("Cod"), text("Nome", 10)}});
    t.push_back({"FormaPagto",
                 {key("Cod"), col("CdTipo", T::Byte), text("Nome", 30, R), col("Despesa", T::Money),
                  col("Ativo", T::Boolean)}});
    t.push_back(
        {"Conta1",
         {key("Cod"), text("Nome", 50, R), col("CdTipo", T::Byte), col("Ativo", T::Boolean)}});
    t.push_back({"Conta2",
                 {key("Cod"), text("Nome", 50, R), col("CDConta1", T::Byte), col("CdTipo", T::Byte),
                  col("Ativo", T::Boolean)}});
    t.push_back({"Conta3",
                 {key("Cod"), text("Nome", 50, R), col("CdConta2", T::SmallInt),
                  col("CdTipo", T::Byte), col("Ativo", T::Boolean)}});
    t.push_back({"ContatosAtiv", {key("Cod"), text("Nome", 30, R)}});
    t.push_back({"Contatos",
                 {key("Cod"), text("Nome", 70, R), text("Contato", 25), text("Endereco", 40),
                  col("CdBairro", T::SmallInt), col("CdCidade", T::SmallInt), text("Cep", 10),
                  text("Fone1", 14), text("Fone2", 14), text("Celular", 14), text("Email", 70),
                  text("HomePage", 50), col("CdAtividade", T::SmallInt), text("Servicos", 70),
                  memo("Obs"), col("DataCadastro", T::DateTime)}});
    t.push_back({"Tarefas",
                 {key("Cod"), col("Data", T::DateTime, R), text("Descricao", 50, R),
                  text("Obs", 50), col("Realizado", T::Boolean), col("DataOk", T::DateTime)}});
    // Transactions.
    t.push_back({"PedidoSituacao", {key("Cod"), text("Nome", 20)}});
    t.push_back({"Pedido",
                 {key("Cod"), col("CdCliente", T::SmallInt, R), col("CdVendedor", T::SmallInt, R),
                  col("Data", T::DateTime, R), col("VrProdutos", T::Money),
                  col("VrDesconto", T::Money), col("VrFrete", T::Money), col("VrTotal", T::Money),
                  col("BaixaEstoque", T::Boolean), col("CdSituacao", T::Byte),
                  col("CdFormaPagto", T::Byte, R), col("DataVecto", T::DateTime),
                  col("Pago", T::Boolean), text("LocalEntrega", 35), col("Concluido", T::Boolean),
                  col("Ativo", T::Boolean), text("Contato", 30), col("CdTipo", T::Byte)}});
    t.push_back(
        {"PedidoItens",
         {key("Cod"), col("CdPedido", T::Integer, R), col("CdCliente", T::SmallInt, R),
          col("CdVendedor", T::SmallInt, R), col("CdFatric", T::SmallInt), col("Data", T::DateTime),
          col("CdItem", T::SmallInt, R), col("Qtd", T::Real, R), col("VrUnitario", T::Money, R),
          col("VrTotal", T::Money), col("VrTotalMin", T::Money), col("BaixaEstoque", T::Boolean),
          col("VrLuc", T::Money)}});
    t.push_back({"Compras",
                 {key("Cod"), col("CdCedente", T::SmallInt, R), col("Data", T::DateTime, R),
                  text("Doc", 12), col("Valor", T::Money), col("Estok", T::Boolean)}});
    t.push_back({"ComprasItens",
                 {key("Cod"), col("CdCompra", T::SmallInt, R), col("CdItem", T::SmallInt, R),
                  col("Qtd", T::Real, R), col("VrUnit", T::Money, R), col("VrVenda", T::Money, R),
                  col("VrMin", T::Money, R), col("VrTotal", T::Money)}});
    t.push_back({"Caixa",
                 {key("Cod"), col("Data", T::DateTime, R), text("Doc", 10),
                  text("Historico", 50, R), text("Obs", 50), col("Conta1", T::SmallInt, R),
                  col("Conta2", T::SmallInt, R), col("Conta3", T::SmallInt),
                  col("CdFormaPagto", T::Byte), col("CdTipo", T::Byte), col("Credito", T::Money),
                  col("Debito", T::Money), col("Saldo", T::Money), col("Ok", T::Boolean)}});
    t.push_back(
        {"CaixaFech",
         {key("Cod"), col("DataInicial", T::DateTime), col("DataFinal", T::DateTime),
          col("SaldoInicial", T::Money), col("VrCreditos", T::Money), col("VrDebitos", T::Money),
          col("SaldoFinal", T::Money), col("Ativo", T::Boolean)}});
    // The seal of each cash closing: its consecutive number, the chain hash
    // over the previous seal and the rows it confirmed, and those rows' codes
    // in the cash book's order.
    t.push_back({"CaixaFechHash",
                 {key("Cod"), col("Numero", T::Integer, R), col("CdCaixaFech", T::Integer, R),
                  text("Hash", 64, R), col("QtdRegistros", T::Integer, R), memo("Registros")}});
    // What each seal covers, by number: its version (a seal with none is of
    // the first kind) and the count of confirmed cash rows once it was made.
    t.push_back({"CaixaFechSelo",
                 {key("Cod"), col("Numero", T::Integer, R), col("Versao", T::SmallInt, R),
                  col("Confirmados", T::Integer, R)}});
    t.push_back(
        {"Pagtos",
         {key("Reg"), text("Doc", 10), col("CdCedente", T::SmallInt), col("CdConta1", T::SmallInt),
          col("CdConta2", T::SmallInt), col("CdConta3", T::SmallInt), col("CdForPgto", T::SmallInt),
          text("Parcela", 7), col("Valor", T::Real), col("Juros", T::Real),
          col("Desconto", T::Real), col("DataReg", T::DateTime), col("DataVcto", T::DateTime),
          col("DataPgto", T::DateTime), col("PgtoOk", T::Boolean), text("Obs", 40)}});
    t.push_back(
        {"ConsigColab",
         {key("Cod"), col("DataCad", T::DateTime, R), col("DataAcerto", T::DateTime),
          col("DataPagto", T::DateTime), col("CdColab", T::Integer, R), col("ValorTot", T::Money),
          col("ValorAcerto", T::Money), col("Concluido", T::Boolean)}});
    t.push_back({"ConsigItem",
                 {key("Cod"), col("CdConsig", T::Integer, R), col("CdProduto", T::Integer, R),
                  col("QtdConsig", T::Money), col("QtdDevol", T::Money), col("ValorUnit", T::Money),
                  col("ValorTot", T::Money)}});
    // The activity log: who did what, when and where, written in the same
    // transaction as what it records (logins, commands, deletions, hand
    // changes of prices and stock, users, backups). Never a password.
    t.push_back(
        {"Atividade",
         {key("Cod"), col("Momento", T::DateTime, R), text("Estacao", 60), text("Conta", 50),
          text("Acao", 40, R), text("Objeto", 30), col("Chave", T::Integer), text("Texto", 200)}});
    // The shop's PIX account, one row: the key as it goes into the code (77
    // characters at most there), the receiver's name and city as typed (the
    // code folds and cuts them to 25 and 15), and the payment method that is
    // PIX at the till.
    t.push_back({"ConfigPix",
                 {key("Cod"), text("Chave", 77, R), text("Nome", 60, R), text("Cidade", 60, R),
                  col("CdFormaPagto", T::Integer, R)}});
    // What each committed transaction changed (table and key, 0 for rows not
    // told apart), for the other copies of the program on the same file to
    // read their lists again; Origem marks the connection that wrote it.
    // Only the last rows are kept.
    t.push_back({"Mudancas",
                 {key("Cod"), col("Origem", T::Integer, R), text("Tabela", 30, R),
                  col("Chave", T::Integer, R)}});
    return t;
}

IndexDef index(const char* name, const char* table, QStringList columns) {
    IndexDef i;
    i.name = QString::fromLatin1(name);
    i.table = QString::fromLatin1(table);
    i.columns = std::move(columns);
    return i;
}

std::vector<IndexDef> buildIndexes() {
    using L = QStringList;
    std::vector<IndexDef> i = {
        // For the reads the screens make most.
        index("ixProdutos_1", "Produtos", L{"Nome"}),
        index("ixClientes_3", "Clientes", L{"Nome"}),
        index("ixPedido_4", "Pedido", L{"Data"}),
        index("ixPedido_5", "Pedido", L{"Concluido", "Pago"}),
        index("ixPedidoItens_6", "PedidoItens", L{"CdPedido"}),
        index("ixPedidoItens_7", "PedidoItens", L{"Data"}),
        index("ixCompras_8", "Compras", L{"Estok"}),
        index("ixComprasItens_9", "ComprasItens", L{"CdCompra"}),
        index("ixCaixa_10", "Caixa", L{"Ok", "Data"}),
        index("ixCaixa_11", "Caixa", L{"Data", "Cod"}),
        index("ixPagtos_12", "Pagtos", L{"PgtoOk", "DataVcto"}),
        index("ixConsigColab_13", "ConsigColab", L{"DataCad"}),
        index("ixConsigItem_14", "ConsigItem", L{"CdConsig"}),
        index("ixTarefas_15", "Tarefas", L{"Realizado", "Data"}),
        // The log by period, and the failed logins of a user name.
        index("ixAtividade_16", "Atividade", L{"Momento"}),
        index("ixAtividade_17", "Atividade", L{"Acao", "Objeto", "Momento"}),
    };
    // The product code typed on orders and purchases picks one product.
    IndexDef code = index("uxProdutos_Cod", "Produtos", L{"Cod"});
    code.unique = true;
    code.replaces = QStringLiteral("ixProdutos_2");
    i.push_back(code);
    // The login finds an account by its user name, letter case included.
    IndexDef user = index("uxLoginAcesso_Usuario", "LoginAcesso", L{"Usuario"});
    user.unique = true;
    user.exactText = true;
    i.push_back(user);
    // Two closings never share a number.
    IndexDef seal = index("uxCaixaFechHash_Numero", "CaixaFechHash", L{"Numero"});
    seal.unique = true;
    i.push_back(seal);
    IndexDef version = index("uxCaixaFechSelo_Numero", "CaixaFechSelo", L{"Numero"});
    version.unique = true;
    i.push_back(version);
    return i;
}

}  // namespace

const ColumnDef* TableDef::column(const QString& n) const {
    for (const auto& c : columns)
        if (c.name.compare(n, Qt::CaseInsensitive) == 0) return &c;
    return nullptr;
}

const ColumnDef* TableDef::key() const {
    for (const auto& c : columns)
        if (c.type == FieldType::AutoInc) return &c;
    return nullptr;
}

Catalog::Catalog() : tables_(buildTables()), indexes_(buildIndexes()) {}

const Catalog& Catalog::instance() {
    static const Catalog catalog;
    return catalog;
}

const TableDef* Catalog::table(const QString& name) const {
    for (const auto& t : tables_)
        if (t.name.compare(name, Qt::CaseInsensitive) == 0) return &t;
    return nullptr;
}

const IndexDef* Catalog::uniqueIndex(const QString& table, const QStringList& columns) const {
    for (const auto& i : indexes_) {
        if (!i.unique || i.table.compare(table, Qt::CaseInsensitive) != 0 ||
            i.columns.size() != columns.size())
            continue;
        bool same = true;
        for (int k = 0; k < columns.size() && same; ++k)
            same = i.columns[k].compare(columns[k], Qt::CaseInsensitive) == 0;
        if (same) return &i;
    }
    return nullptr;
}

bool isIntegerType(FieldType t) {
    return t == FieldType::AutoInc || t == FieldType::Integer || t == FieldType::SmallInt ||
           t == FieldType::Byte;
}

bool integerRange(FieldType t, long long& min, long long& max) {
    switch (t) {
        case FieldType::Byte:
            min = 0;
            max = 255;
            return true;
        case FieldType::SmallInt:
            min = -32768;
            max = 32767;
            return true;
        case FieldType::Integer:
        case FieldType::AutoInc:
            min = INT_MIN;
            max = INT_MAX;
            return true;
        default:
            return false;
    }
}

QString typeName(FieldType t) {
    switch (t) {
        case FieldType::AutoInc:
            return QStringLiteral("autonumeração");
        case FieldType::Integer:
            return QStringLiteral("inteiro");
        case FieldType::SmallInt:
            return QStringLiteral("inteiro curto");
        case FieldType::Byte:
            return QStringLiteral("byte");
        case FieldType::Real:
            return QStringLiteral("real");
        case FieldType::Money:
            return QStringLiteral("moeda");
        case FieldType::DateTime:
            return QStringLiteral("data e hora");
        case FieldType::Boolean:
            return QStringLiteral("sim/não");
        case FieldType::Text:
            return QStringLiteral("texto");
        case FieldType::Memo:
            return QStringLiteral("texto longo");
    }
    return {};
}

}  // namespace morven
