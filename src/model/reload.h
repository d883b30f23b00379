#pragma once

namespace morven {

class Dataset;

// Reads a dataset again so that it shows what is stored now, staying on the
// row it had current (by key) when that row still exists: a pending edit is
// dropped, an open dataset is read again, a closed one is opened. Used after
// a command and when a register screen closes, for the copies other screens
// hold. Throws DataError.
void reloadOnSameRow(Dataset& dataset);

}  // namespace morven
