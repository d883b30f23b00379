#include "dates.h"

#include <QRegularExpression>
#include <QStringList>

#include "data_error.h"

namespace morven {

namespace {

constexpr std::int64_t kSecondsPerDay = 86400;
const qint64 kJulianDayOfYear1 = QDate(1, 1, 1).toJulianDay();

int digits(const char* p, int n) {
    int v = 0;
    for (int i = 0; i < n; ++i) {
        unsigned d = static_cast<unsigned char>(p[i]) - '0';
        if (d > 9) return -1;
        v = v * 10 + static_cast<int>(d);
    }
    return v;
}

// Years counted as storage texts count them: year 0 is the year before 1.
bool isLeap(std::int64_t year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int daysInMonth(std::int64_t year, int month) {
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month == 2 && isLeap(year)) return 29;
    return kDays[month - 1];
}

// Days from 0001-01-01 to a day of the proleptic Gregorian calendar, and
// back: H. Hinnant's civil calendar algorithms, which count 400-year eras from
// 0000-03-01 (306 days before 0001-01-01).
constexpr std::int64_t kMarchOfYear0 = 306;

std::int64_t daysFromCivil(std::int64_t y, int m, int d) {
    y -= m <= 2 ? 1 : 0;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - kMarchOfYear0;
}

struct Civil {
    std::int64_t year;
    int month;
    int day;
};

Civil civilFromDays(std::int64_t days) {
    const std::int64_t z = days + kMarchOfYear0;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return {yoe + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    return a / b - (a % b != 0 && (a < 0) != (b < 0) ? 1 : 0);
}

// The first and the last tick of the years a storage text can hold.
const std::int64_t kFirstStorable = daysFromCivil(0, 1, 1) * kSecondsPerDay;
const std::int64_t kLastStorable = (daysFromCivil(9999, 12, 31) + 1) * kSecondsPerDay - 1;

}  // namespace

namespace Dates {

QDateTime make(const QDate& date, const QTime& time) {
    return QDateTime(date, time, Qt::UTC);
}

QDateTime now() {
    QDateTime local = QDateTime::currentDateTime();
    QTime t = local.time();
    return make(local.date(), QTime(t.hour(), t.minute(), t.second()));
}

QDate today() {
    return QDate::currentDate();
}

QDate firstDay() {
    return QDate(1900, 1, 1);
}

QDate lastDay() {
    return QDate(2199, 12, 31);
}

bool inRange(const QDate& date) {
    return date.isValid() && date >= firstDay() && date <= lastDay();
}

QString outOfRangeText() {
    return QStringLiteral("Data fora do intervalo permitido (%1 a %2).")
        .arg(dateText(firstDay()), dateText(lastDay()));
}

std::optional<QDate> addDays(const QDate& date, qint64 days) {
    if (!inRange(date)) return std::nullopt;
    const QDate result = date.addDays(days);
    if (!inRange(result)) return std::nullopt;
    return result;
}

QString toStorage(const QDateTime& moment) {
    if (!moment.isValid()) throw DataError(QStringLiteral("Data inválida."));
    const std::int64_t ticks = toTicks(moment);
    if (!storable(ticks)) throw DataError(outOfRangeText());
    char buf[19];
    formatStorage(ticks, buf);
    return QString::fromLatin1(buf, 19);
}

std::optional<QDateTime> fromStorage(const QString& text) {
    QByteArray bytes = text.toLatin1();
    std::int64_t ticks;
    if (!parseStorage(bytes.constData(), static_cast<int>(bytes.size()), ticks))
        return std::nullopt;
    return fromTicks(ticks);
}

std::int64_t toTicks(const QDateTime& moment) {
    std::int64_t days = moment.date().toJulianDay() - kJulianDayOfYear1;
    return days * kSecondsPerDay + moment.time().msecsSinceStartOfDay() / 1000;
}

QDateTime fromTicks(std::int64_t ticks) {
    std::int64_t days = ticks / kSecondsPerDay;
    std::int64_t secs = ticks % kSecondsPerDay;
    if (secs < 0) {
        secs += kSecondsPerDay;
        --days;
    }
    return make(QDate::fromJulianDay(days + kJulianDayOfYear1),
                QTime(0, 0).addSecs(static_cast<int>(secs)));
}

bool parseStorage(const char* p, int n, std::int64_t& ticks) {
    // "YYYY-MM-DD HH:MM:SS"; a bare "YYYY-MM-DD" is midnight.
    if (n != 19 && n != 10) return false;
    if (p[4] != '-' || p[7] != '-') return false;
    int y = digits(p, 4), mo = digits(p + 5, 2), d = digits(p + 8, 2);
    int h = 0, mi = 0, s = 0;
    if (n == 19) {
        if (p[10] != ' ' || p[13] != ':' || p[16] != ':') return false;
        h = digits(p + 11, 2);
        mi = digits(p + 14, 2);
        s = digits(p + 17, 2);
    }
    if (y < 0 || mo < 1 || mo > 12 || d < 1 || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 ||
        s > 59)
        return false;
    if (d > daysInMonth(y, mo)) return false;
    ticks = daysFromCivil(y, mo, d) * kSecondsPerDay + std::int64_t{h} * 3600 +
            std::int64_t{mi} * 60 + s;
    return true;
}

bool storable(std::int64_t ticks) {
    return ticks >= kFirstStorable && ticks <= kLastStorable;
}

void formatStorage(std::int64_t ticks, char out[19]) {
    const std::int64_t days = floorDiv(ticks, kSecondsPerDay);
    const auto secs = static_cast<int>(ticks - days * kSecondsPerDay);
    const Civil c = civilFromDays(days);
    auto put = [&](int pos, std::int64_t value, int width) {
        for (int i = width - 1; i >= 0; --i) {
            out[pos + i] = static_cast<char>('0' + value % 10);
            value /= 10;
        }
    };
    put(0, c.year, 4);
    out[4] = '-';
    put(5, c.month, 2);
    out[7] = '-';
    put(8, c.day, 2);
    out[10] = ' ';
    put(11, secs / 3600, 2);
    out[13] = ':';
    put(14, secs / 60 % 60, 2);
    out[16] = ':';
    put(17, secs % 60, 2);
}

std::optional<QDateTime> fromLiteral(const QString& inner) {
    static const QRegularExpression re(QStringLiteral(
        R"(^\s*(\d{1,2})/(\d{1,2})/(\d{4})(?:\s+(\d{1,2}):(\d{2})(?::(\d{2}))?)?\s*$)"));
    auto m = re.match(inner);
    if (!m.hasMatch()) return std::nullopt;
    QDate date(m.captured(3).toInt(), m.captured(1).toInt(), m.captured(2).toInt());
    QTime time(0, 0);
    if (!m.captured(4).isEmpty())
        time = QTime(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
    if (!date.isValid() || !time.isValid()) return std::nullopt;
    return make(date, time);
}

std::optional<QDateTime> fromDisplay(const QString& text) {
    QStringList parts = text.simplified().split(QLatin1Char(' '));
    if (parts.isEmpty() || parts.size() > 2) return std::nullopt;
    QDate date = QDate::fromString(parts[0], QStringLiteral("dd/MM/yyyy"));
    if (!date.isValid()) return std::nullopt;
    QTime time(0, 0);
    if (parts.size() == 2) {
        time = QTime::fromString(parts[1], QStringLiteral("HH:mm:ss"));
        if (!time.isValid()) time = QTime::fromString(parts[1], QStringLiteral("HH:mm"));
        if (!time.isValid()) return std::nullopt;
    }
    return make(date, time);
}

QDate addMonths(const QDate& date, int months) {
    if (!date.isValid()) return {};
    int total = date.year() * 12 + (date.month() - 1) + months;
    int year = total / 12;
    int month = total % 12 + 1;
    int day = std::min(date.day(), daysInMonth(year, month));
    return QDate(year, month, day);
}

QString dateText(const QDate& date) {
    if (!date.isValid()) return {};
    // Qt numbers the year before 1 as -1; a storage text, as 0000.
    const int year = date.year() < 0 ? date.year() + 1 : date.year();
    return QStringLiteral("%1/%2/%3")
        .arg(date.day(), 2, 10, QLatin1Char('0'))
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(year, 4, 10, QLatin1Char('0'));
}

QString toDisplay(const QDateTime& moment) {
    if (!moment.isValid()) return {};
    QString text = dateText(moment.date());
    if (moment.time() != QTime(0, 0)) text += moment.time().toString(QStringLiteral(" HH:mm:ss"));
    return text;
}

}  // namespace Dates

QString DataSql(const QDate& date, bool leadingZeros) {
    QString format = leadingZeros ? QStringLiteral("MM/dd/yyyy") : QStringLiteral("M/d/yyyy");
    return QLatin1Char('#') + date.toString(format) + QLatin1Char('#');
}

bool DataValida(const QString& text) {
    if (text.size() != 10 || text.at(2) != QLatin1Char('/') || text.at(5) != QLatin1Char('/'))
        return false;
    for (int i : {0, 1, 3, 4, 6, 7, 8, 9})
        if (text.at(i) < QLatin1Char('0') || text.at(i) > QLatin1Char('9')) return false;
    return Dates::inRange(QDate::fromString(text, QStringLiteral("dd/MM/yyyy")));
}

}  // namespace morven
