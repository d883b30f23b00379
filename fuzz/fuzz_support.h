#pragma once

// What the fuzz targets share: the input as text, a Qt application for the
// parts that need one, and a property check that stops the run with the
// input saved as a crash.

#include <QCoreApplication>
#include <QString>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace morven::fuzz {

inline QString textOf(const std::uint8_t* data, std::size_t size) {
    return QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

inline void startQt(const char* name) {
    static int argc = 1;
    static char* argv[] = {const_cast<char*>(name), nullptr};
    if (!QCoreApplication::instance()) new QCoreApplication(argc, argv);
}

[[noreturn]] inline void fail(const char* what, const QString& detail) {
    std::fprintf(stderr, "Property broken: %s\n%s\n", what, qUtf8Printable(detail));
    std::abort();
}

}  // namespace morven::fuzz

#define FUZZ_CHECK(condition, detail)                                 \
    do {                                                              \
        if (!(condition)) ::morven::fuzz::fail(#condition, (detail)); \
    } while (false)
