#pragma once

#include <QFont>
#include <QString>
#include <QStringList>
#include <memory>

class QWidget;

namespace morven {

class PageSource;

// The fixed-pitch 8 pt font of the order listing, on the screen and on paper.
QFont orderListingFont();

// The listing's pages: the lines as they are, one printed line each in the
// listing's font, pages breaking where they fill, as the document "PEDIDO".
// With a PIX code, its QR symbol (about 33 mm wide) follows the last line,
// on a page of its own when the last one has no room left for it.
std::unique_ptr<PageSource> orderListingPages(const QStringList& lines,
                                              const QString& pixCode = {});

// Sends those pages to the default printer. No printer is reported through
// the dialogs service.
void printOrderListing(QWidget* parent, const QStringList& lines, const QString& pixCode = {});

}  // namespace morven
