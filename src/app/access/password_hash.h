#pragma once

#include <QString>
#include <cstddef>
#include <cstdint>

namespace morven {

class Settings;

// The stored form of the accounts' passwords: argon2id through libsodium,
// a fresh random salt for every hash, written as one self-describing text
// ("$argon2id$v=19$m=...,t=...,p=1$salt$hash") that carries the function,
// its cost and the salt. Verification is constant-time.
//
// The cost comes from the installation's setting Login/PwHashLimits:
// "interactive" (the default: 64 MiB, 2 passes), "moderate", "sensitive",
// or "min" (the library's minimum, for the tests only).
class PasswordHash {
  public:
    explicit PasswordHash(const Settings& settings);
    PasswordHash(unsigned long long opsLimit, std::size_t memLimit);

    // A new salted hash of the password. Throws DataError when the library
    // cannot hash (out of memory).
    QString hash(const QString& password) const;
    // True when the password matches a stored hash.
    static bool verify(const QString& stored, const QString& password);
    // True when the stored value is in the hash form (otherwise it is a
    // password written before this form existed).
    static bool isHashForm(const QString& stored);
    // True when a stored hash was made with another function or a lower cost
    // than this installation's.
    bool needsRehash(const QString& stored) const;

    // A hash of a random secret nobody knows, with this installation's
    // function and cost, made on first use. A password checked when no
    // account matches is checked against it, so that the check costs the
    // same whether an account exists or not. Throws DataError.
    const QString& dummyHash() const;
    // Checks the password against the dummy hash (never a match).
    void verifyDummy(const QString& password) const;
    // How many checks against the dummy hash this object made.
    int dummyChecks() const { return dummyChecks_; }
    // How many password checks by the hashing library this program made.
    static std::uint64_t verifications();

    unsigned long long opsLimit() const { return ops_; }
    std::size_t memLimit() const { return mem_; }

  private:
    unsigned long long ops_;
    std::size_t mem_;
    mutable QString dummy_;
    mutable int dummyChecks_ = 0;
};

}  // namespace morven
