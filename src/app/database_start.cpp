#include "database_start.h"

#include <QDir>

#include "database.h"
#include "dialogs.h"
#include "settings.h"

namespace morven {

namespace {

QString lostDatabaseQuestion(const Settings& settings) {
    return QStringLiteral(
               "O banco de dados não foi encontrado:\n%1\n\n"
               "As configurações desta pasta (%2) já têm a senha de um banco de dados: os "
               "dados da loja foram movidos ou apagados. Se o arquivo foi movido, responda "
               "\"Não\" e coloque-o de volta nesta pasta. Se há um backup, ele pode ser "
               "restaurado no banco novo em \"Ferramentas\" > \"Backup\" > \"Restaurar\".\n\n"
               "Criar um banco de dados novo, vazio?")
        .arg(QDir::toNativeSeparators(settings.databasePath()), Settings::fileName());
}

}  // namespace

bool prepareDatabaseForStart(Settings& settings, QWidget* parent) {
    switch (Database::state(settings)) {
        case Database::State::Present:
            return true;
        case Database::State::Missing:
            if (!Dialogs::instance().warning(parent, lostDatabaseQuestion(settings))) return false;
            break;
        case Database::State::NeverCreated:
        case Database::State::CreationInterrupted:
            break;
    }
    Database::create(settings);
    return true;
}

}  // namespace morven
