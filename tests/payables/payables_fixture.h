#pragma once

// A fresh database with two creditors, a branch of the chart of accounts,
// payment methods and the shared data module, for the payables screens.

#include <gtest/gtest.h>

#include <QTest>
#include <QToolButton>

#include "dates.h"
#include "db_lookup_combo_box.h"
#include "installments.h"
#include "scripted_dialogs.h"
#include "tab.h"
#include "test_database.h"
#include "test_text.h"
#include "widget_find.h"

namespace morven::test {

class PayablesTest : public ::testing::Test {
  protected:
    PayablesTest() {
        eletro = add("Cedente", {{"Nome", Value::text(QStringLiteral("Eletro Sul"))}});
        papel = add("Cedente", {{"Nome", Value::text(QStringLiteral("Papelaria Dias"))}});
        despesas = add("Conta1", {{"Nome", Value::text(QStringLiteral("Despesas"))}});
        energia = add("Conta2", {{
                                     "Nome",
                                     Value::text(QStringLiteral("Energia")),
                                 },
                                 {"CDConta1", Value::integer(despesas)}});
        escritorio = add("Conta2", {{"Nome", Value::text(QStringLiteral("Escritorio"))},
                                    {"CDConta1", Value::integer(despesas)}});
        luz = add("Conta3", {{"Nome", Value::text(QStringLiteral("Luz da loja"))},
                             {"CdConta2", Value::integer(energia)}});
        boleto = add("FormaPagto", {{"Nome", Value::text(QStringLiteral("Boleto"))}});
    }

    std::int64_t add(const char* table, std::initializer_list<std::pair<const char*, Value>> v) {
        Params params;
        for (const auto& [name, value] : v) params.emplace_back(QString::fromLatin1(name), value);
        return db->insert(QString::fromLatin1(table), params);
    }

    // Writes a bill through the installments command.
    void addBill(const QString& doc, std::int64_t creditor, int count, const QDate& firstDue,
                 double value, DuePeriod period = DuePeriod::Month) {
        InstallmentBill b;
        b.count = count;
        b.period = period;
        b.doc = doc;
        b.creditor = Value::integer(creditor);
        b.account1 = Value::integer(despesas);
        b.account2 = Value::integer(energia);
        b.paymentMethod = Value::integer(boleto);
        b.registered = firstDue.addDays(-10);
        b.firstDue = firstDue;
        b.value = value;
        InstallmentEntry entry(db.connection(), b);
        ASSERT_TRUE(entry.execute().done());
    }

    template <class T>
    T* show(T* screen) {
        screen->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(screen));
        return screen;
    }

    qint64 count(const char* sql) { return db->scalar(QString::fromUtf8(sql)).toInteger(); }

    // Picks the first entry of a drop-down that starts with the prefix, with
    // the arrow keys as the user does (without the typed-search buffer).
    static void pick(QWidget* screen, const char* box, const char* prefix) {
        auto* combo = child<DBLookupComboBox>(screen, box);
        combo->setFocus();
        QTest::keyClick(combo, Qt::Key_Home);
        for (int i = 0;
             i < combo->count() && !combo->currentText().startsWith(QLatin1String(prefix)); ++i)
            QTest::keyClick(combo, Qt::Key_Down);
    }

    TestDatabase db;
    TTab tab{db.settings(), false};
    ScriptedDialogs dialogs;
    std::int64_t eletro = 0, papel = 0, despesas = 0, energia = 0, escritorio = 0, luz = 0,
                 boleto = 0;
};

}  // namespace morven::test
