#pragma once

#include <QString>

#include "login_throttle.h"
#include "session.h"

class QWidget;

namespace morven {

class Dataset;
class PasswordHash;

// The account rules shared by the login window and the users window, over a
// dataset of "LoginAcesso" rows (Select * From LoginAcesso).

// Every password set for an account has at least this many characters.
constexpr int kMinPasswordLength = 6;
// The message that refuses a shorter password.
QString passwordTooShortText();
// Wrong identifications allowed in one login or users window; the next press
// of its OK closes it.
constexpr int kAllowedAttempts = 3;

// Moves to the first active account (Ativo ticked) whose Usuario equals the
// user name exactly, letter case included; false (the cursor unchanged) when
// there is none. An account that is not active may no longer enter: it is
// refused as an unknown user name is, so nothing tells which accounts exist.
bool locateActiveAccount(Dataset& accounts, const QString& user);

// True when the typed password matches the stored value: a hash is verified
// by the hashing library; a value without the hash form is a password stored
// in the clear and is compared directly.
bool passwordMatches(const QString& stored, const QString& typed);

// After a match: a password stored in the clear, or a hash of another
// function or a lower cost, is replaced by a new hash of the typed password.
// Throws DataError when it cannot be stored; the row is then left as it was.
void renewStoredPassword(Dataset& accounts, const QString& typed, const PasswordHash& hasher);

// The roles of the current account, from its flags (accountRoles).
Roles rolesOfAccount(Dataset& accounts);

// "Dados Incorretos!": a user name, an account or a password that will not do.
QString wrongEntriesText();

// What an identification came to.
struct Identification {
    enum class Outcome { Accepted, Refused, Waiting };
    Outcome outcome = Outcome::Refused;
    int waitSeconds = 0;  // Waiting: what is left of the name's wait

    bool accepted() const { return outcome == Outcome::Accepted; }
    // What the user is told when not accepted.
    QString message() const;
};

// Where an identification is made.
struct IdentificationSite {
    const PasswordHash& hasher;
    // The window, as the activity log names it ("Entrada no programa").
    QString place;
    // The owner of the box that shows an error of the password's renewal.
    QWidget* parent = nullptr;
    // The moment of the try; Dates::now() when empty.
    LoginThrottle::Clock clock;
};

// The identification of the login window and of the users window by user
// name and password, over their dataset of accounts:
//  - a try made while the name waits (LoginThrottle) is refused before any
//    check and not recorded;
//  - an unknown user name, an inactive account and a wrong password give the
//    same answer for the same work: one password check by the hashing library
//    (against the dummy hash when no stored hash is checked) and one
//    "Login recusado" line with the name as typed;
//  - a right one renews the stored password when it must (an error of that
//    is shown, the password was right), writes the "Login" line and leaves
//    the accounts' cursor on the account.
// Throws DataError when the log cannot be read or written.
Identification identifyAccount(Dataset& accounts, const QString& user, const QString& password,
                               const IdentificationSite& site);

}  // namespace morven
