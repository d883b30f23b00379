#pragma once

namespace morven {

class DBLookupComboBox;

// A typed search for a drop-down list, besides the list itself: the box
// takes typed text, and a completer under it offers the entries whose text
// contains what is typed, compared as the program's name searches compare
// (LIKE: case ignored). Choosing an entry there (click, or arrows and Enter)
// picks it as choosing it in the list does. Text left that chose nothing is
// replaced by the entry shown when the box is left; an exact entry name
// typed chooses that entry.
void addTypedSearch(DBLookupComboBox* box);

}  // namespace morven
