#pragma once

#include <QString>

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

// The check of the Senha column of the current row, then its renewal; an
// error of the renewal is shown through the dialogs service (the password
// was right, so the check still succeeds).
bool checkAccountPassword(Dataset& accounts, const QString& typed, const PasswordHash& hasher,
                          QWidget* parent);

}  // namespace morven
