#pragma once

#include <QDateTime>
#include <QString>
#include <functional>
#include <vector>

namespace morven {

class Connection;

// Slows down the guessing of passwords, per user name, over the login lines
// of the activity log: "Login recusado" (a failed try, with the user name as
// typed) and "Login" (a success, with the account's user name); a login line
// is about no row (no object, no key). The lines are in the database, so the
// rule holds across restarts and workstations.
//
// The rule, for one user name (letter case aside, as the database compares
// text):
//  - A failure counts while it is less than 15 minutes old and no success of
//    the name came after it.
//  - The failure that makes 5 such failures starts a streak: the name then
//    waits 30 s before its next try. Each further failure of the streak
//    doubles the wait (60 s, 120 s, ...), at most 15 minutes.
//  - A try made while the name waits is refused before any password is
//    checked ("Muitas tentativas erradas. Tente de novo em N segundos.", N
//    whole seconds, rounded up) and is not recorded.
//  - A success ends the streak; so does a quiet time of 15 minutes after the
//    end of its last wait with no failure. The counting then starts again.
//
// Each failure line carries the wait it started ("Espera de 30 s"), so a
// streak is read from the newest lines of the name only: at most four, of the
// last 30 minutes (the longest wait and the quiet time).
class LoginThrottle {
  public:
    // The moment of a try; the lines written are stamped with it.
    using Clock = std::function<QDateTime()>;

    static constexpr int kFailuresBeforeWait = 5;
    static constexpr int kFirstWaitSeconds = 30;
    static constexpr int kLongestWaitSeconds = 15 * 60;
    // How long a failure counts, and the quiet time that ends a streak.
    static constexpr int kCountingSeconds = 15 * 60;

    // The log's actions of a try.
    // Without a clock, Dates::now().
    explicit LoginThrottle(Connection& connection, Clock clock = {});

    // The whole seconds, rounded up, the name must still wait before its
    // next try; 0 when it may try now. Throws DataError.
    int secondsToWait(const QString& user) const;
    // Writes the line of a failed try of the name as typed (cut to the
    // column), with the workstation and the wait it starts. Never the
    // password. Throws DataError.
    void recordFailure(const QString& user);
    // Writes the line of a success of the account: its user name and a
    // short text (where, the roles). Throws DataError.
    void recordSuccess(const QString& account, const QString& text);

    // "Muitas tentativas erradas. Tente de novo em N segundos."
    static QString waitText(int seconds);

  private:
    struct Line {
        bool failure = false;
        QDateTime moment;
        int wait = 0;  // seconds, of a failure
    };
    // The newest lines of the name that the rule may still need, newest
    // first, up to its newest success.
    std::vector<Line> recentLines(const QString& user, const QDateTime& now) const;
    void write(const QString& action, const QString& user, const QString& text,
               const QDateTime& moment);

    Connection& connection_;
    Clock clock_;
};

}  // namespace morven
