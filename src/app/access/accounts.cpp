#include "accounts.h"

#include <sodium.h>

#include "data_error.h"
#include "dataset.h"
#include "dialogs.h"
#include "password_hash.h"

namespace morven {

namespace {

const QString kUser = QStringLiteral("Usuario");
const QString kPassword = QStringLiteral("Senha");
const QString kActive = QStringLiteral("Ativo");

bool sameText(const QString& a, const QString& b) {
    QByteArray x = a.toUtf8();
    QByteArray y = b.toUtf8();
    bool same = x.size() == y.size() &&
                sodium_memcmp(x.constData(), y.constData(), static_cast<size_t>(x.size())) == 0;
    sodium_memzero(x.data(), static_cast<size_t>(x.size()));
    sodium_memzero(y.data(), static_cast<size_t>(y.size()));
    return same;
}

}  // namespace

QString passwordTooShortText() {
    return QStringLiteral("A senha precisa de pelo menos %1 caracteres.").arg(kMinPasswordLength);
}

bool locateActiveAccount(Dataset& accounts, const QString& user) {
    // The engine compares text without regard to case: the exact comparison
    // is made here, row by row.
    const int column = accounts.fieldIndex(kUser);
    const int active = accounts.fieldIndex(kActive);
    if (column < 0 || active < 0) return false;
    for (int row = 0; row < accounts.recordCount(); ++row) {
        const Value v = accounts.valueAt(row, column);
        // A flag never set reads false.
        if (!v.isNull() && v.toText() == user && accounts.valueAt(row, active).toBoolean()) {
            accounts.setRecNo(row + 1);
            return true;
        }
    }
    return false;
}

bool passwordMatches(const QString& stored, const QString& typed) {
    if (PasswordHash::isHashForm(stored)) return PasswordHash::verify(stored, typed);
    return sameText(stored, typed);
}

void renewStoredPassword(Dataset& accounts, const QString& typed, const PasswordHash& hasher) {
    const QString stored = accounts.field(kPassword).asString();
    if (PasswordHash::isHashForm(stored) && !hasher.needsRehash(stored)) return;
    const QString hash = hasher.hash(typed);
    try {
        accounts.edit();
        accounts.field(kPassword).setAsString(hash);
        accounts.post();
    } catch (const DataError&) {
        if (accounts.isEditing()) accounts.cancel();
        throw;
    }
}

Roles rolesOfAccount(Dataset& accounts) {
    auto flag = [&accounts](const char* name) {
        return accounts.field(QString::fromLatin1(name)).asBoolean();
    };
    return accountRoles(flag("Admin"), flag("Vendedor"), flag("Caixa"), flag("Escritorio"));
}

QString wrongEntriesText() {
    return QStringLiteral("Dados Incorretos!");
}

QString Identification::message() const {
    switch (outcome) {
        case Outcome::Waiting:
            return LoginThrottle::waitText(waitSeconds);
        case Outcome::Refused:
            return wrongEntriesText();
        case Outcome::Accepted:
            break;
    }
    return {};
}

Identification identifyAccount(Dataset& accounts, const QString& user, const QString& password,
                               const IdentificationSite& site) {
    LoginThrottle throttle(*accounts.connection(), site.clock);
    if (const int wait = throttle.secondsToWait(user); wait > 0)
        return {Identification::Outcome::Waiting, wait};
    const bool found = locateActiveAccount(accounts, user);
    const QString stored = found ? accounts.field(kPassword).asString() : QString();
    // Exactly one check by the hashing library, whatever was found.
    if (!found || !PasswordHash::isHashForm(stored)) site.hasher.verifyDummy(password);
    if (!found || !passwordMatches(stored, password)) {
        throttle.recordFailure(user);
        return {Identification::Outcome::Refused, 0};
    }
    try {
        renewStoredPassword(accounts, password, site.hasher);
    } catch (const DataError& e) {
        Dialogs::instance().error(site.parent, e.fullText());
    }
    throttle.recordSuccess(
        accounts.field(kUser).asString(),
        QStringLiteral("%1; papéis: %2").arg(site.place, roleNames(rolesOfAccount(accounts))));
    return {Identification::Outcome::Accepted, 0};
}

}  // namespace morven
