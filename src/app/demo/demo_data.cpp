#include "demo_data.h"

namespace morven {

void fillDemoData(Connection&, int) {}
bool demoDataAvailable() { return false; }

}  // namespace morven
