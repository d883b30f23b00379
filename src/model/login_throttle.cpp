#include "login_throttle.h"

#include <QRegularExpression>
#include <algorithm>

#include "activity_log.h"
#include "connection.h"
#include "dates.h"
#include "query.h"
#include "session.h"

namespace morven {

namespace {

// The lines the rule may need: the four failures before a fifth, or the
// newest failure of a streak; none older than the longest wait and the
// quiet time after it.
constexpr int kLinesRead = LoginThrottle::kFailuresBeforeWait - 1;
constexpr int kLookBackSeconds =
    LoginThrottle::kLongestWaitSeconds + LoginThrottle::kCountingSeconds;

// The note of a failure line that starts a wait, and its reading.
QString waitNote(int seconds) {
    return seconds > 0 ? QStringLiteral("Espera de %1 s").arg(seconds) : QString();
}

int noteWait(const QString& note) {
    static const QRegularExpression pattern(QStringLiteral("^Espera de (\\d+) s$"));
    const QRegularExpressionMatch m = pattern.match(note);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

}  // namespace

LoginThrottle::LoginThrottle(Connection& connection, Clock clock)
    : connection_(connection), clock_(clock ? std::move(clock) : Clock(&Dates::now)) {}

QString LoginThrottle::waitText(int seconds) {
    return QStringLiteral("Muitas tentativas erradas. Tente de novo em %1 %2.")
        .arg(seconds)
        .arg(seconds == 1 ? QStringLiteral("segundo") : QStringLiteral("segundos"));
}

std::vector<LoginThrottle::Line> LoginThrottle::recentLines(const QString& user,
                                                            const QDateTime& now) const {
    Query lines(&connection_,
                {QStringLiteral("Select Acao, Momento, Texto"), QStringLiteral("From Atividade"),
                 // A login line is about no row: the name is its account.
                 QStringLiteral("Where Acao In (:Login, :Recusado) And Objeto Is Null And "
                                "Conta = :Conta And Momento > :Desde"),
                 // The newest first; the key orders the lines of one second.
                 QStringLiteral("Order by Momento Desc, Cod Desc"),
                 QStringLiteral("Limit %1").arg(kLinesRead)});
    lines.setParam(QStringLiteral("Login"), Value::text(action::kLogin));
    lines.setParam(QStringLiteral("Recusado"), Value::text(action::kLoginRefused));
    lines.setParam(QStringLiteral("Conta"), Value::text(activityAccountText(user)));
    lines.setParam(QStringLiteral("Desde"), Value::dateTime(now.addSecs(-kLookBackSeconds)));
    lines.open();
    const int action = lines.fieldIndex(QStringLiteral("Acao"));
    const int moment = lines.fieldIndex(QStringLiteral("Momento"));
    const int note = lines.fieldIndex(QStringLiteral("Texto"));
    std::vector<Line> out;
    for (int row = 0; row < lines.recordCount(); ++row) {
        Line line;
        line.failure = lines.valueAt(row, action).toText() == action::kLoginRefused;
        // A success clears what came before it.
        if (!line.failure) break;
        line.moment = lines.valueAt(row, moment).toDateTime();
        const Value text = lines.valueAt(row, note);
        line.wait = text.isNull() ? 0 : noteWait(text.toText());
        out.push_back(line);
    }
    return out;
}

int LoginThrottle::secondsToWait(const QString& user) const {
    const QDateTime now = clock_();
    const std::vector<Line> lines = recentLines(user, now);
    if (lines.empty() || lines.front().wait == 0) return 0;
    const Line& last = lines.front();
    const qint64 left = now.msecsTo(last.moment.addSecs(last.wait));
    if (left <= 0) return 0;
    // A moment stamped ahead by another workstation's clock never makes the
    // wait longer than it was set.
    return static_cast<int>(std::min<qint64>((left + 999) / 1000, last.wait));
}

void LoginThrottle::recordFailure(const QString& user) {
    const QDateTime now = clock_();
    const std::vector<Line> lines = recentLines(user, now);
    int wait = 0;
    if (!lines.empty() && lines.front().wait > 0 &&
        now < lines.front().moment.addSecs(lines.front().wait + kCountingSeconds)) {
        // The streak goes on.
        wait = std::min(lines.front().wait * 2, kLongestWaitSeconds);
    } else {
        const QDateTime counted = now.addSecs(-kCountingSeconds);
        const auto recent = std::count_if(lines.begin(), lines.end(),
                                          [&counted](const Line& l) { return l.moment > counted; });
        if (recent + 1 >= kFailuresBeforeWait) wait = kFirstWaitSeconds;
    }
    write(action::kLoginRefused, user, waitNote(wait), now);
}

void LoginThrottle::recordSuccess(const QString& account, const QString& text) {
    write(action::kLogin, account, text, clock_());
}

void LoginThrottle::write(const QString& action, const QString& user, const QString& text,
                          const QDateTime& moment) {
    writeActivity(connection_, {action, QString(), 0, text, user}, moment);
}

}  // namespace morven
