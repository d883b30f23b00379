#include "icon_cache.h"

#include <QAbstractButton>
#include <QAction>
#include <QHash>
#include <QVariant>
#include <QWidget>
#include <iterator>

namespace morven {

namespace {

// The picture of each kind, in the order of ActionIcon.
const char* const kFiles[] = {
    nullptr,          // None
    "novo",           // New
    "editar",         // Edit
    "salvar",         // Save
    "cancelar",       // Cancel
    "excluir",        // Delete
    "atualizar",      // Refresh
    "primeiro",       // First
    "anterior",       // Prior
    "proximo",        // Next
    "ultimo",         // Last
    "imprimir",       // Print
    "visualizar",     // Preview
    "pesquisar",      // Search
    "exportar",       // Export
    "calculadora",    // Calculator
    "sair",           // Exit
    "novo-pedido",    // NewOrder
    "nova-compra",    // NewPurchase
    "credito",        // NewCredit
    "debito",         // NewDebit
    "concluir",       // Conclude
    "retornar",       // ReturnOrder
    "receber",        // ConfirmReceipt
    "fechar-caixa",   // ConfirmEntries
    "verificar",      // Verify
    "pagar",          // Payables
    "restaurar",      // Restore
    "reparar",        // Repair
    "clientes",       // Customers
    "colaboradores",  // Staff
    "produtos",       // Products
    "estoque",        // Stock
    "contatos",       // Contacts
    "tarefas",        // Tasks
    "atividades",     // Activities
    "registro",       // ActivityLog
    "consulta",       // Queries
    "relatorio",      // Reports
    "vendas",         // Sales
    "compras",        // Purchases
    "consignado",     // Consignment
    "caixa",          // CashBook
    "caixa-receb",    // Till
    "contas",         // Accounts
    "painel",         // DayPanel
    "backup",         // Backup
    "pasta",          // BackupFolder
    "usuarios",       // Users
    "imagem",         // Picture
    "janelas",        // Windows
    "ajuda",          // Help
    "creditos",       // Credits
};
static_assert(std::size(kFiles) == std::size_t(ActionIcon::Count), "one picture for each kind");

const char* const kKindProperty = "actionIcon";

}  // namespace

QString actionIconFile(ActionIcon which) {
    const int i = int(which);
    if (i < 0 || i >= int(ActionIcon::Count) || !kFiles[i]) return {};
    return QString::fromLatin1(kFiles[i]);
}

QIcon actionIcon(ActionIcon which) {
    static QHash<int, QIcon> icons;
    auto it = icons.find(int(which));
    if (it == icons.end()) {
        const QString file = actionIconFile(which);
        it = icons.insert(int(which), file.isEmpty()
                                          ? QIcon()
                                          : QIcon(QStringLiteral(":/icons/%1.svg").arg(file)));
    }
    return *it;
}

void setActionIcon(QAbstractButton* button, ActionIcon which) {
    button->setIcon(actionIcon(which));
    button->setProperty(kKindProperty, int(which));
}

void setActionIcon(QAction* action, ActionIcon which) {
    action->setIcon(actionIcon(which));
    action->setProperty(kKindProperty, int(which));
}

std::optional<ActionIcon> actionIconOf(const QObject* buttonOrAction) {
    const QVariant kind = buttonOrAction->property(kKindProperty);
    if (!kind.isValid()) return std::nullopt;
    return ActionIcon(kind.toInt());
}

QIcon standardIcon(QStyle::StandardPixmap which, const QWidget* widget) {
    static QHash<QString, QIcon> icons;
    QStyle* style = widget->style();
    const QString key = style->objectName() + QLatin1Char('/') + QString::number(which);
    auto it = icons.find(key);
    if (it == icons.end()) it = icons.insert(key, style->standardIcon(which, nullptr, widget));
    return *it;
}

}  // namespace morven
