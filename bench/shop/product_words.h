#pragma once

#include <vector>

namespace morven::bench {

// A kind of goods a hardware shop sells in many sizes and brands: the
// generated products are its sizes, brands and lines.
struct ProductKind {
    const char* name;
    const char* unit;
    int type;                 // index into the demonstration's product types
    std::vector<int> makers;  // indexes into the demonstration's manufacturers
    int costLowCents, costHighCents;
    std::vector<const char*> sizes;
};

extern const std::vector<ProductKind> kProductKinds;
// Product lines that set models of one kind and brand apart.
extern const std::vector<const char*> kProductLines;

}  // namespace morven::bench
