// The shop's text order, on UTF-8 bytes (the engine, the snapshots) and on
// QStrings (values, searches).

#include <gtest/gtest.h>

#include <QString>
#include <string>

#include "text_compare.h"

using namespace morven;

namespace {

int sign(int v) {
    return (v > 0) - (v < 0);
}

TEST(TextOrder, TheUtf8AndTheQStringComparisonsAgree) {
    // Pairs that share a long start, part inside an accented letter, differ
    // only in case or accent, or where one is the start of the other.
    const struct {
        const char* a;
        const char* b;
        int expected;
    } pairs[] = {
        {"Parafuso Sextavado 1/4 x 2 Fischer", "Parafuso Sextavado 1/4 x 2 Fischer Pro", -1},
        {"Parafuso Sextavado 1/4 x 2 Fischer R12", "parafuso sextavado 1/4 x 2 FISCHER R13", -1},
        {"Pá Quadrada", "Pâ Quadrada", -1},
        {"Pâ Quadrada", "Pá Quadradb", -1},
        {"Ação de graças", "Acao de gracas", 1},
        {"Ação de graças", "AÇÃO DE GRAÇAS", 0},
        {"maçã", "maca", 1},
        {"maçã", "macã", 1},
        {"Óculos de Proteção", "Oculos de Protecao Incolor", -1},
        {"José", "Jose", 1},
        {"", "a", -1},
        {"Lâmpada LED Bulbo 9 W", "Lâmpada LED Bulbo 9 W", 0},
    };
    for (const auto& p : pairs) {
        SCOPED_TRACE(std::string(p.a) + " / " + p.b);
        const QString a = QString::fromUtf8(p.a), b = QString::fromUtf8(p.b);
        const QByteArray ua = a.toUtf8(), ub = b.toUtf8();
        const int bytes = compareText(std::string_view(ua.constData(), ua.size()),
                                      std::string_view(ub.constData(), ub.size()));
        EXPECT_EQ(sign(bytes), p.expected);
        EXPECT_EQ(sign(compareText(a, b)), p.expected);
        EXPECT_EQ(sign(compareText(b, a)), -p.expected);
    }
}

}  // namespace
