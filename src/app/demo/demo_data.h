#pragma once

namespace morven {

class Connection;

// Fills a new database with a believable small Brazilian shop. The size
// factor multiplies the number of rows (1: a shop to try the screens).
void fillDemoData(Connection& connection, int sizeFactor = 1);
// Whether the demo generator exists in this build.
bool demoDataAvailable();

}  // namespace morven
