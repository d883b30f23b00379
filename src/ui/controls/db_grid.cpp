#include "db_grid.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleOptionViewItem>
#include <algorithm>
#include <exception>

#include "data_error.h"
#include "dates.h"
#include "dialogs.h"
#include "spreadsheet_export.h"

namespace morven {

namespace {

// The rows a list's columns are measured over: more than a screen shows,
// few enough to cost nothing on a list of any size.
constexpr int kSampleRows = 60;
// The widest a column grows to show its cells, in average characters.
constexpr int kWidestFitChars = 60;

}  // namespace

DBGrid::DBGrid(QWidget* parent) : QTableView(parent), model_(new GridModel(this)) {
    model_->setMessageParent(this);
    setModel(model_);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSortingEnabled(false);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    setReadOnly(false);
    connect(model_, &GridModel::currentRowChanged, this, &DBGrid::followDataset);
    connect(model_, &QAbstractItemModel::modelReset, this, [this] {
        applyWidths();
        updateSortIndicator();
    });
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &DBGrid::onTitleClicked);
    auto* exportAction = new QAction(QStringLiteral("Exportar para planilha…"), this);
    exportAction->setObjectName(QStringLiteral("exportarPlanilha"));
    connect(exportAction, &QAction::triggered, this, &DBGrid::exportToSpreadsheet);
    addAction(exportAction);
    setContextMenuPolicy(Qt::ActionsContextMenu);
}

void DBGrid::setDataSource(DataSource* source) {
    model_->setDataSource(source);
}

int DBGrid::addColumn(const QString& field, const QString& title, int width,
                      Qt::Alignment alignment) {
    GridColumn column;
    column.field = field;
    column.title = title;
    column.width = width;
    column.alignment = alignment;
    int index = model_->addColumn(column);
    followDataset(model_->currentRow());
    return index;
}

void DBGrid::addColumns(std::initializer_list<GridColumnSpec> columns) {
    for (const GridColumnSpec& c : columns) {
        const int index =
            addColumn(QString::fromUtf8(c.field), QString::fromUtf8(c.title), c.width, c.alignment);
        if (c.textColor.isValid()) setColumnTextColor(index, c.textColor);
    }
}

void DBGrid::makeList() {
    setReadOnly(true);
    setRowSelect(true);
    setFitColumns(true);
}

void DBGrid::setFitColumns(bool on) {
    fitColumns_ = on;
    applyWidths();
}

void DBGrid::setColumnTextColor(int column, const QColor& color) {
    model_->setColumnTextColor(column, color);
}

void DBGrid::setColumnBackground(int column, const QColor& color) {
    model_->setColumnBackground(column, color);
}

void DBGrid::clearColumns() {
    model_->clearColumns();
}

void DBGrid::setRowSelect(bool on) {
    setSelectionBehavior(on ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
    followDataset(model_->currentRow());
}

void DBGrid::setReadOnly(bool on) {
    model_->setReadOnly(on);
    setEditTriggers(on ? QAbstractItemView::NoEditTriggers
                       : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
}

void DBGrid::setAlternateRowColor(const QColor& color) {
    setAlternatingRowColors(color.isValid());
    if (color.isValid()) {
        QPalette p = palette();
        p.setColor(QPalette::AlternateBase, color);
        setPalette(p);
    }
}

void DBGrid::applyWidths() {
    const auto& columns = model_->columns();
    fitted_.assign(columns.size(), 0);
    nameColumn_ = -1;
    if (!fitColumns_) {
        for (size_t i = 0; i < columns.size(); ++i)
            if (columns[i].width > 0) setColumnWidth(static_cast<int>(i), columns[i].width);
        return;
    }
    const int sampleRows = std::min(model_->rowCount(), kSampleRows);
    const int widest = fontMetrics().averageCharWidth() * kWidestFitChars;
    for (size_t i = 0; i < columns.size(); ++i) {
        const int column = static_cast<int>(i);
        if (isColumnHidden(column)) continue;
        fitted_[i] = std::max(fittedWidth(column, sampleRows, widest), columns[i].width);
        setColumnWidth(column, fitted_[i]);
    }
    chooseNameColumn();
    giveRoomToNameColumn();
}

// The wider of the column's title and its cells over the first rows, as the
// cells are drawn, up to the widest a fitted column gets.
int DBGrid::fittedWidth(int column, int sampleRows, int widest) const {
    int width = horizontalHeader()->sectionSizeHint(column);
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const int gridLine = showGrid() ? 1 : 0;
    for (int row = 0; row < sampleRows && width < widest; ++row) {
        const QModelIndex index = model_->index(row, column);
        width = std::max(width,
                         itemDelegateForIndex(index)->sizeHint(option, index).width() + gridLine);
    }
    return std::min(width, widest);
}

void DBGrid::chooseNameColumn() {
    const auto& columns = model_->columns();
    const bool given = std::any_of(columns.begin(), columns.end(),
                                   [](const GridColumn& c) { return c.width > 0; });
    int best = 0;
    for (size_t i = 0; i < columns.size(); ++i) {
        if (isColumnHidden(static_cast<int>(i))) continue;
        const int width = given ? columns[i].width : fitted_[i];
        if (nameColumn_ < 0 || width > best) {
            nameColumn_ = static_cast<int>(i);
            best = width;
        }
    }
}

void DBGrid::giveRoomToNameColumn() {
    if (nameColumn_ < 0 || nameColumn_ >= model_->columnCount()) return;
    int others = 0;
    for (int column = 0; column < model_->columnCount(); ++column)
        if (column != nameColumn_ && !isColumnHidden(column)) others += columnWidth(column);
    const int room = viewport()->width() - others;
    const int width = std::max(fitted_[static_cast<size_t>(nameColumn_)], room);
    if (columnWidth(nameColumn_) != width) setColumnWidth(nameColumn_, width);
}

void DBGrid::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    giveRoomToNameColumn();
}

void DBGrid::followDataset(int row) {
    if (following_) return;
    following_ = true;
    if (row < 0 || model_->columnCount() == 0) {
        selectionModel()->clear();
    } else {
        int column = std::max(currentIndex().column(), 0);
        QModelIndex target = model_->index(row, column);
        if (currentIndex() != target) setCurrentIndex(target);
        scrollTo(target);
    }
    following_ = false;
}

void DBGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    if (following_ || !current.isValid() || current.row() == model_->currentRow()) return;
    Dataset* ds = model_->dataset();
    if (!ds) return;
    QString error;
    try {
        ds->setRecNo(current.row() + 1);
    } catch (const DataError& e) {
        error = e.fullText();
    } catch (const std::exception& e) {
        error = QString::fromUtf8(e.what());
    }
    if (!error.isEmpty()) Dialogs::instance().error(this, error);
    followDataset(model_->currentRow());
}

void DBGrid::onTitleClicked(int section) {
    QString field = model_->fieldAt(section);
    if (field.isEmpty()) return;
    emit titleClicked(field);
    Dataset* ds = model_->dataset();
    if (!titleSort_ || !ds || !ds->isActive()) {
        updateSortIndicator();
        return;
    }
    QString current = ds->sort().simplified();
    bool ascending = current.compare(field, Qt::CaseInsensitive) == 0 ||
                     current.compare(field + QStringLiteral(" ASC"), Qt::CaseInsensitive) == 0;
    QString error;
    try {
        ds->setSort(ascending ? field + QStringLiteral(" DESC") : field);
    } catch (const DataError& e) {
        error = e.fullText();
    }
    if (!error.isEmpty()) Dialogs::instance().error(this, error);
    updateSortIndicator();
}

void DBGrid::updateSortIndicator() {
    QHeaderView* header = horizontalHeader();
    Dataset* ds = model_->dataset();
    QStringList first =
        ds ? ds->sort().section(QLatin1Char(','), 0, 0).simplified().split(' ') : QStringList();
    int column = first.isEmpty() ? -1 : model_->columnOfField(first.value(0));
    if (!titleSort_ || column < 0 || first.size() > 2) {
        header->setSortIndicatorShown(false);
        return;
    }
    bool descending = first.value(1).compare(QLatin1String("DESC"), Qt::CaseInsensitive) == 0;
    header->setSortIndicatorShown(true);
    header->setSortIndicator(column, descending ? Qt::DescendingOrder : Qt::AscendingOrder);
}

QList<int> DBGrid::columnsOnScreen() const {
    QList<int> columns;
    const QHeaderView* header = horizontalHeader();
    for (int visual = 0; visual < header->count(); ++visual) {
        int logical = header->logicalIndex(visual);
        if (!isColumnHidden(logical)) columns << logical;
    }
    return columns;
}

QString DBGrid::suggestedFileName() const {
    // The caption of the screen the grid is on: the nearest window or
    // titled widget (a screen hosted in the main window is not a window).
    const QWidget* screen = parentWidget();
    while (screen && !screen->isWindow() && screen->windowTitle().isEmpty())
        screen = screen->parentWidget();
    return spreadsheetFileName(screen ? screen->windowTitle() : QString(), Dates::today());
}

void DBGrid::exportToSpreadsheet() {
    Dialogs& dialogs = Dialogs::instance();
    QString path = dialogs.saveFile(this, QStringLiteral("Exportar para planilha"),
                                    QDir::home().filePath(suggestedFileName()),
                                    QStringLiteral("Planilha (CSV)|*.csv|Todos os arquivos|*"));
    if (path.isEmpty()) return;
    if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".csv");
    QString text;
    try {
        text = spreadsheetText(*model_, columnsOnScreen());
    } catch (const DataError& e) {
        dialogs.error(this, e.fullText());
        return;
    } catch (const std::exception& e) {
        dialogs.error(this, QString::fromUtf8(e.what()));
        return;
    }
    if (!writeSpreadsheet(path, text))
        dialogs.error(this, QStringLiteral("Não foi possível gravar o arquivo \"%1\".")
                                .arg(QDir::toNativeSeparators(path)));
}

void DBGrid::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Delete && state() != QAbstractItemView::EditingState) {
        if (event->modifiers() & Qt::ControlModifier)
            emit ctrlDeletePressed();
        else
            emit deletePressed();
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void DBGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    QTableView::mouseDoubleClickEvent(event);
    QModelIndex index = indexAt(event->position().toPoint());
    if (index.isValid()) emit rowDoubleClicked(index.row());
}

}  // namespace morven
