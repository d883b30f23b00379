#include "access_rules.h"

#include <QHash>
#include <QStringList>
#include <initializer_list>

namespace morven {

namespace {

constexpr Roles kEveryAccount = Role::Vendedor | Role::Caixa | Role::Escritorio | Role::Admin;

struct Grant {
    Roles roles;
    std::initializer_list<const char*> names;
};

// Admin is added to every entry.
const Grant kGrants[] = {
    {Role::Vendedor,
     {"TFPedido", "TFPedidoConsulta", "TFClientes", "TFProdutosCons", "TFTarefas", "TFContatos",
      "TFConsTarefaPgto", "TFCidade", "TFBairro"}},
    {Role::Caixa, {"TFCaixaReceb", "TFCaixa", "TFCaixaCons"}},
    {Role::Escritorio,
     {"TFCompras",         "TFComprasCons", "TFEstoque",       "TFConsignado",   "TFPagtoCedente",
      "TFPagtoParcelas",   "TFPagtoBaixa",  "TFPagtoAlterar",  "TFPgtoPesq",     "TFPagtoPesConta",
      "TFPagtoPesqFornec", "TFCaixaFech",   "TFItensVendidos", "TFResumoVendas", "TFPedidoConsulta",
      "TFProdutos",        "TFVendedor",    "TFContas",        "TFFormaPagto",   "TFFabricante",
      "TFEstoqueTipo",     "TFClientes",    "TFCidade",        "TFBairro"}},
    // The day's panel: the till's and the office's figures.
    {Role::Caixa | Role::Escritorio, {"TFPainelDia"}},
    {Role::Admin,
     {"TFCaixaVerif", "TFRegistroAtividades", "TFConfigPix", "Backup", "PastaBackup",
      "ImagemFundo"}},
    // Every account changes its own name and password in "Usuários".
    {kEveryAccount, {"Usuarios", "Calculadora", "Janelas", "Ajuda", "Sair"}},
};

const QHash<QString, Roles>& matrix() {
    static const QHash<QString, Roles> rights = [] {
        QHash<QString, Roles> m;
        for (const Grant& grant : kGrants)
            for (const char* name : grant.names)
                m[QString::fromLatin1(name)] |= grant.roles | Role::Admin;
        return m;
    }();
    return rights;
}

}  // namespace

Roles rolesAllowed(const QString& name) {
    return matrix().value(name, Role::Admin);
}

bool mayUse(Roles held, const QString& name) {
    if (held.testFlag(Role::Admin)) return true;
    return (held & rolesAllowed(name)) != Roles();
}

QString allowedRolesText(const QString& name) {
    QStringList names;
    const Roles allowed = rolesAllowed(name);
    for (Role role : {Role::Vendedor, Role::Caixa, Role::Escritorio, Role::Admin})
        if (allowed.testFlag(role)) names << roleNames(role);
    const QString last = names.takeLast();
    return names.isEmpty() ? last
                           : names.join(QStringLiteral(", ")) + QStringLiteral(" ou ") + last;
}

}  // namespace morven
