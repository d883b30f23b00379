#include "area_screens.h"
#include "startup.h"

int main(int argc, char** argv) {
    return morven::runMorven(argc, argv, morven::registerAreaScreens);
}
