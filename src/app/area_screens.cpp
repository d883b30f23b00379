#include "area_screens.h"

#include "access_screens.h"
#include "cash_screens.h"
#include "contacts_screens.h"
#include "payables_screens.h"
#include "sales_screens.h"
#include "stock_screens.h"

namespace morven {

void registerAreaScreens(ScreenRegistry& registry, TTab& tab) {
    registerSalesScreens(registry, tab);
    registerStockScreens(registry, tab);
    registerCashScreens(registry, tab);
    registerPayablesScreens(registry, tab);
    registerContactsScreens(registry, tab);
    registerAccessScreens(registry, tab);
}

}  // namespace morven
