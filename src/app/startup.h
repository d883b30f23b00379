#pragma once

namespace morven {

// The program's start: options, the shared data module, the event loop.
//   --data-dir DIR   data folder (default: the program's folder)
//   --init           create the database and settings in the data folder and exit
//   --version        print the version and exit
int runMorven(int argc, char** argv);

}  // namespace morven
