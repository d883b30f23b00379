/*
 * Renders a report with a company header and measures what came out. One test runs four logo paths
 * and looks at the pixels of the logo box and at the place of the company name in the PDF. The
 * other stores a long footer text and compares the heights at which words land. In both,
 * setCompany writes the company row and reopens the dataset before the header is added.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>

#include "company_header.h"
#include "report.h"
#include "report_test_support.h"
#include "scripted_dialogs.h"

using namespace morven;
using namespace morven::test;

namespace {

class CompanyHeaderTest : public ReportFixture {
  protected:
    // Whether any pixel of the box (mm from the sheet's corner) is not white.
    static bool inked(const QImage& page, const QRectF& mm, int dpi) {
        // Pixels per millimetre: at 60 dpi k is about 2.36, so an offset of 11 mm becomes pixel
        // 26.
        double k = dpi / 25.4;
        QRect px(qRound(mm.x() * k), qRound(mm.y() * k), qRound(mm.width() * k),
                 qRound(mm.height() * k));
        // QRect's bottom() and right() are the last row and column inside the box, so the loops
        // include them.
        for (int y = px.top(); y <= px.bottom(); ++y)
            for (int x = px.left(); x <= px.right(); ++x)
                if (page.pixel(x, y) != qRgb(255, 255, 255)) return true;
        return false;
    }
};

TEST_F(CompanyHeaderTest, LogoIsDrawnOnlyWhenItsFileCanBeRead) {
    QString good = tempPath(QStringLiteral("logo.png"));
    QImage red(120, 60, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(good));
    QString broken = tempPath(QStringLiteral("quebrado.png"));
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The file exists and opens but holds plain text, which sets this case apart from the missing
    // path.
    file.write("isto não é uma imagem");
    // Closing writes out the buffered bytes before the header looks at the file.
    file.close();

    struct Case {
        const char* what;
        QString path;
        bool drawn;
    } cases[] = {
        {"empty", QString(), false},
        {"missing", tempPath(QStringLiteral("nao_existe.png")), false},
        {"unreadable", broken, false},
        {"readable", good, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Made anew for each case, so the list of prompts checked below belongs to this case
        // alone.
        ScriptedDialogs dialogs;
        setCompany(u8("Loja São Jorge"), QStringLiteral("Rodapé"), c.path);
        Report report(QStringLiteral("Contatos"));
        CompanyHeaderOptions options;
        options.logo = CompanyHeaderOptions::Logo::Left;
        options.address = true;
        addCompanyHeader(report, &company, QStringLiteral("Contatos"), options);

        const int dpi = 60;
        std::vector<QImage> pages = report.renderToImages(dpi);
        // pages[0] is read next, so a wrong count has to stop here. The box tested is the logo box
        // less 1 mm on each side: it starts at 10 + 1 = 11 and measures 33 x 18, which keeps
        // rounding at the edges out of the result.
        ASSERT_EQ(pages.size(), 1u);
        // The logo box: 35 x 20 mm at the top left, inside the margins.
        EXPECT_EQ(inked(pages[0], QRectF(11, 11, 33, 18), dpi), c.drawn);
        // A logo that can't be loaded is left out silently, without a message to the user.
        EXPECT_TRUE(dialogs.asked().empty());

        // The texts move right of the logo box whether or not it is drawn.
        QString pdf = renderPdf(report);
        QString text = pdfText(pdf);
        EXPECT_TRUE(text.contains(u8("Loja São Jorge")));
        EXPECT_TRUE(text.contains(u8("São Paulo - SP")));
        EXPECT_TRUE(text.contains(u8("Rua das Acácias, 12")));
        const std::vector<PdfWord> words = pdfWords(pdf);
        const PdfWord* name = findWord(words, QStringLiteral("Loja"));
        ASSERT_TRUE(name);
        EXPECT_NEAR(name->mm.left(), 10 + 35 + 3, 0.8);
    }
}

TEST_F(CompanyHeaderTest, LongFooterLineWrapsAndPushesTheNextBandDown) {
    QString rodape =
        u8("Materiais de construção, ferragens, tintas, elétrica e hidráulica; entregamos em toda "
           "a cidade e região, de segunda a sábado, consulte condições");
    setCompany(u8("Loja São Jorge"), rodape);
    Report report(QStringLiteral("Orçamento"));
    addCompanyHeader(report, &company, u8("Orçamento"));
    // This label sits in the band that follows the header, so its height on the page shows whether
    // the header grew with its text.
    report.columnHeader().addLabel({0, 1, 0, 0}, QStringLiteral("Produto"));

    QString pdf = renderPdf(report);
    auto words = pdfWords(pdf);
    const PdfWord* first = findWord(words, QStringLiteral("Materiais"));
    const PdfWord* last = findWord(words, QStringLiteral("condições"));
    const PdfWord* title = findWord(words, u8("Orçamento"));
    const PdfWord* column = findWord(words, QStringLiteral("Produto"));
    ASSERT_TRUE(first && last && title && column);
    EXPECT_GT(last->mm.top(), first->mm.bottom());  // two or more lines
    EXPECT_GT(column->mm.top(), last->mm.bottom());
    EXPECT_NEAR(title->mm.right(), 200, 1.5);
    // The right margin is at 200 mm; half a millimetre is allowed for the measured word boxes.
    for (const PdfWord& w : words) EXPECT_LE(w.mm.right(), 200.5) << w.text.toStdString();
}

}  // namespace
