#pragma once

#include <QString>

#include "session.h"

namespace morven {

// The keys of the tools that are not screens, used beside the screen classes
// (src/ui/screen_names.h) in the access matrix.
namespace tool {

inline const QString kBackup = QStringLiteral("Backup");  // backup, restore and repair
inline const QString kPastaBackup = QStringLiteral("PastaBackup");
inline const QString kImagemFundo = QStringLiteral("ImagemFundo");  // the program's settings
inline const QString kUsuarios = QStringLiteral("Usuarios");
inline const QString kCalculadora = QStringLiteral("Calculadora");
inline const QString kJanelas = QStringLiteral("Janelas");
inline const QString kAjuda = QStringLiteral("Ajuda");
inline const QString kSair = QStringLiteral("Sair");

}  // namespace tool

// The access matrix, written once: the roles that may use a screen (by its
// class name) or a tool (by its key). Admin may use everything; a name the
// matrix does not know is Admin's only.
Roles rolesAllowed(const QString& name);
// Whether an account holding these roles may use the screen or tool. Nobody
// logged in (no roles) may use nothing.
bool mayUse(Roles held, const QString& name);
// The roles that may use it, for a message: "Caixa ou Admin".
QString allowedRolesText(const QString& name);

}  // namespace morven
