#include <QTemporaryDir>

#include "access_fixture.h"
#include "accounts.h"
#include "dialect.h"
#include "query.h"
#include "settings.h"

using namespace morven;

namespace {

using PasswordTest = test::AccessFixture;

TEST_F(PasswordTest, HashIsSaltedSelfDescribingAndVerified) {
    const QString a = hasher.hash(QStringLiteral("pão-de-queijo"));
    const QString b = hasher.hash(QStringLiteral("pão-de-queijo"));
    EXPECT_NE(a, b);  // a fresh salt each time
    for (const QString& h : {a, b}) {
        EXPECT_TRUE(h.startsWith(QStringLiteral("$argon2id$v=19$m="))) << h.toStdString();
        EXPECT_TRUE(PasswordHash::isHashForm(h));
        EXPECT_LE(h.size(), 128);  // fits the Senha column
        EXPECT_TRUE(PasswordHash::verify(h, QStringLiteral("pão-de-queijo")));
        EXPECT_FALSE(PasswordHash::verify(h, QStringLiteral("Pão-de-queijo")));
        EXPECT_FALSE(PasswordHash::verify(h, QString()));
    }
    EXPECT_FALSE(PasswordHash::isHashForm(QStringLiteral("pão-de-queijo")));
    EXPECT_FALSE(PasswordHash::verify(QStringLiteral("$argon2id$lixo"), QStringLiteral("lixo")));
}

TEST_F(PasswordTest, DefaultCostMeetsTheMinimumAndWeakerHashesAreRenewed) {
    QTemporaryDir dir;
    Settings plain(dir.path());
    PasswordHash standard(plain);
    EXPECT_GE(standard.opsLimit(), 2u);
    EXPECT_GE(standard.memLimit(), std::size_t(19) * 1024 * 1024);

    const QString weak = hasher.hash(QStringLiteral("segredo"));
    EXPECT_FALSE(hasher.needsRehash(weak));
    EXPECT_TRUE(standard.needsRehash(weak));
    EXPECT_TRUE(standard.needsRehash(QStringLiteral("segredo")));
}

TEST_F(PasswordTest, TheDummyHashIsMadeOnceWithTheInstallationsCostAndMatchesNothing) {
    const QString dummy = hasher.dummyHash();
    EXPECT_TRUE(dummy.startsWith(QStringLiteral("$argon2id$")));
    EXPECT_FALSE(hasher.needsRehash(dummy));  // the same function and cost
    EXPECT_EQ(hasher.dummyHash(), dummy);
    for (const char* typed : {"", "segredo1", "dummy"}) {
        EXPECT_FALSE(PasswordHash::verify(dummy, QString::fromLatin1(typed)));
        const std::uint64_t checks = PasswordHash::verifications();
        hasher.verifyDummy(QString::fromLatin1(typed));
        EXPECT_EQ(PasswordHash::verifications() - checks, 1u);
    }
    EXPECT_EQ(hasher.dummyChecks(), 3);
    EXPECT_NE(PasswordHash(db.settings()).dummyHash(), dummy);  // a secret of its own
}

TEST_F(PasswordTest, ClearPasswordsMatchOnlyTheWholeTextWithItsCase) {
    struct Case {
        const char* stored;
        const char* typed;
        bool matches;
    };
    const Case cases[] = {{"abc123", "abc123", true},
                          {"abc123", "ABC123", false},
                          {"abc123", "abc123 ", false},
                          {"abc123", "abc12", false},
                          {"", "", true},
                          {"", "x", false}};
    for (const Case& c : cases)
        EXPECT_EQ(passwordMatches(QString::fromUtf8(c.stored), QString::fromUtf8(c.typed)),
                  c.matches)
            << c.stored << " / " << c.typed;
}

TEST_F(PasswordTest, OnlyAnActiveAccountIsFoundByTheWholeUserNameWithItsCase) {
    // A database of an older version of the program may hold a user name twice.
    Connection& c = tab.connection();
    c.executeNative(c.dialect().dropIndexSql(QStringLiteral("uxLoginAcesso_Usuario")));
    addAccount(QStringLiteral("Ana"), QStringLiteral("x"), false, QStringLiteral("Ana Antiga"),
               false);
    const qint64 ana = addAccount(QStringLiteral("Ana"), QStringLiteral("x"), false);
    addAccount(QStringLiteral("Bia"), QStringLiteral("x"), true, QStringLiteral("Bia"), false);
    const qint64 paula = addAccount(QStringLiteral("ana.paula"), QStringLiteral("x"), false);
    Query accounts(&tab.connection(),
                   {QStringLiteral("Select *"), QStringLiteral("From LoginAcesso")});
    accounts.open();
    accounts.last();
    for (const char* other : {"ana", "An", "Ana ", "Bia"})
        EXPECT_FALSE(locateActiveAccount(accounts, QString::fromLatin1(other))) << other;
    EXPECT_EQ(accounts.field(QStringLiteral("Cod")).asInteger(), paula);  // cursor unchanged
    EXPECT_TRUE(locateActiveAccount(accounts, QStringLiteral("Ana")));
    EXPECT_EQ(accounts.field(QStringLiteral("Cod")).asInteger(), ana);
}

TEST_F(PasswordTest, RenewalReplacesOnlyClearOrWeakerValues) {
    const qint64 clear = addAccount(QStringLiteral("a"), QStringLiteral("segredo"), false);
    const QString strong = hasher.hash(QStringLiteral("segredo"));
    const qint64 hashed = addAccount(QStringLiteral("b"), strong, false);
    Query accounts(&tab.connection(),
                   {QStringLiteral("Select *"), QStringLiteral("From LoginAcesso")});
    accounts.open();
    for (const char* user : {"a", "b"}) {
        ASSERT_TRUE(locateActiveAccount(accounts, QString::fromLatin1(user)));
        renewStoredPassword(accounts, QStringLiteral("segredo"), hasher);
    }
    EXPECT_TRUE(PasswordHash::verify(stored(clear), QStringLiteral("segredo")));
    EXPECT_EQ(stored(hashed), strong);
}

}  // namespace
