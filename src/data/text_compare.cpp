#include "text_compare.h"

#include <QChar>
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace morven {

namespace {

// Folded form of one code point: its lower-case base letter and an accent
// rank (0 for none).
struct Folded {
    char32_t base;
    char32_t accent;
};

constexpr char32_t kTableSize = 0x250;  // Latin-1 and Latin Extended-A/B

const std::array<Folded, kTableSize>& foldTable() {
    static const std::array<Folded, kTableSize> table = [] {
        std::array<Folded, kTableSize> t{};
        for (char32_t c = 0; c < kTableSize; ++c) {
            QString s =
                QString(QChar(static_cast<char16_t>(c))).normalized(QString::NormalizationForm_D);
            char32_t base = s.isEmpty() ? c : s.at(0).unicode();
            char32_t accent = s.size() > 1 ? s.at(1).unicode() : 0;
            base = QChar::toCaseFolded(base);
            t[c] = {base, accent};
        }
        return t;
    }();
    return table;
}

Folded fold(char32_t c) {
    if (c < 128) return {c >= 'A' && c <= 'Z' ? c + 32 : c, 0};
    if (c < kTableSize) return foldTable()[c];
    return {QChar::toCaseFolded(c), 0};
}

// Decodes one UTF-8 code point; invalid bytes read as themselves.
char32_t next(std::string_view s, size_t& i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
        ++i;
        return c;
    }
    int len = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    if (len == 1 || i + len > s.size()) {
        ++i;
        return c;
    }
    char32_t cp = c & (0xFF >> (len + 1));
    for (int k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    i += len;
    return cp;
}

// One text read code point by code point: UTF-8 bytes (invalid bytes read as
// themselves) or UTF-16 units of a QString (a lone surrogate reads as itself).
struct Utf8Reader {
    std::string_view s;
    size_t i = 0;
    bool done() const { return i >= s.size(); }
    bool ascii() const { return static_cast<unsigned char>(s[i]) < 0x80; }
    char32_t peekAscii() const { return static_cast<unsigned char>(s[i]); }
    char32_t take() { return next(s, i); }
    bool continuesCharacter(size_t at) const {
        return at < s.size() && (static_cast<unsigned char>(s[at]) & 0xC0) == 0x80;
    }
};

struct Utf16Reader {
    const QChar* s;
    size_t size;
    size_t i = 0;
    bool done() const { return i >= size; }
    bool ascii() const { return s[i].unicode() < 0x80; }
    char32_t peekAscii() const { return s[i].unicode(); }
    char32_t take() {
        char32_t c = s[i++].unicode();
        if (QChar::isHighSurrogate(c) && i < size && s[i].isLowSurrogate())
            c = QChar::surrogateToUcs4(static_cast<char16_t>(c), s[i++].unicode());
        return c;
    }
    bool continuesCharacter(size_t at) const { return at < size && s[at].isLowSurrogate(); }
};

// Units the two texts share at their start, backed up to the start of a
// character. Those characters are the same letter with the same accent, so
// they decide nothing: the comparison starts after them.
template <class Unit>
size_t sharedStart(const Unit* a, size_t na, const Unit* b, size_t nb) {
    const size_t n = std::min(na, nb);
    size_t i = 0;
    constexpr size_t kWord = sizeof(std::uint64_t) / sizeof(Unit);
    while (i + kWord <= n && std::memcmp(a + i, b + i, sizeof(std::uint64_t)) == 0) i += kWord;
    while (i < n && a[i] == b[i]) ++i;
    return i;
}

template <class Reader>
int compareFrom(Reader a, Reader b) {
    // Back to the first unit of the character where the texts part.
    while (a.i > 0 && (a.continuesCharacter(a.i) || b.continuesCharacter(b.i))) {
        --a.i;
        --b.i;
    }
    int accentOrder = 0;
    while (!a.done() && !b.done()) {
        if (a.ascii() && b.ascii()) {
            // Fast path for plain ASCII.
            char32_t ca = a.peekAscii(), cb = b.peekAscii();
            char32_t la = ca >= 'A' && ca <= 'Z' ? ca + 32 : ca;
            char32_t lb = cb >= 'A' && cb <= 'Z' ? cb + 32 : cb;
            if (la != lb) return la < lb ? -1 : 1;
            ++a.i;
            ++b.i;
            continue;
        }
        Folded fa = fold(a.take());
        Folded fb = fold(b.take());
        if (fa.base != fb.base) return fa.base < fb.base ? -1 : 1;
        if (accentOrder == 0 && fa.accent != fb.accent)
            accentOrder = fa.accent < fb.accent ? -1 : 1;
    }
    if (!a.done()) return 1;
    if (!b.done()) return -1;
    return accentOrder;
}

}  // namespace

int compareText(std::string_view a, std::string_view b) {
    const size_t start = sharedStart(a.data(), a.size(), b.data(), b.size());
    return compareFrom(Utf8Reader{a, start}, Utf8Reader{b, start});
}

int compareText(const QString& a, const QString& b) {
    const auto na = static_cast<size_t>(a.size()), nb = static_cast<size_t>(b.size());
    const size_t start = sharedStart(a.unicode(), na, b.unicode(), nb);
    return compareFrom(Utf16Reader{a.unicode(), na, start}, Utf16Reader{b.unicode(), nb, start});
}

namespace {

bool sameLetter(char32_t a, char32_t b) {
    if (a == b) return true;
    if (a < 128 && b < 128) {
        char32_t la = a >= 'A' && a <= 'Z' ? a + 32 : a;
        char32_t lb = b >= 'A' && b <= 'Z' ? b + 32 : b;
        return la == lb;
    }
    Folded fa = fold(a), fb = fold(b);
    return fa.base == fb.base && fa.accent == fb.accent;
}

}  // namespace

bool likeText(std::string_view pattern, std::string_view text, char32_t escape) {
    // Matches straight on the UTF-8 bytes, backtracking to the last '%'.
    const size_t npos = std::string_view::npos;
    size_t pi = 0, ti = 0, starP = npos, starT = 0;
    while (ti < text.size()) {
        if (pi < pattern.size()) {
            size_t pn = pi;
            char32_t pc = next(pattern, pn);
            if (escape && pc == escape && pn < pattern.size()) {
                size_t pn2 = pn, tn = ti;
                char32_t literal = next(pattern, pn2);
                if (sameLetter(literal, next(text, tn))) {
                    pi = pn2;
                    ti = tn;
                    continue;
                }
            } else if (pc == U'%') {
                starP = pi;
                pi = pn;
                starT = ti;
                continue;
            } else {
                size_t tn = ti;
                char32_t tc = next(text, tn);
                if (pc == U'_' || sameLetter(pc, tc)) {
                    pi = pn;
                    ti = tn;
                    continue;
                }
            }
        }
        if (starP == npos) return false;
        pi = starP;
        next(pattern, pi);  // just after the '%'
        next(text, starT);  // the '%' takes one more character
        ti = starT;
    }
    while (pi < pattern.size()) {
        size_t pn = pi;
        if (next(pattern, pn) != U'%') break;
        pi = pn;
    }
    return pi == pattern.size();
}

bool likeText(const QString& pattern, const QString& text) {
    QByteArray up = pattern.toUtf8(), ut = text.toUtf8();
    return likeText(std::string_view(up.constData(), up.size()),
                    std::string_view(ut.constData(), ut.size()));
}

}  // namespace morven
