#include "text_compare.h"

#include <QChar>
#include <array>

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

}  // namespace

int compareText(std::string_view a, std::string_view b) {
    size_t i = 0, j = 0;
    int accentOrder = 0;
    while (i < a.size() && j < b.size()) {
        unsigned char ca = static_cast<unsigned char>(a[i]);
        unsigned char cb = static_cast<unsigned char>(b[j]);
        if (ca < 0x80 && cb < 0x80) {
            // Fast path for plain ASCII.
            int la = ca >= 'A' && ca <= 'Z' ? ca + 32 : ca;
            int lb = cb >= 'A' && cb <= 'Z' ? cb + 32 : cb;
            if (la != lb) return la < lb ? -1 : 1;
            ++i;
            ++j;
            continue;
        }
        Folded fa = fold(next(a, i));
        Folded fb = fold(next(b, j));
        if (fa.base != fb.base) return fa.base < fb.base ? -1 : 1;
        if (accentOrder == 0 && fa.accent != fb.accent)
            accentOrder = fa.accent < fb.accent ? -1 : 1;
    }
    if (i < a.size()) return 1;
    if (j < b.size()) return -1;
    return accentOrder;
}

int compareText(const QString& a, const QString& b) {
    QByteArray ua = a.toUtf8(), ub = b.toUtf8();
    return compareText(std::string_view(ua.constData(), ua.size()),
                       std::string_view(ub.constData(), ub.size()));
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
