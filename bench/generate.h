#pragma once

#include <QDate>
#include <QString>

namespace morven::bench {

// A folder as the benchmark sees it.
enum class FolderState {
    Empty,      // no database: generate one
    Matching,   // the ten-year shop at the same scale by this generator: reuse it
    Different,  // a shop this program generated at another scale or by another generator
    Foreign,    // a database this program did not generate: never touched
};

FolderState inspectFolder(const QString& dir, double scale);
// Removes the database, its settings and the marker, only for a folder whose
// database this program generated.
void removeGenerated(const QString& dir);
// Records how the folder's shop was generated, so that a later run reuses it.
void writeMarker(const QString& dir, double scale, const QDate& lastDay);
// The last day of the folder's shop, from its marker (invalid when unknown).
QDate generatedLastDay(const QString& dir);

}  // namespace morven::bench
