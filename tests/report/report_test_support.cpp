/*
 * Gives the report tests a way to read finished PDFs and to fill the database. Reading runs
 * pdftotext, pdfinfo or pdffonts as a separate process for each call and picks the values out of
 * its output, with points converted to millimetres. On the data side, setCompany and addCustomers
 * write rows and then reopen the dataset they affect, while addOrder leaves opening the order
 * tables to the test. buildCustomerList and renderPdf then turn the data into a report and a file.
 */
#include "report_test_support.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include "company_header.h"
#include "transaction.h"

namespace morven::test {

namespace {

// A failed tool is recorded as a test failure and yields an empty string. The callers then find no
// words and a page count of 0, and the test runs on to its own checks.
QString run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    // Waits up to 60 seconds. The wait also reports false when the program could not be started.
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        ADD_FAILURE() << program.toStdString()
                      << " failed: " << process.readAllStandardError().toStdString();
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

// A point is 1/72 inch, so a width of 595 points is about 209.9 mm.
constexpr double kMmPerPoint = 25.4 / 72.0;

}  // namespace

QString pdfText(const QString& pdf, int page) {
    // With -layout, words that share a row stay on one line, which the tests rely on when they
    // look for whole phrases.
    QStringList args{QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8")};
    // Pages count from 1, and 0 means the whole document. Page 2 becomes "-f 2 -l 2", the same
    // first and last page.
    if (page > 0)
        args << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l")
             << QString::number(page);
    // The dash sends the text to standard output, where run collects it.
    args << pdf << QStringLiteral("-");
    return run(QStringLiteral("pdftotext"), args);
}

std::vector<PdfWord> pdfWords(const QString& pdf) {
    QString html =
        run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-enc"),
                                          QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    // Matches either the start of a page or a word with its box. Taking both in one pass, in
    // document order, is what tells which page a word is on, as the word elements do not say so
    // themselves.
    static const QRegularExpression token(
        QStringLiteral("<page |<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" "
                       "yMax=\"([\\d.]+)\">([^<]*)</word>"));
    std::vector<PdfWord> words;
    int page = 0;
    for (auto it = token.globalMatch(html); it.hasNext();) {
        auto m = it.next();
        if (m.captured(0).startsWith(QLatin1String("<page"))) {
            // Raised before the words of the page are read, so the first page is 1, as in findWord
            // and pdfText.
            ++page;
            continue;
        }
        PdfWord w;
        w.page = page;
        // Coordinates run from the top left corner, so an xMin of 28.35 points is a word 10 mm
        // from the left edge.
        w.mm = QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()) * kMmPerPoint,
                      QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()) * kMmPerPoint);
        w.text = m.captured(5)
                     .replace(QLatin1String("&amp;"), QLatin1String("&"))
                     .replace(QLatin1String("&lt;"), QLatin1String("<"))
                     .replace(QLatin1String("&gt;"), QLatin1String(">"))
                     .replace(QLatin1String("&quot;"), QLatin1String("\""));
        words.push_back(w);
    }
    return words;
}

// Returns the first match in page order, and page 0 searches all pages. The pointer leads into the
// vector, which has to stay alive and unchanged while it is used.
const PdfWord* findWord(const std::vector<PdfWord>& words, const QString& text, int page) {
    for (const PdfWord& w : words)
        if (w.text == text && (page == 0 || w.page == page)) return &w;
    return nullptr;
}

int pdfPageCount(const QString& pdf) {
    QRegularExpression re(QStringLiteral("Pages:\\s+(\\d+)"));
    // Without a match the captured text is empty and toInt gives 0.
    return re.match(run(QStringLiteral("pdfinfo"), {pdf})).captured(1).toInt();
}

QSizeF pdfPageSizeMm(const QString& pdf) {
    QRegularExpression re(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+) pts"));
    auto m = re.match(run(QStringLiteral("pdfinfo"), {pdf}));
    return QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) * kMmPerPoint;
}

QStringList pdfFonts(const QString& pdf) {
    QStringList lines = run(QStringLiteral("pdffonts"), {pdf}).split(QLatin1Char('\n'));
    QStringList names;
    // The first two lines are the column headings and a rule. The font name is the text up to the
    // first space.
    for (int i = 2; i < lines.size(); ++i)
        if (!lines.at(i).trimmed().isEmpty()) names << lines.at(i).section(QLatin1Char(' '), 0, 0);
    return names;
}

ReportFixture::ReportFixture() {
    setCompany(u8("Loja São Jorge"), u8("Rua das Acácias, 12 - Centro - Fone (11) 3333-4444"));
}

void ReportFixture::setCompany(const QString& nome, const QString& rodape, const QString& logo) {
    // An update adds no row, so the company row must already exist. The address fields are the
    // same on each call; only the name, footer and logo vary.
    db->execute(QStringLiteral("Update Morven Set Nome = :Nome, Rodape = :Rodape, ImgLogo = :Logo, "
                               "Endereco = 'Rua das Acácias, 12', Bairro = 'Centro', "
                               "Cidade = 'São Paulo', Estado = 'SP', Fone = '(11) 3333-4444'"),
                {{QStringLiteral("Nome"), Value::text(nome)},
                 {QStringLiteral("Rodape"), Value::text(rodape)},
                 {QStringLiteral("Logo"), Value::text(logo)}});
    // An open dataset would go on showing the row as it was read before the update.
    company.close();
    company.open();
}

void ReportFixture::addCustomers(const QStringList& names) {
    // One transaction covers the whole list, so 150 customers do not mean 150 commits.
    Transaction tx(db.connection());
    // Numbers the phones of this call: the first customer gets 3333-0001 and 99999-0001. A second
    // call starts at 1 again.
    int n = 0;
    for (const QString& name : names) {
        ++n;
        db->execute(QStringLiteral("Insert Into Clientes (Nome, Fone, Celular, Ativo) "
                                   "Values (:Nome, :Fone, :Celular, 1)"),
                    {{QStringLiteral("Nome"), Value::text(name)},
                     {QStringLiteral("Fone"),
                      Value::text(QStringLiteral("3333-%1").arg(n, 4, 10, QLatin1Char('0')))},
                     {QStringLiteral("Celular"),
                      Value::text(QStringLiteral("99999-%1").arg(n, 4, 10, QLatin1Char('0')))}});
    }
    tx.commit();
    // Reopened after the commit so that the dataset shows the new rows.
    customers.close();
    customers.open();
}

int ReportFixture::addOrder(const QString& customer, const std::vector<Money>& items) {
    Transaction tx(db.connection());
    Money total;
    for (Money m : items) total += m;
    // The name is stored in Contato, while CdCliente is 1 for each order, so tests find an order
    // by its contact text.
    db->execute(QStringLiteral("Insert Into Pedido (CdCliente, CdVendedor, Data, CdFormaPagto, "
                               "VrTotal, Contato) Values (1, 1, '2024-03-05 00:00:00', 1, :Total, "
                               ":Contato)"),
                {{QStringLiteral("Total"), Value::money(total)},
                 {QStringLiteral("Contato"), Value::text(customer)}});
    // Takes the highest Cod as the new order's number, which relies on keys that rise with each
    // insert. It is read before anything else is added.
    int order =
        static_cast<int>(db->scalar(QStringLiteral("Select Max(Cod) From Pedido")).toInteger());
    int item = 0;
    for (Money m : items) {
        // The quantity is 1, so the unit price and the total are equal and a single parameter
        // fills both. Items are numbered from 1.
        db->execute(
            QStringLiteral("Insert Into PedidoItens (CdPedido, CdCliente, CdVendedor, CdItem, "
                           "Qtd, VrUnitario, VrTotal) Values (:Pedido, 1, 1, :Item, 1, "
                           ":Valor, :Valor)"),
            {{QStringLiteral("Pedido"), Value::integer(order)},
             {QStringLiteral("Item"), Value::integer(++item)},
             {QStringLiteral("Valor"), Value::money(m)}});
    }
    tx.commit();
    return order;
}

QString ReportFixture::renderPdf(PageSource& source, const QString& name) {
    QString path = tmp.filePath(name);
    // A failed render is noted here, and the path is returned all the same. Reusing a name within
    // a test replaces the earlier file.
    EXPECT_TRUE(source.renderToPdf(path));
    return path;
}

void ReportFixture::buildCustomerList(Report& report) {
    addCompanyHeader(report, &company, QStringLiteral("Clientes"));
    Band& titles = report.columnHeader();
    titles.setHeight(6).setBottomRule(0.2);
    // The titles use the same offsets as the fields below: 0, 106 and 150. Each column leaves a 2
    // mm gap, as in 0 + 104 + 2 = 106 and 106 + 42 + 2 = 150.
    titles.addLabel({0, 1, 0, 0}, QStringLiteral("Nome")).setBold();
    titles.addLabel({106, 1, 0, 0}, QStringLiteral("Telefone")).setBold();
    titles.addLabel({150, 1, 0, 0}, QStringLiteral("Celular")).setBold();

    report.setDataset(&customers);
    Band& detail = report.detail();
    detail.setHeight(5);
    detail.addField({0, 0.5, 104, 0}, QStringLiteral("Nome"));
    detail.addField({106, 0.5, 42, 0}, QStringLiteral("Fone"));
    detail.addField({150, 0.5, 40, 0}, QStringLiteral("Celular"));
    Total& count = detail.count();

    Band& summary = report.summary();
    summary.setHeight(8).setTopRule(0.2);
    // Evaluated during layout, after the rows have been counted. The capture refers to the total
    // itself and not to a local copy, so it is still valid once this function has returned.
    summary.addText({0, 2, 0, 0},
                    [&count] { return QStringLiteral("%1 clientes").arg(count.count()); });

    report.pageFooter().setHeight(6);
    // The band width is read at this moment, so margins and orientation have to be set before this
    // function is called.
    report.pageFooter().addPageNumber({0, 1, report.bandWidth(), 0}).alignRight().setFontSize(8);
}

}  // namespace morven::test
