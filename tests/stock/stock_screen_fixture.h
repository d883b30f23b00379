#pragma once

// A small shop for the stock screens' tests: suppliers, staff, products and
// the configuration record, the shared data module, the scripted dialogs and
// the registry with the stock screens.

#include <gtest/gtest.h>

#include <functional>

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include "child_screen.h"
#include "money.h"
#include "page_source.h"
#include "report.h"
#include "screen_registry.h"
#include "scripted_dialogs.h"
#include "stock_screens.h"
#include "tab.h"
#include "table.h"
#include "test_database.h"
#include "test_text.h"
#include "widget_find.h"

namespace morven::test {

class StockScreenTest : public ::testing::Test {
  protected:
    StockScreenTest() {
        exec(
            "Insert Into Cedente (Nome, Contato, Fone, Ativo, Fornecedor) "
            "Values ('Distribuidora Sul', 'Marta', '(11) 4000-1000', 1, 1)");
        exec("Insert Into Vendedor (Nome, NomePedido, Ativo) Values ('Paulo Lima', 'Paulo', 1)");
        exec("Insert Into Vendedor (Nome, NomePedido, Ativo) Values ('Rita Souza', 'Rita', 1)");
        exec("Update Config Set IndeceVrVenda = 400000, IndeceVrMinimo = 250000");
        exec(
            "Update Morven Set Nome = 'Ferragens Morven', Rodape = 'Desde 1990', "
            "Endereco = 'Rua A, 10', Bairro = 'Centro', Cidade = 'Campinas'");
        tab.TbMorven->refresh();
        addProduct(10, "Alicate Universal", 12, 2, 125000);
        addProduct(20, "Cabo Flexível", 100, 10, 35000);
        addProduct(30, "Cadeado 40mm", 4, 1, 259000);
        addProduct(40, "Torneira D'Água", 3, 5, 100000);
        registerStockScreens(registry, tab);
    }
    ~StockScreenTest() override {
        registry.closeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void exec(const char* sql) { db->execute(u8(sql)); }
    std::int64_t addProduct(int cod, const char* name, double stock, double minimum,
                            std::int64_t priceUnits) {
        return db->insert(QStringLiteral("Produtos"),
                          {{QStringLiteral("Cod"), Value::integer(cod)},
                           {QStringLiteral("Nome"), Value::text(u8(name))},
                           {QStringLiteral("Unid"), Value::text(QStringLiteral("UN"))},
                           {QStringLiteral("QtdEstoque"), Value::real(stock)},
                           {QStringLiteral("QtdEstoqMin"), Value::real(minimum)},
                           {QStringLiteral("VrVenda"), Value::money(Money::fromUnits(priceUnits))},
                           {QStringLiteral("EstoqMin"), Value::boolean(stock < minimum)},
                           {QStringLiteral("Ativo"), Value::boolean(true)}});
    }
    Value stored(const char* column, int cod) {
        return db->scalar(
            QStringLiteral("Select %1 From Produtos Where Cod = :Cod").arg(QLatin1String(column)),
            {{QStringLiteral("Cod"), Value::integer(cod)}});
    }
    Money storedMoney(const char* column, int cod) { return stored(column, cod).toMoney(); }
    qint64 count(const char* sql) { return db->scalar(u8(sql)).toInteger(); }

    // The text a grid of a screen shows in the column titled `column` of the
    // row whose "Nome" is `name`; a null text when there is no such row.
    static QString cell(QObject* screen, const char* grid, const char* name, const char* column) {
        QAbstractItemModel* m = child<QAbstractItemView>(screen, grid)->model();
        int nameColumn = -1, wanted = -1;
        for (int c = 0; c < m->columnCount(); ++c) {
            const QString title = m->headerData(c, Qt::Horizontal).toString();
            if (title == QLatin1String("Nome") || title == QLatin1String("Produto")) nameColumn = c;
            if (title == u8(column)) wanted = c;
        }
        EXPECT_TRUE(nameColumn >= 0 && wanted >= 0) << grid << " " << column;
        for (int r = 0; nameColumn >= 0 && wanted >= 0 && r < m->rowCount(); ++r)
            if (m->index(r, nameColumn).data().toString() == u8(name))
                return m->index(r, wanted).data().toString();
        return QString();
    }

    template <class T>
    T* open(const char* className) {
        auto* s = qobject_cast<T*>(registry.open(QString::fromLatin1(className)));
        EXPECT_TRUE(s && QTest::qWaitForWindowExposed(s)) << className;
        s->activateWindow();
        QApplication::setActiveWindow(s);
        return s;
    }
    static QToolButton* tool(QObject* s, const char* name) { return child<QToolButton>(s, name); }

    // Keeps in printed the texts of every page of the reports that reach the
    // preview.
    void capturePreview() {
        dialogs.onPreview = [this](PageSource& pages) {
            printed.clear();
            auto* report = dynamic_cast<Report*>(&pages);
            ASSERT_TRUE(report);
            for (int p = 0; p < report->pageCount(); ++p)
                for (const PageOp& op : report->pageOps(p))
                    if (op.kind == PageOp::Kind::Text) printed << op.text;
        };
    }
    QStringList printed;

    TestDatabase db;
    TTab tab{db.settings(), false};
    ScriptedDialogs dialogs;
    ScreenRegistry registry;
};

}  // namespace morven::test
