#pragma once

#include <QFont>
#include <QStringList>

class QWidget;

namespace morven {

// The fixed-pitch 8 pt font of the order listing, on the screen and on paper.
QFont orderListingFont();

// Sends the lines to the default printer as they are, one printed line each
// in the listing's font, as the print job "PEDIDO"; pages break where they
// fill. No printer is reported through the dialogs service.
void printOrderListing(QWidget* parent, const QStringList& lines);

}  // namespace morven
