#pragma once

#include <functional>

namespace morven {

class ScreenRegistry;
class TTab;

// The program's start: options, the shared data module, the event loop.
//   --data-dir DIR   data folder (default: the program's folder)
//   --init           create the database and settings in the data folder and exit
//   --demo           with --data-dir DIR: create DIR's database filled with a demo shop and exit
//   --version        print the version and exit
// registerAreas registers the screens of the business areas.
using AreaRegistration = std::function<void(ScreenRegistry&, TTab&)>;
int runMorven(int argc, char** argv, const AreaRegistration& registerAreas = {});

// Loads the program's built-in pictures (icons); done by runMorven, and by
// test programs that show screens.
void initAppResources();

}  // namespace morven
