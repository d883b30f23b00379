#include "dates.h"

#include <QRegularExpression>
#include <QStringList>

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

int daysInMonth(int year, int month) {
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month == 2 && QDate::isLeapYear(year)) return 29;
    return kDays[month - 1];
}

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

QString toStorage(const QDateTime& moment) {
    char buf[19];
    formatStorage(toTicks(moment), buf);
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
    if (y < 1 || mo < 1 || mo > 12 || d < 1 || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 ||
        s > 59)
        return false;
    if (d > daysInMonth(y, mo)) return false;
    // Days from 0001-01-01 in the proleptic Gregorian calendar.
    int yy = y - 1;
    std::int64_t days = 365LL * yy + yy / 4 - yy / 100 + yy / 400;
    static const int kCum[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    days += kCum[mo - 1] + (mo > 2 && QDate::isLeapYear(y) ? 1 : 0) + (d - 1);
    ticks = days * kSecondsPerDay + std::int64_t{h} * 3600 + std::int64_t{mi} * 60 + s;
    return true;
}

void formatStorage(std::int64_t ticks, char out[19]) {
    QDateTime m = fromTicks(ticks);
    QDate d = m.date();
    QTime t = m.time();
    auto put = [&](int pos, int value, int width) {
        for (int i = width - 1; i >= 0; --i) {
            out[pos + i] = static_cast<char>('0' + value % 10);
            value /= 10;
        }
    };
    put(0, d.year(), 4);
    out[4] = '-';
    put(5, d.month(), 2);
    out[7] = '-';
    put(8, d.day(), 2);
    out[10] = ' ';
    put(11, t.hour(), 2);
    out[13] = ':';
    put(14, t.minute(), 2);
    out[16] = ':';
    put(17, t.second(), 2);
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

QString toDisplay(const QDateTime& moment) {
    if (!moment.isValid()) return {};
    QString text = moment.date().toString(QStringLiteral("dd/MM/yyyy"));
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
    QDate d = QDate::fromString(text, QStringLiteral("dd/MM/yyyy"));
    return d.isValid();
}

}  // namespace morven
