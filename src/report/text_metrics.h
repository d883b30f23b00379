#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

namespace morven::text_metrics {

// Measures in millimetres, on a high-resolution reference device with
// unhinted fonts, so that a layout fits every target it is painted on.
QFont unhinted(QFont font);
double lineHeightMm(const QFont& font);
double widthMm(const QFont& font, const QString& text);
// Breaks text into lines no wider than widthMm: at line feeds, then between
// words; a word wider than the line is broken where it must.
QStringList wrap(const QFont& font, const QString& text, double widthMm);

}  // namespace morven::text_metrics
