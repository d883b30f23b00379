#include "cash_screens.h"
#include "contacts_screens.h"
#include "payables_screens.h"
#include "sales_screens.h"
#include "startup.h"
#include "stock_screens.h"

int main(int argc, char** argv) {
    return morven::runMorven(argc, argv, [](morven::ScreenRegistry& registry, morven::TTab& tab) {
        morven::registerSalesScreens(registry, tab);
        morven::registerStockScreens(registry, tab);
        morven::registerCashScreens(registry, tab);
        morven::registerPayablesScreens(registry, tab);
        morven::registerContactsScreens(registry, tab);
    });
}
