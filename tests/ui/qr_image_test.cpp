// The QR code renderer: the symbol's size follows the bytes of the text at
// error correction M in 8-bit mode, the picture has its quiet zone and its
// modules where the matrix says, and a reader gives back exactly the text.

#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "data_error.h"
#include "qr_image.h"

using namespace morven;

namespace {

// A payment code as a till shows it: upper and lower case, digits, '.',
// '@', '*', '+' and '-'.
const QByteArray kPayment =
    "00020126580014br.gov.bcb.pix0136loja.da.esquina-pagamentos@exemplo.com.br"
    "52040000530398654071234.565802BR5914LOJA DA ESQUINA6009SAO PAULO62070503***6304"
    "A1B2";

// Over a thousand characters of every printable kind.
QByteArray longText() {
    QByteArray text;
    for (int i = 0; text.size() < 1200; ++i) text.append(static_cast<char>(' ' + (i * 37) % 95));
    return text;
}

struct SizeCase {
    QByteArray text;
    int version;
};

}  // namespace

TEST(QrImage, VersionFollowsTheBytesAtCorrectionMInEightBitMode) {
    // Version 1 at M holds 14 bytes (17 at L, 34 digits in numeric mode).
    const SizeCase cases[] = {
        {QByteArray(14, 'a'), 1},
        {QByteArray(15, 'a'), 2},
        {QByteArray(20, '7'), 2},
        {QByteArray(2331, 'x'), 40},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.size());
        const QrMatrix m = qrMatrix(c.text);
        EXPECT_EQ(m.version(), c.version);
        EXPECT_EQ(m.size(), 17 + 4 * c.version);
    }
}

TEST(QrImage, TextsThatCannotBeEncodedAreRefusedWithTheReason) {
    try {
        (void)qrMatrix(QByteArray(2332, 'x'));
        ADD_FAILURE() << "a text over the largest code was encoded";
    } catch (const DataError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("2332"))) << e.what();
        EXPECT_TRUE(e.message().contains(QStringLiteral("2331"))) << e.what();
    }
    EXPECT_THROW((void)qrImage(QByteArray(), 4), DataError);
}

TEST(QrImage, ModulesAreSquaresOfTheScaleInsideTheQuietZone) {
    const QrMatrix m = qrMatrix(kPayment);
    const struct {
        int scale;
        int quiet;
    } cases[] = {{1, 4}, {3, 4}, {5, 0}, {2, 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.scale << " px, " << c.quiet << " modules");
        const QImage image = qrImage(kPayment, c.scale, c.quiet);
        const int side = (m.size() + 2 * c.quiet) * c.scale;
        ASSERT_EQ(image.size(), QSize(side, side));
        const int margin = c.quiet * c.scale;
        int darkInMargin = 0;
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                const bool inMargin =
                    x < margin || y < margin || x >= side - margin || y >= side - margin;
                if (inMargin && qGray(image.pixel(x, y)) != 255) ++darkInMargin;
            }
        EXPECT_EQ(darkInMargin, 0);
        int wrong = 0;
        for (int y = 0; y < m.size(); ++y)
            for (int x = 0; x < m.size(); ++x)
                for (const int corner : {0, c.scale - 1}) {
                    const QRgb p =
                        image.pixel(margin + x * c.scale + corner, margin + y * c.scale + corner);
                    if (p != (m.dark(x, y) ? qRgb(0, 0, 0) : qRgb(255, 255, 255))) ++wrong;
                }
        EXPECT_EQ(wrong, 0);
        // The finder pattern's outer corner is black.
        EXPECT_TRUE(m.dark(0, 0));
    }
}

TEST(QrImage, AReaderGivesBackExactlyTheText) {
    const QString reader = QStandardPaths::findExecutable(QStringLiteral("zbarimg"));
    if (reader.isEmpty()) GTEST_SKIP() << "zbarimg is not installed (Debian package zbar-tools)";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const QByteArray& text : {kPayment, longText()}) {
        SCOPED_TRACE(text.size());
        const QString file = dir.filePath(QStringLiteral("code.png"));
        ASSERT_TRUE(qrImage(text, 4).save(file));
        QProcess p;
        p.start(reader, {QStringLiteral("--raw"), QStringLiteral("-q"), file});
        ASSERT_TRUE(p.waitForFinished(30000));
        ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        QByteArray read = p.readAllStandardOutput();
        if (read.endsWith('\n')) read.chop(1);
        EXPECT_EQ(read, text);
    }
}
