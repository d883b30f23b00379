#include "contacts_screens.h"

#include "screen_names.h"
#include "screen_registry.h"
#include "tab.h"
#include "tf_bairro.h"
#include "tf_cidade.h"
#include "tf_cons_tarefa_pgto.h"
#include "tf_contatos.h"
#include "tf_tarefas.h"
#include "tf_vendedor.h"

namespace morven {

void registerContactsScreens(ScreenRegistry& registry, TTab& tab) {
    TTab* t = &tab;
    ScreenRegistry* r = &registry;
    registry.registerScreen(screen::TFVendedor, [t, r] { return new TFVendedor(*t, r); });
    registry.registerScreen(screen::TFBairro, [t] { return new TFBairro(*t); });
    registry.registerScreen(screen::TFCidade, [t] { return new TFCidade(*t); });
    registry.registerScreen(screen::TFContatos, [t, r] { return new TFContatos(*t, r); });
    registry.registerScreen(screen::TFTarefas, [t] { return new TFTarefas(*t); });
    registry.registerScreen(screen::TFConsTarefaPgto, [t] { return new TFConsTarefaPgto(*t); });
}

}  // namespace morven
