// Exporting a grid to a spreadsheet file: each kind of value as a spreadsheet
// in Brazil reads it, and the grid's columns, titles, order and filter in the
// file, through the grid's context-menu action.

#include <sys/stat.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "dates.h"
#include "db_grid.h"
#include "spreadsheet_export.h"
#include "ui_test_util.h"

using namespace morven;
using namespace morven::test;

namespace {

FieldDef fieldOf(FieldType type, const QString& format = {}) {
    FieldDef def;
    def.name = QStringLiteral("F");
    def.type = type;
    def.displayFormat = format;
    return def;
}

struct CellCase {
    const char* kind;
    FieldDef def;
    Value value;
    const char* expected;
};

TEST(SpreadsheetCell, EachKindOfValueAsASpreadsheetInBrazilReadsIt) {
    const QDateTime day(QDate(2024, 3, 5), QTime(0, 0));
    const QDateTime moment(QDate(2024, 3, 5), QTime(14, 7, 9));
    const std::vector<CellCase> cases = {
        {"null", fieldOf(FieldType::Money), Value(), ""},
        {"integer", fieldOf(FieldType::Integer), Value::integer(1234567), "1234567"},
        {"zero-padded code", fieldOf(FieldType::Integer, "0000"), Value::integer(12), "12"},
        {"negative integer", fieldOf(FieldType::Integer), Value::integer(-5), "-5"},
        // Numbers with a display format and money hold the decimals their
        // grid shows, rounded as it rounds (halves away from zero).
        {"real as shown", fieldOf(FieldType::Real, ",0.000"), Value::real(1234.5), "1234,500"},
        {"real to two places", fieldOf(FieldType::Real, ",0.00"), Value::real(0.335), "0,34"},
        {"real fraction", fieldOf(FieldType::Real), Value::real(0.125), "0,125"},
        {"money", fieldOf(FieldType::Money), Value::money(Money::fromUnits(12345600)), "1234,56"},
        {"money round", fieldOf(FieldType::Money), Value::money(Money::fromUnits(70000)), "7,00"},
        {"money of an older price", fieldOf(FieldType::Money),
         Value::money(Money::fromUnits(471150)), "47,12"},
        {"money four places", fieldOf(FieldType::Money), Value::money(Money::fromUnits(1255)),
         "0,13"},
        {"negative money", fieldOf(FieldType::Money), Value::money(Money::fromUnits(-1000050)),
         "-100,01"},
        {"money with a sign", fieldOf(FieldType::Money, "R$ ,0.00;(R$ ,0.00)"),
         Value::money(Money::fromUnits(-12345600)), "-1234,56"},
        {"money in whole reais", fieldOf(FieldType::Money, ",0"),
         Value::money(Money::fromUnits(12345600)), "1235"},
        // Dates as dates, with a time only when the grid shows one.
        {"date", fieldOf(FieldType::DateTime), Value::dateTime(day), "05/03/2024"},
        {"date in another format", fieldOf(FieldType::DateTime, "d/M/yy"), Value::dateTime(day),
         "05/03/2024"},
        {"date and time", fieldOf(FieldType::DateTime), Value::dateTime(moment),
         "05/03/2024 14:07:09"},
        {"moment shown as a date", fieldOf(FieldType::DateTime, "dd/MM/yyyy"),
         Value::dateTime(moment), "05/03/2024"},
        {"moment shown to the minute", fieldOf(FieldType::DateTime, "dd/MM/yy hh:mm"),
         Value::dateTime(moment), "05/03/2024 14:07"},
        {"moment shown to the second", fieldOf(FieldType::DateTime, "dd/MM/yyyy HH:mm:ss"),
         Value::dateTime(moment), "05/03/2024 14:07:09"},
        {"time only", fieldOf(FieldType::DateTime, "HH:mm"), Value::dateTime(moment), "14:07"},
        {"yes", fieldOf(FieldType::Boolean), Value::boolean(true), "Sim"},
        {"no", fieldOf(FieldType::Boolean), Value::boolean(false), "Não"},
        {"text", fieldOf(FieldType::Text), Value::text(u8("Pão de açúcar")), "Pão de açúcar"},
        // Texts a spreadsheet would run as formulas stay texts; numbers stay numbers.
        {"formula", fieldOf(FieldType::Text), Value::text(u8("=HYPERLINK(\"http://x\";\"y\")")),
         "'=HYPERLINK(\"http://x\";\"y\")"},
        {"plus", fieldOf(FieldType::Text), Value::text(u8("+55 11 5555")), "'+55 11 5555"},
        {"minus", fieldOf(FieldType::Text), Value::text(u8("-2+3+cmd|' /C calc'!A0")),
         "'-2+3+cmd|' /C calc'!A0"},
        {"at", fieldOf(FieldType::Text), Value::text(u8("@SUM(A1)")), "'@SUM(A1)"},
        {"tab", fieldOf(FieldType::Text), Value::text(u8("\t=1")), "'\t=1"},
        {"carriage return", fieldOf(FieldType::Text), Value::text(u8("\r=1")), "'\r=1"},
        {"sign inside", fieldOf(FieldType::Text), Value::text(u8("a=b")), "a=b"},
    };
    for (const CellCase& c : cases)
        EXPECT_EQ(spreadsheetCell(c.def, c.value), u8(c.expected)) << c.kind;
}

TEST(SpreadsheetFileName, TheCaptionAndTheDayInANameEveryFileSystemTakes) {
    const QDate day(2027, 1, 3);
    const struct {
        const char* caption;
        const char* name;
    } cases[] = {
        {"Caixa: Consulta", "Caixa Consulta 2027-01-03.csv"},
        {"Consulta: Tarefas / Pagtos", "Consulta Tarefas Pagtos 2027-01-03.csv"},
        {"Laçamento de Contas a Vencer", "Laçamento de Contas a Vencer 2027-01-03.csv"},
        {"a\\b*c?d\"e<f>g|h\ti", "a b c d e f g h i 2027-01-03.csv"},
        {" Estoque... ", "Estoque 2027-01-03.csv"},
        {"", "Planilha 2027-01-03.csv"},
        {":/", "Planilha 2027-01-03.csv"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(spreadsheetFileName(u8(c.caption), day), u8(c.name)) << c.caption;
}

// A cash book of three rows in a grid: date, history, credit and checked.
class CashBookExport : public ControlTest {
  protected:
    void SetUp() override {
        addRow("2024-03-05", "Venda; balcão", "150.5", 1);
        addRow("2024-02-10", "Recebido \"à vista\"", "1234.56", 0);
        addRow("2024-04-01", "Duas\nlinhas", "3", 1);
        table.setSort(QStringLiteral("Data"));
        table.open();
        grid = add(new DBGrid);
        grid->setDataSource(&source);
        grid->addColumn(QStringLiteral("Data"), QStringLiteral("Data"));
        grid->addColumn(QStringLiteral("Historico"), u8("Histórico"));
        grid->addColumn(QStringLiteral("Credito"), u8("Crédito"));
        grid->addColumn(QStringLiteral("Ok"), QStringLiteral("Conferido"));
        path = db.dir() + QStringLiteral("/caixa.csv");
    }

    void addRow(const char* date, const char* history, const char* credit, int ok) {
        exec(
            "Insert Into Caixa (Data, Historico, Conta1, Conta2, Credito, Ok) "
            "Values (:d, :h, 1, 1, :c, :ok)",
            {{QStringLiteral("d"),
              Value::dateTime(QDateTime::fromString(QString::fromLatin1(date), Qt::ISODate))},
             {QStringLiteral("h"), Value::text(u8(history))},
             {QStringLiteral("c"), Value::money(*Money::parse(QString::fromLatin1(credit)))},
             {QStringLiteral("ok"), Value::boolean(ok != 0)}});
    }

    QAction* exportAction() {
        return grid->findChild<QAction*>(QStringLiteral("exportarPlanilha"));
    }

    QByteArray written() {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    Table table{&db.connection(), QStringLiteral("Caixa")};
    DataSource source{&table};
    DBGrid* grid = nullptr;
    QString path;
};

TEST_F(CashBookExport, ContextMenuSavesTheRowsAsTheGridShowsThem) {
    show();
    ASSERT_NE(exportAction(), nullptr);
    EXPECT_EQ(exportAction()->text(), u8("Exportar para planilha…"));
    EXPECT_EQ(grid->contextMenuPolicy(), Qt::ActionsContextMenu);
    EXPECT_TRUE(grid->actions().contains(exportAction()));

    {
        QFile older(path);  // an earlier export, readable by everyone
        ASSERT_TRUE(older.open(QIODevice::WriteOnly));
        older.setPermissions(older.permissions() | QFileDevice::ReadOther);
    }
    dialogs.answerFile(path);
    exportAction()->trigger();
    ASSERT_EQ(dialogs.asked().size(), 1u);
    EXPECT_EQ(dialogs.asked()[0].kind, QStringLiteral("save"));
    struct stat file {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &file), 0);
    EXPECT_EQ(file.st_mode & 0777, 0600u);  // the shop's data, for its owner only
    EXPECT_EQ(written(), QByteArray("\xEF\xBB\xBF") +
                             u8("Data;Histórico;Crédito;Conferido\r\n"
                                "10/02/2024;\"Recebido \"\"à vista\"\"\";1234,56;Não\r\n"
                                "05/03/2024;\"Venda; balcão\";150,50;Sim\r\n"
                                "01/04/2024;\"Duas\nlinhas\";3,00;Sim\r\n")
                                 .toUtf8());
}

TEST_F(CashBookExport, HiddenAndMovedColumnsAndTheFilterAndOrderAreFollowed) {
    table.setFilter(QStringLiteral("Ok = True"));
    table.setSort(QStringLiteral("Data DESC"));
    grid->setColumnHidden(3, true);
    grid->horizontalHeader()->moveSection(2, 0);  // Crédito first
    show();
    dialogs.answerFile(db.dir() + QStringLiteral("/caixa"));  // the extension is added
    grid->exportToSpreadsheet();
    EXPECT_EQ(written(), QByteArray("\xEF\xBB\xBF") + u8("Crédito;Data;Histórico\r\n"
                                                         "3,00;01/04/2024;\"Duas\nlinhas\"\r\n"
                                                         "150,50;05/03/2024;\"Venda; balcão\"\r\n")
                                                          .toUtf8());
}

TEST_F(CashBookExport, TheSuggestedNameIsTheCaptionOfTheScreenAndToday) {
    // The grid on a screen hosted in the main window, as the screens are.
    window->setWindowTitle(u8("Morven - Gestão Comercial"));
    auto* area = add(new QMdiArea);
    auto* screen = new QWidget;
    screen->setWindowTitle(QStringLiteral("Caixa: Consulta"));
    auto* onScreen = new DBGrid(screen);
    onScreen->setDataSource(&source);
    (new QVBoxLayout(screen))->addWidget(onScreen);
    area->addSubWindow(screen)->show();
    show();
    dialogs.answerFile(QString());
    onScreen->exportToSpreadsheet();
    ASSERT_EQ(dialogs.asked().size(), 1u);
    EXPECT_EQ(dialogs.asked()[0].folder,
              QDir::home().filePath(QStringLiteral("Caixa Consulta ") +
                                    Dates::today().toString(Qt::ISODate) + QStringLiteral(".csv")));
}

TEST_F(CashBookExport, CancelWritesNothingAndAFileThatCannotBeWrittenIsReported) {
    show();
    dialogs.answerFile(QString());
    grid->exportToSpreadsheet();
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(dialogs.asked().size(), 1u);

    dialogs.clear();
    QString badPath = db.dir() + QStringLiteral("/no/such/folder/caixa.csv");
    dialogs.answerFile(badPath);
    grid->exportToSpreadsheet();
    ASSERT_EQ(dialogs.asked().size(), 2u);
    EXPECT_EQ(dialogs.asked()[1].kind, QStringLiteral("error"));
    EXPECT_EQ(dialogs.lastText(), u8("Não foi possível gravar o arquivo \"%1\".").arg(badPath));
}

}  // namespace
