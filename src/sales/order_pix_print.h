#pragma once

#include <QRect>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

class QPainter;

namespace morven {

class Connection;
class Dataset;
class QrMatrix;

// The PIX code printed on an order or quote, so that the customer can pay it
// from the paper: its "copia e cola" text when the order's payment method is
// the shop's PIX one and the PIX account is set up, empty otherwise (and when
// the order is not stored with a total a code can carry, as one of zero).
QString orderPixCode(Connection& connection, std::int64_t order);
// The same for the order on the current row of a dataset with the field Cod;
// empty when it has no row.
QString orderPixCode(Connection& connection, Dataset& order);

// What is printed above the code.
QString pixPrintCaption();

// The printed code's side with its white margin, in millimetres, and the
// margin in modules.
constexpr double kPixQrSideMm = 33;
constexpr int kPixQrQuietModules = 4;

// The code's text cut into lines of at most width characters (a code has no
// place where it may break; the lines joined give it back).
QStringList pixCodeLines(const QString& code, int width);

// The black runs of each row of the symbol, in modules from its top-left
// corner (without the margin): one rectangle for each run of dark modules.
std::vector<QRect> qrDarkRuns(const QrMatrix& matrix);

// Draws the code's symbol black on white into the square whose top-left
// corner is at, in device units, sideDevice wide with the margin; the module
// is a whole number of device units so that every module has the same size.
void paintPixQr(QPainter& painter, const QString& code, const QPointF& at, double sideDevice);

}  // namespace morven
