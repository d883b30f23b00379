// Stock: purchase conclusion, clearing of the stock check, removal of
// consignment items and consignments.

#include <QDate>

#include "consignment.h"
#include "consignment_commands.h"
#include "crash_case.h"
#include "crash_support.h"
#include "data_error.h"
#include "purchase_conclusion.h"
#include "stock_check_clearing.h"
#include "stock_rules.h"
#include "transaction.h"

namespace morven::crash {

namespace {

constexpr int kPurchases = 40;
constexpr int kConsignments = 20;
constexpr int kClearings = 30;

Params codParam(std::int64_t cod) {
    return {{QStringLiteral("Cod"), Value::integer(cod)}};
}

QString inList(const std::set<std::int64_t>& keys) {
    QStringList codes;
    for (std::int64_t k : keys) codes << QString::number(k);
    return codes.isEmpty() ? QStringLiteral("0") : codes.join(QLatin1Char(','));
}

std::optional<std::int64_t> nextKey(Connection& c, const QString& sql, std::int64_t after) {
    const Value next = c.scalar(sql, codParam(after));
    if (next.isNull()) return std::nullopt;
    return next.toInteger();
}

class PurchaseCase : public DatabaseCase {
  public:
    QString name() const override { return QStringLiteral("conclusao_compra"); }

  protected:
    // Open copies of the purchases that have items.
    void prepareRows(Connection& c) override {
        const auto sources =
            keysOf(c, QStringLiteral("Select Cod From Compras Where Cod In (Select CdCompra From "
                                     "ComprasItens)"));
        if (sources.empty()) throw DataError(QStringLiteral("A loja não tem compras."));
        auto source = sources.begin();
        for (int i = 0; i < kPurchases; ++i, ++source) {
            if (source == sources.end()) source = sources.begin();
            c.executeNative(QStringLiteral("INSERT INTO Compras (CdCedente, Data, Doc, Valor, "
                                           "Estok) SELECT CdCedente, Data, Doc, Valor, 0 FROM "
                                           "Compras WHERE Cod = :Cod"),
                            codParam(*source));
            const std::int64_t copy =
                c.scalar(QStringLiteral("Select max(Cod) From Compras")).toInteger();
            c.executeNative(
                QStringLiteral("INSERT INTO ComprasItens (CdCompra, CdItem, Qtd, VrUnit, VrVenda, "
                               "VrMin, VrTotal) SELECT :Copy, CdItem, Qtd, VrUnit, VrVenda, "
                               "VrMin, VrTotal FROM ComprasItens WHERE CdCompra = :Cod"),
                {{QStringLiteral("Copy"), Value::integer(copy)},
                 {QStringLiteral("Cod"), Value::integer(*source)}});
        }
    }
    bool step(Connection& c, int) override {
        auto purchase = nextKey(
            c, QStringLiteral("Select min(Cod) From Compras Where Cod > :Cod And Estok = False"),
            last_);
        if (!purchase) return false;
        last_ = *purchase;
        PurchaseConclusion(c, *purchase).execute();
        return true;
    }
    QStringList checkRows(Connection& before, Connection& after) override {
        const auto open =
            keysOf(before, QStringLiteral("Select Cod From Compras Where Estok = False"));
        std::set<std::int64_t> posted;
        for (std::int64_t k :
             keysOf(after, QStringLiteral("Select Cod From Compras Where Estok = True")))
            if (open.count(k)) posted.insert(k);
        const QString stock = QStringLiteral("Select Reg, QtdEstoque From Produtos");
        const auto start = numbersByKey(before, stock);
        const auto now = numbersByKey(after, stock);
        const auto added = numbersByKey(after, QStringLiteral("Select CdItem, sum(Qtd) From "
                                                              "ComprasItens Where CdCompra In (%1) "
                                                              "Group By CdItem")
                                                   .arg(inList(posted)));
        QStringList problems;
        for (const auto& [reg, quantity] : start) {
            const auto a = added.find(reg);
            const double expected = quantity + (a == added.end() ? 0.0 : a->second);
            if (!now.count(reg) || !sameQuantity(now.at(reg), expected))
                problems << QStringLiteral("estoque do produto %1: %2, esperado %3")
                                .arg(reg)
                                .arg(now.count(reg) ? now.at(reg) : 0.0)
                                .arg(expected);
        }
        return problems;
    }

  private:
    std::int64_t last_ = 0;
};

// Every other step marks all products checked (one statement); the steps
// between clear the check: the products are checked as before, all or none.
class StockCheckCase : public DatabaseCase {
  public:
    QString name() const override { return QStringLiteral("limpeza_conferencia"); }

  protected:
    bool step(Connection& c, int iteration) override {
        if (iteration >= kClearings) return false;
        if (iteration % 2 == 0) {
            Transaction t(c);
            c.execute(QStringLiteral("Update Produtos Set AtuEstok = True, DataAtuEstok = :Data"),
                      {{QStringLiteral("Data"), Value::dateTime(QDateTime::currentDateTime())}});
            t.commit();
        } else {
            StockCheckClearing(c).execute();
        }
        return true;
    }
    QStringList checkRows(Connection& before, Connection& after) override {
        const QString checked = QStringLiteral("Select Reg From Produtos Where AtuEstok = True");
        const auto now = keysOf(after, checked);
        const auto all = keysOf(after, QStringLiteral("Select Reg From Produtos"));
        if (now == keysOf(before, checked) || now == all) return {};
        if (!now.empty()) return {QStringLiteral("%1 produtos ainda conferidos").arg(now.size())};
        QStringList problems;
        auto st = after.prepare(
            QStringLiteral("Select Reg, QtdEstoque, QtdEstoqMin, EstoqMin, DataAtuEstok From "
                           "Produtos"));
        while (st->step()) {
            const bool flag = st->cellInt(3) != 0;
            if (flag != belowMinimumStock(st->cellReal(1), st->cellReal(2)) ||
                st->cellKind(4) != Statement::CellKind::Null)
                problems << QStringLiteral("produto %1 limpo pela metade").arg(st->cellInt(0));
        }
        return problems;
    }
};

// Each step removes one item of a consignment (its total follows), or the
// consignment itself once it has no items, as the consignment screen does.
class ConsignmentCase : public DatabaseCase {
  public:
    QString name() const override { return QStringLiteral("remocao_consignacao"); }

  protected:
    void prepareRows(Connection& c) override {
        const auto sources =
            keysOf(c, QStringLiteral("Select Cod From ConsigColab Where Cod In (Select CdConsig "
                                     "From ConsigItem)"));
        if (sources.empty()) throw DataError(QStringLiteral("A loja não tem consignações."));
        auto source = sources.begin();
        for (int i = 0; i < kConsignments; ++i, ++source) {
            if (source == sources.end()) source = sources.begin();
            c.executeNative(
                QStringLiteral("INSERT INTO ConsigColab (DataCad, DataAcerto, DataPagto, CdColab, "
                               "ValorTot, ValorAcerto, Concluido) SELECT DataCad, DataAcerto, "
                               "DataPagto, CdColab, ValorTot, ValorAcerto, 0 FROM ConsigColab "
                               "WHERE Cod = :Cod"),
                codParam(*source));
            const std::int64_t copy =
                c.scalar(QStringLiteral("Select max(Cod) From ConsigColab")).toInteger();
            c.executeNative(
                QStringLiteral("INSERT INTO ConsigItem (CdConsig, CdProduto, QtdConsig, QtdDevol, "
                               "ValorUnit, ValorTot) SELECT :Copy, CdProduto, QtdConsig, "
                               "QtdDevol, ValorUnit, ValorTot FROM ConsigItem WHERE CdConsig = "
                               ":Cod"),
                {{QStringLiteral("Copy"), Value::integer(copy)},
                 {QStringLiteral("Cod"), Value::integer(*source)}});
            storeConsignmentTotal(c, copy);
        }
    }
    bool step(Connection& c, int) override {
        const Value header = c.scalar(
            QStringLiteral("Select min(Cod) From ConsigColab Where CdColab <> 0 And DataCad Is "
                           "Not Null"));
        if (header.isNull()) return false;
        const std::int64_t cod = header.toInteger();
        const Value item = c.scalar(
            QStringLiteral("Select min(Cod) From ConsigItem Where CdConsig = :Cod"), codParam(cod));
        if (!item.isNull())
            return ConsignmentItemRemoval(c, cod, item.toInteger()).execute().done();
        return ConsignmentRemoval(c, cod).execute().done();
    }
    QStringList checkRows(Connection& before, Connection& after) override {
        QStringList problems;
        for (std::int64_t cod :
             keysOf(before, QStringLiteral("Select Cod From ConsigColab Where CdColab <> 0"))) {
            const bool blank =
                countOf(after,
                        QStringLiteral("Select count(*) From ConsigColab Where Cod = :Cod And "
                                       "CdColab = 0 And DataCad Is Null And ValorTot Is Null"),
                        codParam(cod)) == 1;
            const std::int64_t items = countOf(
                after, QStringLiteral("Select count(*) From ConsigItem Where CdConsig = :Cod"),
                codParam(cod));
            const Value total = after.scalar(
                QStringLiteral("Select ValorTot From ConsigColab Where Cod = :Cod"), codParam(cod));
            const Value sum = after.scalar(
                QStringLiteral("Select sum(ValorTot) From ConsigItem Where CdConsig = :Cod"),
                codParam(cod));
            if (blank ? items != 0 : total.toMoney() != sum.toMoney())
                problems << QStringLiteral("consignação %1: total ou itens pela metade").arg(cod);
        }
        const std::int64_t halfBlank = countOf(
            after,
            QStringLiteral("Select count(*) From ConsigItem Where (CdConsig = 0 And QtdConsig Is "
                           "Not Null) Or (CdConsig <> 0 And QtdConsig Is Null)"));
        if (halfBlank != 0)
            problems << QStringLiteral("%1 itens removidos pela metade").arg(halfBlank);
        return problems;
    }
};

}  // namespace

std::vector<std::unique_ptr<CrashCase>> stockCases() {
    std::vector<std::unique_ptr<CrashCase>> cases;
    cases.push_back(std::make_unique<PurchaseCase>());
    cases.push_back(std::make_unique<StockCheckCase>());
    cases.push_back(std::make_unique<ConsignmentCase>());
    return cases;
}

}  // namespace morven::crash
