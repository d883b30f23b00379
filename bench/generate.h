#pragma once

#include <QString>
#include <cstddef>

namespace morven {
class Connection;
}

namespace morven::bench {

// How many rows the generated database holds in each table the benchmark reads.
struct RowCounts {
    std::size_t cash = 1'000'000;      // Caixa
    std::size_t products = 100'000;    // Produtos
    std::size_t suppliers = 200;       // Cedente, the products' lookup list
    std::size_t orders = 250'000;      // Pedido, three items each on average
    std::size_t orderItems = 750'000;  // PedidoItens
    int demoFactor = 10;               // size factor of the demonstration shop laid first
};

// A folder state as the benchmark sees it.
enum class FolderState {
    Empty,      // no database: generate one
    Matching,   // a database this program generated with the same counts: reuse it
    Different,  // a database this program generated with other counts: replace it
    Foreign,    // a database this program did not generate: never touched
};

FolderState inspectFolder(const QString& dir, const RowCounts& counts);
// Removes the database, its settings and the marker, only for a folder whose
// database this program generated.
void removeGenerated(const QString& dir);
// Lays the demonstration shop (the program's own generator, at the counts'
// size factor), then fills the measured tables with realistic rows, all in
// one transaction.
void generateRows(Connection& connection, const RowCounts& counts);
// Records the counts so that a later run can reuse the database.
void writeMarker(const QString& dir, const RowCounts& counts);

}  // namespace morven::bench
