#pragma once

#include "test_text.h"

// Shop data and PDF reading shared by the report tests.

#include <gtest/gtest.h>

#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <ostream>
#include <vector>

#include "query.h"
#include "report.h"
#include "table.h"
#include "test_database.h"

namespace morven::test {

// A word of a PDF page as pdftotext finds it; box in millimetres from the
// sheet's top-left corner.
struct PdfWord {
    int page = 0;  // 1-based
    QString text;
    QRectF mm;
};

// The text of a PDF (pdftotext -layout); page 0 means every page.
QString pdfText(const QString& pdf, int page = 0);
std::vector<PdfWord> pdfWords(const QString& pdf);
// The first word with this text, or a null box when there is none.
const PdfWord* findWord(const std::vector<PdfWord>& words, const QString& text, int page = 0);
// The word points into words: they must outlive it.
const PdfWord* findWord(std::vector<PdfWord>&& words, const QString& text, int page = 0) = delete;
int pdfPageCount(const QString& pdf);
QSizeF pdfPageSizeMm(const QString& pdf);
QStringList pdfFonts(const QString& pdf);

// A fresh database with a company record and helpers to fill the tables
// the shop's reports read.
class ReportFixture : public ::testing::Test {
  protected:
    ReportFixture();

    void setCompany(const QString& nome, const QString& rodape, const QString& logo = {});
    void addCustomers(const QStringList& names);
    // An order with items of these unit values (quantity 1 each); its key.
    int addOrder(const QString& customer, const std::vector<Money>& items);
    // Renders to a PDF file in the temporary folder and returns its path.
    QString renderPdf(PageSource& source, const QString& name = QStringLiteral("report.pdf"));
    QString tempPath(const QString& name) const { return tmp.filePath(name); }

    // The customer list: page header, column titles, one line per customer
    // and a count in the summary.
    void buildCustomerList(Report& report);

    TestDatabase db;
    QTemporaryDir tmp;
    Table company{&db.connection(), QStringLiteral("Morven")};
    Query customers{&db.connection(),
                    {QStringLiteral("Select Cod, Nome, Fone, Celular From Clientes"),
                     QStringLiteral("Order By Nome")}};
};

}  // namespace morven::test
