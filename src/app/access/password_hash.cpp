#include "password_hash.h"

#include <sodium.h>

#include <QByteArray>
#include <array>
#include <atomic>
#include <mutex>

#include "data_error.h"
#include "settings.h"

namespace morven {

namespace {

void initSodium() {
    static std::once_flag once;
    static bool ready = false;
    std::call_once(once, [] { ready = sodium_init() >= 0; });
    if (!ready)
        throw DataError(QStringLiteral("A biblioteca de criptografia não pôde ser iniciada."));
}

// The UTF-8 bytes of a secret, wiped when they go out of scope.
class SecretBytes {
  public:
    explicit SecretBytes(const QString& text) : bytes_(text.toUtf8()) {}
    ~SecretBytes() { sodium_memzero(bytes_.data(), static_cast<size_t>(bytes_.size())); }
    SecretBytes(const SecretBytes&) = delete;
    SecretBytes& operator=(const SecretBytes&) = delete;
    const char* data() const { return bytes_.constData(); }
    unsigned long long size() const { return static_cast<unsigned long long>(bytes_.size()); }

  private:
    QByteArray bytes_;
};

using HashText = std::array<char, crypto_pwhash_STRBYTES>;

std::atomic<std::uint64_t> verifyCount{0};

// The stored text as the library's zero-padded buffer; false when it cannot
// be a hash text.
bool toHashText(const QString& stored, HashText& out) {
    out.fill('\0');
    QByteArray latin = stored.toLatin1();
    if (latin.isEmpty() || static_cast<size_t>(latin.size()) >= out.size()) return false;
    std::copy(latin.begin(), latin.end(), out.begin());
    return true;
}

}  // namespace

PasswordHash::PasswordHash(const Settings& settings) {
    const QString limits =
        settings.value(QStringLiteral("Login/PwHashLimits")).toString().toLower();
    if (limits == QLatin1String("min")) {
        ops_ = crypto_pwhash_OPSLIMIT_MIN;
        mem_ = crypto_pwhash_MEMLIMIT_MIN;
    } else if (limits == QLatin1String("moderate")) {
        ops_ = crypto_pwhash_OPSLIMIT_MODERATE;
        mem_ = crypto_pwhash_MEMLIMIT_MODERATE;
    } else if (limits == QLatin1String("sensitive")) {
        ops_ = crypto_pwhash_OPSLIMIT_SENSITIVE;
        mem_ = crypto_pwhash_MEMLIMIT_SENSITIVE;
    } else {
        ops_ = crypto_pwhash_OPSLIMIT_INTERACTIVE;
        mem_ = crypto_pwhash_MEMLIMIT_INTERACTIVE;
    }
}

PasswordHash::PasswordHash(unsigned long long opsLimit, std::size_t memLimit)
    : ops_(opsLimit), mem_(memLimit) {}

QString PasswordHash::hash(const QString& password) const {
    initSodium();
    SecretBytes secret(password);
    HashText out{};
    if (crypto_pwhash_str(out.data(), secret.data(), secret.size(), ops_, mem_) != 0)
        throw DataError(QStringLiteral("Não há memória suficiente para proteger a senha."));
    return QString::fromLatin1(out.data());
}

bool PasswordHash::isHashForm(const QString& stored) {
    return stored.startsWith(QLatin1String("$argon2id$")) ||
           stored.startsWith(QLatin1String("$argon2i$"));
}

bool PasswordHash::verify(const QString& stored, const QString& password) {
    initSodium();
    HashText text;
    if (!isHashForm(stored) || !toHashText(stored, text)) return false;
    SecretBytes secret(password);
    ++verifyCount;
    return crypto_pwhash_str_verify(text.data(), secret.data(), secret.size()) == 0;
}

std::uint64_t PasswordHash::verifications() {
    return verifyCount.load();
}

const QString& PasswordHash::dummyHash() const {
    if (dummy_.isEmpty()) {
        initSodium();
        std::array<unsigned char, 32> secret{};
        randombytes_buf(secret.data(), secret.size());
        dummy_ = hash(QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(secret.data()),
                                                     static_cast<qsizetype>(secret.size()))
                                              .toHex()));
        sodium_memzero(secret.data(), secret.size());
    }
    return dummy_;
}

void PasswordHash::verifyDummy(const QString& password) const {
    ++dummyChecks_;
    verify(dummyHash(), password);
}

bool PasswordHash::needsRehash(const QString& stored) const {
    initSodium();
    HashText text;
    if (!isHashForm(stored) || !toHashText(stored, text)) return true;
    return crypto_pwhash_str_needs_rehash(text.data(), ops_, mem_) != 0;
}

}  // namespace morven
