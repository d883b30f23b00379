#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "dialogs.h"
#include "preview_dialog.h"
#include "report.h"
#include "report_test_support.h"
#include "scripted_dialogs.h"
#include "text_listing.h"

using namespace morven;
using namespace morven::test;

namespace {

// The preview is shown without a modal loop; its buttons are clicked.
class PreviewDialogTest : public ReportFixture {
  protected:
    PreviewDialogTest() {
        QStringList names;
        for (int i = 1; i <= 150; ++i) names << QStringLiteral("Cliente %1").arg(i);
        addCustomers(names);
        buildCustomerList(report);
    }

    template <class T = QPushButton>
    static T* child(PreviewDialog& dialog, const char* name) {
        T* w = dialog.findChild<T*>(QString::fromLatin1(name));
        EXPECT_TRUE(w) << name;
        return w;
    }
    static QString pageText(PreviewDialog& dialog) {
        return child<QLabel>(dialog, "LabelPagina")->text();
    }

    ScriptedDialogs dialogs;
    Report report{QStringLiteral("Clientes")};
};

TEST_F(PreviewDialogTest, ButtonsMoveThroughThePages) {
    PreviewDialog dialog(report, previewPrompts(dialogs));
    dialog.show();
    const int pages = report.pageCount();
    ASSERT_GE(pages, 3);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Visualizar Impressão"));
    EXPECT_EQ(pageText(dialog), QStringLiteral("Página 1 de %1").arg(pages));
    EXPECT_FALSE(child(dialog, "ButAnterior")->isEnabled());

    QTest::mouseClick(child(dialog, "ButProxima"), Qt::LeftButton);
    EXPECT_EQ(dialog.currentPage(), 1);
    EXPECT_TRUE(child(dialog, "ButAnterior")->isEnabled());
    QTest::mouseClick(child(dialog, "ButUltima"), Qt::LeftButton);
    EXPECT_EQ(pageText(dialog), QStringLiteral("Página %1 de %1").arg(pages));
    EXPECT_FALSE(child(dialog, "ButProxima")->isEnabled());
    QTest::mouseClick(child(dialog, "ButAnterior"), Qt::LeftButton);
    EXPECT_EQ(dialog.currentPage(), pages - 2);
    QTest::mouseClick(child(dialog, "ButPrimeira"), Qt::LeftButton);
    EXPECT_EQ(dialog.currentPage(), 0);

    QTest::mouseClick(child(dialog, "ButFechar"), Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_TRUE(dialogs.asked().empty());
}

TEST_F(PreviewDialogTest, ZoomChangesTheShownSize) {
    PreviewDialog dialog(report, previewPrompts(dialogs));
    dialog.resize(800, 700);
    dialog.show();
    auto* zoom = child<QComboBox>(dialog, "ComboZoom");
    auto* view = child<QLabel>(dialog, "PaginaView");
    int percent100 = zoom->findText(QStringLiteral("100%"));
    int percent200 = zoom->findText(QStringLiteral("200%"));
    ASSERT_TRUE(percent100 >= 0 && percent200 >= 0);
    emit zoom->activated(percent100);
    double dpi100 = dialog.shownDpi();
    int width100 = view->pixmap().width();
    emit zoom->activated(percent200);
    EXPECT_NEAR(dialog.shownDpi(), 2 * dpi100, 0.01);
    EXPECT_NEAR(view->pixmap().width(), 2 * width100, 2);

    // Fitting the page keeps the whole sheet in the window.
    emit zoom->activated(zoom->findText(QStringLiteral("Página inteira")));
    EXPECT_LE(view->height(), dialog.height());
}

TEST_F(PreviewDialogTest, SavePdfAsksForAFileAndWritesThePages) {
    PreviewDialog dialog(report, previewPrompts(dialogs));
    dialog.show();

    dialogs.answerFile(QString());  // cancelled: nothing written
    QTest::mouseClick(child(dialog, "ButSalvarPdf"), Qt::LeftButton);
    ASSERT_EQ(dialogs.asked().size(), 1u);
    EXPECT_EQ(dialogs.asked()[0].kind, QStringLiteral("save"));
    EXPECT_EQ(dialogs.asked()[0].text, QStringLiteral("Salvar PDF"));

    QString path = tempPath(QStringLiteral("clientes"));
    dialogs.answerFile(path);  // the extension is added
    QTest::mouseClick(child(dialog, "ButSalvarPdf"), Qt::LeftButton);
    ASSERT_TRUE(QFile::exists(path + QStringLiteral(".pdf")));
    struct stat written {};
    ASSERT_EQ(::stat(QFile::encodeName(path + QStringLiteral(".pdf")).constData(), &written), 0);
    EXPECT_EQ(written.st_mode & 0777, 0600u);  // the shop's data, for its owner only
    EXPECT_EQ(pdfPageCount(path + QStringLiteral(".pdf")), report.pageCount());
    EXPECT_TRUE(pdfText(path + QStringLiteral(".pdf"), 1).contains(u8("Loja São Jorge")));

    dialogs.answerFile(tempPath(QStringLiteral("nao/existe/saida.pdf")));
    QTest::mouseClick(child(dialog, "ButSalvarPdf"), Qt::LeftButton);
    EXPECT_EQ(dialogs.asked().back().kind, QStringLiteral("error"));
    EXPECT_TRUE(dialogs.lastText().contains(QStringLiteral("saida.pdf")));
}

TEST_F(PreviewDialogTest, ShowsATextListingToo) {
    QStringList lines;
    for (int i = 0; i < 200; ++i) lines << QStringLiteral("linha %1").arg(i);
    TextListing listing(lines, QStringLiteral("PEDIDO"));
    PreviewDialog dialog(listing, previewPrompts(dialogs));
    dialog.show();
    EXPECT_EQ(pageText(dialog), QStringLiteral("Página 1 de %1").arg(listing.pageCount()));
    EXPECT_GE(listing.pageCount(), 2);
}

}  // namespace
