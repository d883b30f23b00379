/*
 * Drives the real sales screens by clicking their buttons and prints the time taken and the rows
 * listed. measureSalesQueries replaces the program's dialogs with silent ones, finds the day of
 * the last order, runs the listings for a year and a month on the shop itself, and then runs
 * "Lucros" on a copy. Widgets are found by object name, so renaming one in a screen breaks its
 * measurement here.
 */
#include "sales_queries_bench.h"

#include <QAbstractItemModel>
#include <QFile>
#include <QPushButton>
#include <QTabWidget>
#include <cstdio>
#include <functional>
#include <string>

#include "bench_support.h"
#include "data_error.h"
#include "db_date_edit.h"
#include "dialogs.h"
#include "query.h"
#include "server_copy.h"
#include "settings.h"
#include "tab.h"
#include "tf_itens_vendidos.h"
#include "tf_pedido_consulta.h"
#include "tf_resumo_vendas.h"

namespace morven::bench {

namespace {

// Messages of the measured screens go to the error output; questions are
// answered No.
class QuietDialogs : public Dialogs {
  public:
    void message(QWidget*, const QString& t) override { note(t); }
    void information(QWidget*, const QString& t) override { note(t); }
    void error(QWidget*, const QString& t) override { note(t); }
    bool confirm(QWidget*, const QString& t) override { return note(t); }
    bool warning(QWidget*, const QString& t) override { return note(t); }
    bool confirmOkCancel(QWidget*, const QString& t) override { return note(t); }
    // An empty name stands for a cancelled choice.
    QString openFile(QWidget*, const QString&, const QString&, const QString&) override {
        return {};
    }
    QString saveFile(QWidget*, const QString&, const QString&, const QString&) override {
        return {};
    }
    QString chooseFolder(QWidget*, const QString&, const QString&) override { return {}; }
    void preview(QWidget*, PageSource&) override {}
    void print(QWidget*, PageSource&) override {}

  private:
    // Returns false so that the question methods can pass it straight on as their No.
    static bool note(const QString& text) {
        std::fprintf(stderr, "%s\n", qPrintable(text));
        return false;
    }
};

// The name becomes the ending of the printed figures, as in "pedido_consulta_year".
struct Period {
    const char* name;
    QDate first, last;
};

template <class T>
T* child(QWidget* screen, const char* name) {
    // Null when the screen has no child of that type and name.
    return screen->findChild<T*>(QString::fromLatin1(name));
}

void setPeriod(QWidget* screen, const char* start, const char* end, const Period& p) {
    child<DBDateEdit>(screen, start)->setDate(p.first);
    child<DBDateEdit>(screen, end)->setDate(p.last);
}

int gridRows(QWidget* screen, const char* grid) {
    auto* view = child<QWidget>(screen, grid);
    // The model is looked for among the grid's own child objects; -1 means that the grid or its
    // model was not found.
    auto* model = view ? view->findChild<QAbstractItemModel*>() : nullptr;
    return model ? model->rowCount() : -1;
}

void measureClick(const std::string& name, QWidget* screen, const char* button, const char* grid) {
    auto* b = child<QPushButton>(screen, button);
    // click() runs the connected handlers before it returns, so the time covers the whole query.
    // bestOf works in seconds, hence the factor 1000.
    printMilliseconds(name + "_ms", bestOf({}, [&] { b->click(); }) * 1000);
    printCount(name + "_rows", static_cast<std::size_t>(gridRows(screen, grid)));
}

void measureQueries(TTab& tab, const Period& p) {
    const std::string suffix = std::string("_") + p.name;
    {
        // Each screen has its own block, so it is destroyed before the next one is created.
        TFPedidoConsulta s(tab);
        setPeriod(&s, "DateEdit1", "DateEdit2", p);
        measureClick("pedido_consulta" + suffix, &s, "Button1", "DBGrid1");
    }
    {
        TFItensVendidos s(tab);
        setPeriod(&s, "JvDateIni", "JvDateFim", p);
        // Figure name, button and grid of each listing. The row number is also the index of its
        // page in PageControl1, so the order matters.
        const char* listings[][3] = {{"itens_vendidos_pedidos", "JvImgBtn1", "JvDBGrid2"},
                                     {"itens_vendidos_clientes", "JvImgBtn2", "JvDBGrid4"},
                                     {"itens_vendidos_vendedor", "JvImgBtn3", "JvDBGrid5"},
                                     {"itens_vendidos_itens", "JvImgBtn4", "JvDBGrid1"}};
        auto* pages = child<QTabWidget>(&s, "PageControl1");
        for (int i = 0; i < 4; ++i) {
            // The page is changed before measureClick, outside the timed click.
            pages->setCurrentIndex(i);
            measureClick(listings[i][0] + suffix, &s, listings[i][1], listings[i][2]);
        }
    }
    {
        TFResumoVendas s(tab);
        setPeriod(&s, "DateEdit1", "DateEdit2", p);
        measureClick("resumo_vendas" + suffix, &s, "Button1", "DBGrid1");
    }
}

// "Lucros" over every item of the ten years, on a copy of the shop.
void measureProfits(const QString& dir, const QDate& lastDay) {
    // "Lucros" commits to the database, so it works on a copy and leaves the shop as it was.
    const ShopCopy copy(dir);
    Settings settings(copy.dir());
    TTab tab(settings, false);
    TFResumoVendas s(tab);
    // Ten years back from the last order: 15 August 2024 gives 15 August 2014. The name stays
    // empty because setPeriod reads only the dates.
    setPeriod(&s, "DateEdit1", "DateEdit2", {"", lastDay.addYears(-10), lastDay});
    // Lists the items of the period, untimed, before they are counted and before "Lucros" is
    // clicked.
    child<QPushButton>(&s, "Button1")->click();
    printCount("lucros_ten_years_items", static_cast<std::size_t>(s.TbPedidoItens->recordCount()));
    auto* lucros = child<QPushButton>(&s, "Button3");
    std::uint64_t commits = 0;
    const double best = bestOf({}, [&] {
        const std::uint64_t before = tab.connection().commitCount();
        lucros->click();
        // Each run overwrites the count, so the commits printed are those of the last click.
        commits = tab.connection().commitCount() - before;
    });
    printMilliseconds("lucros_ten_years_ms", best * 1000);
    printCount("lucros_ten_years_commits", static_cast<std::size_t>(commits));
}

}  // namespace

void measureSalesQueries(const QString& dir) {
    QuietDialogs dialogs;
    // The installed object is a local one: it has to be taken out again on every way out, or the
    // program would keep a pointer to a destroyed object. That is why both the catch block and the
    // normal end restore the previous one.
    Dialogs* previous = Dialogs::install(&dialogs);
    try {
        Settings settings(dir);
        // Declared outside the block because measureProfits needs it after this tab is closed.
        QDate lastDay;
        {
            TTab tab(settings, false);
            lastDay = tab.connection()
                          .scalar(QStringLiteral("Select Max(Data) From Pedido"))
                          .toDateTime()
                          .date();
            const int year = lastDay.year() - 1;
            measureQueries(tab, {"year", QDate(year, 1, 1), QDate(year, 12, 31)});
            // November of the same year, with its 30 days.
            measureQueries(tab, {"month", QDate(year, 11, 1), QDate(year, 11, 30)});
        }
        measureProfits(dir, lastDay);
    } catch (...) {
        Dialogs::install(previous);
        throw;
    }
    Dialogs::install(previous);
}

}  // namespace morven::bench
