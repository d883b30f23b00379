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

// The days the shop's records are about: every date typed is between them,
// and the checked arithmetic below stays between them.
QDate firstDay();  // 01/01/1900
QDate lastDay();   // 31/12/2199
bool inRange(const QDate& date);
// "Data fora do intervalo permitido (01/01/1900 a 31/12/2199)."
QString outOfRangeText();
// The date days later (earlier when negative); nothing when that day is
// outside the range above.
std::optional<QDate> addDays(const QDate& date, qint64 days);

QDateTime make(const QDate& date, const QTime& time = QTime(0, 0));
QDateTime now();  // the current local wall-clock moment, as a naive value
QDate today();

// Storage text: always "YYYY-MM-DD HH:MM:SS", years 0000 to 9999 (year 0000
// is the year before 0001, as older copies of the program could store it).
// A moment beyond those years is refused (DataError, outOfRangeText()): it is
// never written as text that reads back as another moment.
QString toStorage(const QDateTime& moment);
std::optional<QDateTime> fromStorage(const QString& text);

// Compact form used inside datasets: seconds since 0001-01-01 00:00:00
// (negative in year 0000).
std::int64_t toTicks(const QDateTime& moment);
QDateTime fromTicks(std::int64_t ticks);
// Parses the storage text straight from UTF-8 bytes; false when malformed.
bool parseStorage(const char* text, int length, std::int64_t& ticks);
// Whether ticks have a storage text (years 0000 to 9999).
bool storable(std::int64_t ticks);
// Writes the storage text of storable ticks into out (19 characters).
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
// dd/MM/yyyy, year 0000 included.
QString dateText(const QDate& date);

}  // namespace Dates

// The database date literal of a date: "#03/05/2024#" (two digits) or, with
// leadingZeros false, "#3/5/2024#".
QString DataSql(const QDate& date, bool leadingZeros = true);

// True when text is exactly 10 characters, has "/" at the 3rd and 6th
// positions, and is a real day/month/year date within Dates::inRange.
bool DataValida(const QString& text);

}  // namespace morven
