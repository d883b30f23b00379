// The grid and its model: the model tester through every kind of change,
// columns, the current row in step both ways, title sorting, Delete keys,
// in-place editing, and cells read only for the lines on screen.

#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStyle>

#include "db_grid.h"
#include "form_builder.h"
#include "ui_test_util.h"

using namespace morven;
using namespace morven::test;

namespace {

// Districts "Aurora" ... "Eldorado" sorted by name, in a grid.
class DistrictGrid : public ControlTest {
  protected:
    void SetUp() override {
        for (const char* name : {"Centro", "Eldorado", "Aurora", "Jardim", "Boa Vista"})
            exec("Insert Into Bairro (Nome) Values (:n)",
                 {{QStringLiteral("n"), Value::text(u8(name))}});
        table.setSort(QStringLiteral("Nome"));
        table.open();
        grid = add(new DBGrid);
        tester = std::make_unique<QAbstractItemModelTester>(
            grid->gridModel(), QAbstractItemModelTester::FailureReportingMode::Fatal);
        grid->setDataSource(&source);
    }

    GridModel* model() { return grid->gridModel(); }
    QString cell(int row, int column) { return model()->index(row, column).data().toString(); }
    QString name() { return table.field(QStringLiteral("Nome")).asString(); }
    void clickRow(int row) {
        QRect r = grid->visualRect(model()->index(row, 0));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, r.center());
    }

    Table table{&db.connection(), QStringLiteral("Bairro")};
    DataSource source{&table};
    DBGrid* grid = nullptr;
    std::unique_ptr<QAbstractItemModelTester> tester;
};

TEST_F(DistrictGrid, ModelStaysConsistentThroughEveryChangeOfTheDataset) {
    show();
    EXPECT_EQ(model()->rowCount(), 5);
    EXPECT_EQ(model()->columnCount(), 2);  // every field when no column was added
    table.next();
    table.append();
    EXPECT_EQ(model()->rowCount(), 6);  // the row being inserted is shown
    table.field(QStringLiteral("Nome")).setAsString(u8("Zona Sul"));
    EXPECT_EQ(cell(5, 1), u8("Zona Sul"));
    table.cancel();
    EXPECT_EQ(model()->rowCount(), 5);
    table.insert();
    table.field(QStringLiteral("Nome")).setAsString(u8("Asa Norte"));
    table.post();
    EXPECT_EQ(model()->rowCount(), 6);
    table.edit();
    table.field(QStringLiteral("Nome")).setAsString(u8("Asa Sul"));
    table.post();
    table.setFilter(QStringLiteral("Cod > 2"));
    table.setSort(QStringLiteral("Nome DESC"));
    table.remove();
    table.close();
    EXPECT_EQ(model()->rowCount(), 0);
    EXPECT_EQ(model()->columnCount(), 0);
    table.open();
    EXPECT_EQ(model()->rowCount(), 3);
}

TEST_F(DistrictGrid, ColumnsByFieldWithTitlesWidthsAlignmentAndColours) {
    grid->addColumn(QStringLiteral("Nome"), QStringLiteral("Bairro"), 180);
    grid->addColumn(QStringLiteral("Cod"), {}, 60, Qt::AlignCenter);
    grid->setColumnTextColor(0, Qt::darkGreen);
    grid->setColumnBackground(1, QColor(244, 244, 255));
    grid->setAlternateRowColor(QColor(234, 244, 255));
    show();
    ASSERT_EQ(model()->columnCount(), 2);
    EXPECT_EQ(model()->headerData(0, Qt::Horizontal).toString(), u8("Bairro"));
    EXPECT_EQ(model()->headerData(1, Qt::Horizontal).toString(), u8("Cod"));
    EXPECT_EQ(grid->columnWidth(0), 180);
    EXPECT_EQ(grid->columnWidth(1), 60);
    EXPECT_EQ(cell(0, 0), u8("Aurora"));
    QModelIndex code = model()->index(0, 1);
    EXPECT_EQ(code.data(Qt::TextAlignmentRole).toInt() & Qt::AlignHorizontal_Mask,
              Qt::AlignHCenter);
    EXPECT_EQ(model()->index(0, 0).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::darkGreen));
    EXPECT_EQ(code.data(Qt::BackgroundRole).value<QColor>(), QColor(244, 244, 255));
    EXPECT_TRUE(grid->alternatingRowColors());
    EXPECT_EQ(grid->palette().color(QPalette::AlternateBase), QColor(234, 244, 255));

    // Columns survive a reopening; a field the dataset lacks shows empty.
    grid->addColumn(QStringLiteral("NaoExiste"));
    table.close();
    table.open();
    EXPECT_EQ(model()->columnCount(), 3);
    EXPECT_EQ(grid->columnWidth(0), 180);
    EXPECT_EQ(cell(0, 2), QString());
}

TEST_F(DistrictGrid, CurrentRowFollowsTheCursorAndAClickMovesTheCursor) {
    grid->setRowSelect(true);
    show();
    EXPECT_EQ(grid->currentIndex().row(), 0);
    table.setRecNo(4);
    EXPECT_EQ(grid->currentIndex().row(), 3);
    EXPECT_TRUE(grid->selectionModel()->isRowSelected(3, {}));

    clickRow(1);
    EXPECT_EQ(table.recNo(), 2);
    EXPECT_EQ(name(), u8("Boa Vista"));
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(name(), u8("Centro"));

    // Moving off a row being edited posts it first.
    table.edit();
    table.field(QStringLiteral("Nome")).setAsString(u8("Centro Velho"));
    clickRow(4);
    EXPECT_EQ(table.state(), Dataset::State::Browse);
    EXPECT_EQ(grid->currentIndex().row(), table.recNo() - 1);
    EXPECT_EQ(cell(grid->currentIndex().row(), 1), name());

    // Read again and moved in one handler (a new filter, then a locate).
    table.close();
    table.open();
    ASSERT_TRUE(table.locate(QStringLiteral("Nome"), Value::text(QStringLiteral("Jardim"))));
    EXPECT_EQ(grid->currentIndex().row(), 4);
    EXPECT_TRUE(grid->selectionModel()->isRowSelected(4, {}));
}

TEST_F(DistrictGrid, TitleClickSortsByTheFieldAndAgainDescending) {
    grid->setTitleSort(true);
    show();
    table.setSort(QString());
    table.setRecNo(2);
    const QString current = name();
    QSignalSpy titles(grid, &DBGrid::titleClicked);
    int x = grid->horizontalHeader()->sectionViewportPosition(1) + 5;
    auto clickTitle = [&] {
        QTest::mouseClick(grid->horizontalHeader()->viewport(), Qt::LeftButton, {}, QPoint(x, 5));
    };

    clickTitle();
    EXPECT_EQ(table.sort(), u8("Nome"));
    EXPECT_EQ(cell(0, 1), u8("Aurora"));
    clickTitle();
    EXPECT_EQ(table.sort(), u8("Nome DESC"));
    EXPECT_EQ(cell(0, 1), u8("Jardim"));
    EXPECT_EQ(grid->horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
    clickTitle();
    EXPECT_EQ(table.sort(), u8("Nome"));
    EXPECT_EQ(titles.count(), 3);
    EXPECT_EQ(titles[0][0].toString(), u8("Nome"));
    // The cursor keeps its record and the grid its line.
    EXPECT_EQ(name(), current);
    EXPECT_EQ(cell(grid->currentIndex().row(), 1), current);

    grid->setTitleSort(false);
    clickTitle();
    EXPECT_EQ(table.sort(), u8("Nome"));
}

TEST_F(DistrictGrid, DeleteKeysAreReportedAndDeleteNothing) {
    show();
    QSignalSpy plain(grid, &DBGrid::deletePressed);
    QSignalSpy ctrl(grid, &DBGrid::ctrlDeletePressed);
    focus(grid);
    QTest::keyClick(grid, Qt::Key_Delete);
    QTest::keyClick(grid, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(plain.count(), 1);
    EXPECT_EQ(ctrl.count(), 1);
    EXPECT_EQ(table.recordCount(), 5);

    QSignalSpy doubles(grid, &DBGrid::rowDoubleClicked);
    grid->setReadOnly(true);
    QRect r = grid->visualRect(model()->index(2, 0));
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, r.center());
    ASSERT_EQ(doubles.count(), 1);
    EXPECT_EQ(doubles[0][0].toInt(), 2);
    EXPECT_EQ(table.recNo(), 3);
}

TEST_F(DistrictGrid, EditingACellAutoEditsTheRowAndWritesThroughTheField) {
    show();
    QModelIndex nameCell = model()->index(2, 1);
    grid->setCurrentIndex(nameCell);
    grid->edit(nameCell);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), u8("Centro"));
    retype(editor, u8("Cidade Nova"));
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();  // the delegate commits on a queued call
    EXPECT_EQ(table.state(), Dataset::State::Edit);
    EXPECT_EQ(name(), u8("Cidade Nova"));
    table.cancel();

    // The key is not editable; text that is not a number is refused.
    EXPECT_FALSE(model()->flags(model()->index(0, 0)) & Qt::ItemIsEditable);
    Table products(&db.connection(), QStringLiteral("Produtos"));
    exec("Insert Into Produtos (Cod, Nome) Values (1, 'Lápis')");
    products.open();
    DataSource productSource(&products);
    grid->setDataSource(&productSource);
    int cod = model()->columnOfField(QStringLiteral("Cod"));
    EXPECT_FALSE(model()->setData(model()->index(0, cod), QStringLiteral("1,5")));
    EXPECT_EQ(dialogs.lastText(), u8("'1,5' não é um valor válido para o campo 'Cod'."));
    EXPECT_EQ(products.field(QStringLiteral("Cod")).asInteger(), 1);

    grid->setReadOnly(true);
    EXPECT_FALSE(model()->flags(model()->index(0, cod)) & Qt::ItemIsEditable);
    EXPECT_FALSE(model()->setData(model()->index(0, cod), QStringLiteral("2")));
    grid->setReadOnly(false);
    products.cancel();  // the refused text had put the row into edit
    grid->setAutoEdit(false);
    EXPECT_FALSE(model()->setData(model()->index(0, cod), QStringLiteral("2")));
    EXPECT_EQ(products.state(), Dataset::State::Browse);
}

TEST_F(DistrictGrid, ALookupColumnShowsWhatItsListHoldsOnceTheListIsReadAgain) {
    // Customers whose district name comes from the districts list.
    exec("Insert Into Clientes (Nome, CdBairro) Values ('Maria', 1)");
    Table customers(&db.connection(), QStringLiteral("Clientes"));
    customers.addLookupField(QStringLiteral("Nome_Bairro"), QStringLiteral("CdBairro"), &table,
                             QStringLiteral("Cod"), QStringLiteral("Nome"), 50);
    customers.open();
    DataSource customerSource(&customers);
    grid->setDataSource(&customerSource);
    grid->addColumn(QStringLiteral("Nome_Bairro"), QStringLiteral("Bairro"), 120);
    show();
    EXPECT_EQ(cell(0, 0), QStringLiteral("Centro"));
    QSignalSpy reset(model(), &QAbstractItemModel::modelReset);
    exec("Update Bairro Set Nome = 'Centro Velho' Where Cod = 1");
    table.refresh();
    EXPECT_FALSE(reset.isEmpty());  // the grid paints its rows again
    EXPECT_EQ(cell(0, 0), QStringLiteral("Centro Velho"));
}

TEST_F(DistrictGrid, AListGridFromATableOfColumnsShowsReadOnlyWholeRows) {
    FormBuilder form(window, nullptr);
    DBGrid* list = add(form.listGrid(
        "DBGrid9", &source,
        {{"Cod", "Código", 60, Qt::AlignCenter, Qt::red}, {"Nome", "Nome do bairro", 200}},
        QSize(300, 120)));
    show();
    EXPECT_EQ(list->objectName(), QStringLiteral("DBGrid9"));
    EXPECT_TRUE(list->isReadOnly() && list->rowSelect());
    EXPECT_EQ(list->nameColumn(), 1);  // the widest one given
    EXPECT_EQ(list->minimumSize(), QSize(300, 120));
    QAbstractItemModel* m = list->model();
    EXPECT_EQ(m->columnCount(), 2);
    EXPECT_EQ(m->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Código"));
    EXPECT_EQ(m->index(0, 1).data().toString(), QStringLiteral("Aurora"));
    EXPECT_EQ(m->index(0, 0).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    EXPECT_EQ(list->columnWidth(0), 60);
}

// Whether every text of a column is shown whole in its width.
bool shownWhole(DBGrid* grid, int column) {
    const int margins =
        2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1) + 1;
    for (int row = 0; row < grid->model()->rowCount(); ++row) {
        const QString text = grid->model()->index(row, column).data().toString();
        if (grid->fontMetrics().horizontalAdvance(text) + margins > grid->columnWidth(column))
            return false;
    }
    return true;
}

int columnsWidth(DBGrid* grid) {
    return grid->columnWidth(0) + grid->columnWidth(1);
}

TEST_F(DistrictGrid, AListFitsItsColumnsToItsRowsAndItsNameColumnTakesTheRoomLeft) {
    exec("Insert Into Bairro (Nome) Values ('Jardim Residencial Parque das Palmeiras')");
    table.refresh();
    FormBuilder form(window, nullptr);
    // A name column too narrow for its rows before a code column given room.
    DBGrid* list =
        add(form.listGrid("DBGrid9", &source, {{"Nome", "Bairro", 100}, {"Cod", "Código", 60}}));
    window->resize(600, 300);
    show();
    EXPECT_TRUE(shownWhole(list, 0));
    EXPECT_EQ(list->columnWidth(1), 60);  // wider than its rows: as given
    EXPECT_EQ(columnsWidth(list), list->viewport()->width());

    // The room follows the grid's width; narrower than the names, the list
    // scrolls rather than cutting them.
    window->resize(900, 300);
    QApplication::processEvents();
    EXPECT_EQ(columnsWidth(list), list->viewport()->width());
    window->resize(200, 300);
    QApplication::processEvents();
    EXPECT_TRUE(shownWhole(list, 0));
    EXPECT_EQ(list->columnWidth(1), 60);

    // Rows read again are measured again.
    exec(
        "Update Bairro Set Nome = 'Jardim Residencial Parque das Palmeiras do Sul' "
        "Where Cod = 6");
    table.refresh();
    QApplication::processEvents();
    EXPECT_TRUE(shownWhole(list, 0));
}

TEST_F(ControlTest, CellsAreReadForTheLinesOnScreenOnly) {
    db.connection().execute(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 50000) "
        "INSERT INTO Bairro (Nome) SELECT 'Bairro ' || i FROM n"));
    // A list measures its columns over a few rows, not the whole list.
    for (const bool list : {false, true}) {
        SCOPED_TRACE(list ? "list" : "grid");
        Table table(&db.connection(), QStringLiteral("Bairro"));
        table.addCalculatedField(QStringLiteral("Calc"), FieldType::Integer);
        int reads = 0;
        table.onCalcFields = [&reads](Dataset& ds) {
            ++reads;
            ds.setCalcValue(QStringLiteral("Calc"), Value::integer(1));
        };
        table.open();
        DataSource source(&table);
        auto* grid = add(new DBGrid);
        grid->setDataSource(&source);
        if (list) grid->makeList();
        window->resize(400, 300);
        show();
        QApplication::processEvents();
        EXPECT_EQ(grid->gridModel()->rowCount(), 50000);
        EXPECT_GT(reads, 0);
        EXPECT_LT(reads, 500);

        reads = 0;
        table.last();
        QApplication::processEvents();
        EXPECT_EQ(grid->currentIndex().row(), 49999);
        EXPECT_LT(reads, 500);
        delete grid;
    }
}

}  // namespace
