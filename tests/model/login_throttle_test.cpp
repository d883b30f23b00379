// The slowing down of password guessing per user name, over the log's lines,
// with a clock of the test's own.

#include <gtest/gtest.h>

#include <memory>

#include "activity_log.h"
#include "connection.h"
#include "dates.h"
#include "login_throttle.h"
#include "session.h"
#include "test_database.h"

using namespace morven;

namespace {

class LoginThrottleTest : public ::testing::Test {
  protected:
    LoginThrottleTest() { Session::setWorkstation(QStringLiteral("Caixa 2")); }
    ~LoginThrottleTest() override { Session::setWorkstation(QString()); }

    void at(double seconds) { now = start.addMSecs(static_cast<qint64>(seconds * 1000)); }
    // A try as the windows make it: refused while the name waits (nothing
    // recorded), else recorded. Returns the wait it met.
    static int attempt(LoginThrottle& throttle, const QString& user, bool right) {
        if (const int wait = throttle.secondsToWait(user); wait > 0) return wait;
        if (right)
            throttle.recordSuccess(user, QStringLiteral("Entrada no programa"));
        else
            throttle.recordFailure(user);
        return 0;
    }
    qint64 refusals() {
        return db
            ->scalar(QStringLiteral("Select count(*) From Atividade Where Acao = :a"),
                     {{QStringLiteral("a"), Value::text(action::kLoginRefused)}})
            .toInteger();
    }

    const QDateTime start = Dates::make(QDate(2024, 3, 5), QTime(10, 0));
    QDateTime now = start;
    LoginThrottle::Clock clock = [this] { return now; };
    test::TestDatabase db;
    LoginThrottle throttle{db.connection(), clock};
};

TEST_F(LoginThrottleTest, FiveFailuresMakeTheNameWaitDoublingUpToFifteenMinutes) {
    const struct {
        double at;  // seconds after the first try
        const char* user;
        bool right;
        int met;    // the wait the try met (0: it was checked)
        int after;  // what the name must wait then
    } steps[] = {
        {0, "ana", false, 0, 0},  // four failures: no wait
        {60, "ana", false, 0, 0},
        {120, "ana", false, 0, 0},
        {180, "ana", false, 0, 0},
        {240, "ana", false, 0, 30},   // the fifth
        {241, "bia", false, 0, 0},    // another name
        {250, "Ana", true, 20, 20},   // refused unchecked, even when right; letter case aside
        {269.4, "ana", false, 1, 1},  // rounded up
        {270, "ana", false, 0, 60},   // after the wait: doubled
        {330, "ana", false, 0, 120},
        {450, "ana", false, 0, 240},
        {690, "ana", false, 0, 480},
        {1170, "ana", false, 0, 900},  // at most 15 minutes
        {2070, "ana", false, 0, 900},
        {2970, "ana", true, 0, 0},  // a success clears it
        {2971, "ana", false, 0, 0},
        {2972, "ana", false, 0, 0},
        {2973, "ana", false, 0, 0},
        {2974, "ana", false, 0, 0},
        {2975, "ana", false, 0, 30},
        {3904, "ana", false, 0, 60},  // a second short of the quiet time: the streak goes on
        {4864, "ana", false, 0, 0},   // 15 quiet minutes after the wait: over
        {5000, "ana", false, 0, 0},
        {5100, "ana", false, 0, 0},
        {5200, "ana", false, 0, 0},
        {5764, "ana", false, 0, 0},  // the first of five is 15 minutes old
        {5765, "ana", false, 0, 30},
    };
    for (const auto& s : steps) {
        at(s.at);
        const QString user = QString::fromLatin1(s.user);
        const qint64 before = refusals();
        EXPECT_EQ(attempt(throttle, user, s.right), s.met) << s.at;
        EXPECT_EQ(throttle.secondsToWait(user), s.after) << s.at;
        EXPECT_EQ(refusals(), before + (s.met == 0 && !s.right ? 1 : 0)) << s.at;
    }
}

TEST_F(LoginThrottleTest, TheWaitHoldsForAnotherConnectionToTheSameDatabase) {
    for (int i = 0; i < LoginThrottle::kFailuresBeforeWait; ++i)
        throttle.recordFailure(QStringLiteral("dono"));
    at(10);
    std::unique_ptr<Connection> other = db.openAnother();
    LoginThrottle restarted(*other, clock);
    EXPECT_EQ(restarted.secondsToWait(QStringLiteral("dono")), 20);
    at(30);
    EXPECT_EQ(attempt(restarted, QStringLiteral("dono"), false), 0);
    EXPECT_EQ(throttle.secondsToWait(QStringLiteral("dono")), 60);
}

TEST_F(LoginThrottleTest, LinesHoldTheNameAsTypedTheWorkstationAndTheWait) {
    const QString typed = QStringLiteral("nome muito comprido ") + QString(40, QLatin1Char('x'));
    for (int i = 0; i < LoginThrottle::kFailuresBeforeWait; ++i) throttle.recordFailure(typed);
    throttle.recordSuccess(QStringLiteral("Dono"), QStringLiteral("Entrada no programa"));
    auto st = db->prepare(
        QStringLiteral("Select Estacao, Conta, Acao, Objeto, Chave, Texto From Atividade "
                       "Where Cod In ((Select Min(Cod) From Atividade), "
                       "(Select Max(Cod) - 1 From Atividade), (Select Max(Cod) From Atividade)) "
                       "Order by Cod"));
    QStringList lines;
    while (st->step()) {
        QStringList cells;
        for (int i = 0; i < 6; ++i) {
            const auto t = st->cellText(i);
            cells << QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size()));
        }
        lines << cells.join(QLatin1Char('|'));
    }
    const QString cut = typed.left(50);
    EXPECT_EQ(lines, (QStringList{
                         QStringLiteral("Caixa 2|%1|Login recusado|||").arg(cut),
                         QStringLiteral("Caixa 2|%1|Login recusado|||Espera de 30 s").arg(cut),
                         QStringLiteral("Caixa 2|Dono|Login|||Entrada no programa"),
                     }));
    EXPECT_EQ(LoginThrottle::waitText(30),
              QStringLiteral("Muitas tentativas erradas. Tente de novo em 30 segundos."));
    EXPECT_EQ(LoginThrottle::waitText(1),
              QStringLiteral("Muitas tentativas erradas. Tente de novo em 1 segundo."));
}

}  // namespace
