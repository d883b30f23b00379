#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <cstdint>
#include <optional>

namespace morven {

// Date-times of the shop are naive wall-clock moments: they are kept in
// QDateTime with Qt::UTC so that no daylight-saving gap ever shifts them.
namespace Dates {

QDateTime make(const QDate& date, const QTime& time = QTime(0, 0));
QDateTime now();  // the current local wall-clock moment, as a naive value
QDate today();

// Storage text: always "YYYY-MM-DD HH:MM:SS".
QString toStorage(const QDateTime& moment);
std::optional<QDateTime> fromStorage(const QString& text);

// Compact form used inside datasets: seconds since 0001-01-01 00:00:00.
std::int64_t toTicks(const QDateTime& moment);
QDateTime fromTicks(std::int64_t ticks);
// Parses the storage text straight from UTF-8 bytes; false when malformed.
bool parseStorage(const char* text, int length, std::int64_t& ticks);
// Writes the storage text of ticks into out (19 characters).
void formatStorage(std::int64_t ticks, char out[19]);

// The database date literal's inside ("3/5/2024", "03/05/2024 10:30"):
// month/day/year and an optional time; nothing when it is not a real moment.
std::optional<QDateTime> fromLiteral(const QString& inner);
// The text people type: dd/MM/yyyy and an optional HH:mm[:ss], read as a
// naive moment (no daylight saving rule may move it).
std::optional<QDateTime> fromDisplay(const QString& text);

// Adds months keeping the day, shortened to the last day of the target month.
QDate addMonths(const QDate& date, int months);

// Display: dd/MM/yyyy, and the time when it is not midnight.
QString toDisplay(const QDateTime& moment);

}  // namespace Dates

// The database date literal of a date: "#03/05/2024#" (two digits) or, with
// leadingZeros false, "#3/5/2024#".
QString DataSql(const QDate& date, bool leadingZeros = true);

// True when text is exactly 10 characters, has "/" at the 3rd and 6th
// positions, and is a real day/month/year date.
bool DataValida(const QString& text);

}  // namespace morven
