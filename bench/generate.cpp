#include "generate.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <memory>
#include <random>

#include "catalog.h"
#include "connection.h"
#include "data_error.h"
#include "database.h"
#include "dates.h"
#include "demo_data.h"
#include "money.h"
#include "settings.h"
#include "transaction.h"
#include "value.h"

namespace morven::bench {

namespace {

// Changes whenever the generated rows change, so that an older database is
// not reused.
constexpr int kGeneratorVersion = 2;

QString markerPath(const QString& dir) {
    return QDir(dir).filePath(QStringLiteral("bench_rows.txt"));
}

QString markerText(const RowCounts& counts) {
    return QStringLiteral("Caixa %1\nProdutos %2\nCedente %3\nDemonstracao %5\nGerador %4\n")
        .arg(counts.cash)
        .arg(counts.products)
        .arg(counts.suppliers)
        .arg(kGeneratorVersion)
        .arg(counts.demoFactor);
}

QString readFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll());
}

// One prepared INSERT of every column of a table but its auto-number, bound by
// column name; columns left unset are written as null.
class RowWriter {
  public:
    RowWriter(Connection& connection, const QString& tableName) {
        const TableDef* table = Catalog::instance().table(tableName);
        if (!table) throw DataError(QStringLiteral("Tabela '%1' não existe.").arg(tableName));
        QStringList names;
        for (const ColumnDef& c : table->columns)
            if (c.type != FieldType::AutoInc) names << c.name;
        statement_ = connection.prepareInsert(table->name, names);
    }

    void set(const QString& column, const Value& value) { statement_->bind(column, value); }

    void write() {
        statement_->step();
        statement_->reset();
    }

  private:
    std::unique_ptr<Statement> statement_;
};

const QStringList kCashWords = {
    QStringLiteral("venda"),       QStringLiteral("balcão"),       QStringLiteral("cliente"),
    QStringLiteral("pagamento"),   QStringLiteral("fornecedor"),   QStringLiteral("recebimento"),
    QStringLiteral("cartão"),      QStringLiteral("crédito"),      QStringLiteral("débito"),
    QStringLiteral("aluguel"),     QStringLiteral("energia"),      QStringLiteral("água"),
    QStringLiteral("serviço"),     QStringLiteral("manutenção"),   QStringLiteral("comissão"),
    QStringLiteral("vendedor"),    QStringLiteral("parcela"),      QStringLiteral("troco"),
    QStringLiteral("depósito"),    QStringLiteral("retirada"),     QStringLiteral("transferência"),
    QStringLiteral("frete"),       QStringLiteral("mercadoria"),   QStringLiteral("devolução"),
    QStringLiteral("sangria"),     QStringLiteral("suprimento"),   QStringLiteral("imposto"),
    QStringLiteral("taxa"),        QStringLiteral("boleto"),       QStringLiteral("dinheiro"),
    QStringLiteral("cheque"),      QStringLiteral("nota"),         QStringLiteral("fiscal"),
    QStringLiteral("loja"),        QStringLiteral("limpeza"),      QStringLiteral("material"),
    QStringLiteral("escritório"),  QStringLiteral("telefone"),     QStringLiteral("internet"),
    QStringLiteral("salário"),     QStringLiteral("adiantamento"), QStringLiteral("conserto"),
    QStringLiteral("combustível"), QStringLiteral("entrega"),      QStringLiteral("pedido"),
    QStringLiteral("juros"),       QStringLiteral("desconto"),     QStringLiteral("consignação"),
    QStringLiteral("João"),        QStringLiteral("Conceição"),    QStringLiteral("Antônio"),
};
const QStringList kJoiners = {QStringLiteral("de"), QStringLiteral("do"), QStringLiteral("da"),
                              QStringLiteral("em"), QStringLiteral("e"),  QStringLiteral("ao")};
const QStringList kNotes = {
    QStringLiteral("conferido"), QStringLiteral("ver nota"), QStringLiteral("pago em dinheiro"),
    QStringLiteral("aguardando comprovante"), QStringLiteral("lançado pelo gerente")};

const QStringList kItems = {
    QStringLiteral("Parafuso"),       QStringLiteral("Porca"),
    QStringLiteral("Arruela"),        QStringLiteral("Prego"),
    QStringLiteral("Tinta acrílica"), QStringLiteral("Pincel"),
    QStringLiteral("Lixa"),           QStringLiteral("Fita isolante"),
    QStringLiteral("Cabo flexível"),  QStringLiteral("Lâmpada LED"),
    QStringLiteral("Tomada"),         QStringLiteral("Interruptor"),
    QStringLiteral("Disjuntor"),      QStringLiteral("Cano PVC"),
    QStringLiteral("Joelho PVC"),     QStringLiteral("Registro"),
    QStringLiteral("Torneira"),       QStringLiteral("Chuveiro"),
    QStringLiteral("Cimento"),        QStringLiteral("Argamassa"),
    QStringLiteral("Rejunte"),        QStringLiteral("Silicone"),
    QStringLiteral("Martelo"),        QStringLiteral("Chave de fenda"),
    QStringLiteral("Alicate"),        QStringLiteral("Serrote"),
    QStringLiteral("Trena"),          QStringLiteral("Broca"),
};
const QStringList kQualities = {
    QStringLiteral("sextavado"),   QStringLiteral("galvanizado"),  QStringLiteral("zincado"),
    QStringLiteral("branco"),      QStringLiteral("preto"),        QStringLiteral("reforçado"),
    QStringLiteral("econômico"),   QStringLiteral("profissional"), QStringLiteral("inox"),
    QStringLiteral("aço carbono"),
};
const QStringList kSizes = {
    QStringLiteral("3/8"),   QStringLiteral("1/2"),     QStringLiteral("10 mm"),
    QStringLiteral("6 mm"),  QStringLiteral("2,5 mm²"), QStringLiteral("18 L"),
    QStringLiteral("3,6 L"), QStringLiteral("9 W"),     QStringLiteral("25 kg"),
    QStringLiteral("20 A"),
};
const QStringList kUnits = {QStringLiteral("UN"), QStringLiteral("PC"), QStringLiteral("CX"),
                            QStringLiteral("KG"), QStringLiteral("M"),  QStringLiteral("L")};

const QStringList kTrades = {QStringLiteral("Distribuidora"), QStringLiteral("Comercial"),
                             QStringLiteral("Atacadão"),      QStringLiteral("Casa"),
                             QStringLiteral("Ferragens"),     QStringLiteral("Materiais")};
const QStringList kSurnames = {QStringLiteral("Silva"),     QStringLiteral("Souza"),
                               QStringLiteral("Oliveira"),  QStringLiteral("Pereira"),
                               QStringLiteral("Araújo"),    QStringLiteral("Gonçalves"),
                               QStringLiteral("Lima"),      QStringLiteral("Conceição"),
                               QStringLiteral("Magalhães"), QStringLiteral("Brandão")};
const QStringList kFirstNames = {QStringLiteral("Maria"),     QStringLiteral("José"),
                                 QStringLiteral("Antônio"),   QStringLiteral("Fátima"),
                                 QStringLiteral("Sebastião"), QStringLiteral("Cláudia")};
const QStringList kCompanyKinds = {QStringLiteral("Ltda"), QStringLiteral("ME"),
                                   QStringLiteral("S.A."), QStringLiteral("& Filhos")};

// Realistic values for the benchmark's tables, from a fixed seed so that every
// generated database holds the same rows.
class RowMaker {
  public:
    int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }
    bool chance(double p) { return std::bernoulli_distribution(p)(rng_); }
    const QString& pick(const QStringList& list) {
        return list.at(between(0, static_cast<int>(list.size()) - 1));
    }
    double real(double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(rng_);
    }

    // A moment of a working day within five years.
    Value moment() {
        static const QDate first(2019, 1, 2);
        QDate day = first.addDays(between(0, 5 * 365));
        QTime time = QTime(8, 0).addSecs(between(0, 11 * 3600 + 3599));
        return Value::dateTime(Dates::make(day, time));
    }

    // Cents up to 50.00 for most entries, up to 5,000.00 for a few.
    Money amount() {
        int cents = chance(0.8) ? between(100, 50'000) : between(50'000, 500'000);
        return Money::fromUnits(std::int64_t(cents) * (Money::kScale / 100));
    }

    // Words of the cash book, 15 to 45 characters; a joining word is always
    // followed by another word.
    QString history() {
        const int target = between(15, 45);
        QString text = pick(kCashWords);
        text[0] = text[0].toUpper();
        while (text.size() < target) {
            QString part = pick(kCashWords);
            if (chance(0.3)) part = pick(kJoiners) + QLatin1Char(' ') + part;
            if (text.size() + 1 + part.size() > 45) break;
            text += QLatin1Char(' ') + part;
        }
        while (text.size() < 15) text += QStringLiteral(" caixa");
        return text;
    }

    QString document() {
        if (chance(0.6)) return QStringLiteral("NF %1").arg(between(1, 999'999));
        if (chance(0.4))
            return QStringLiteral("REC %1").arg(between(1, 9999), 4, 10, QLatin1Char('0'));
        return {};
    }

    QString productName() {
        QString name = pick(kItems) + QLatin1Char(' ') + pick(kQualities) + QLatin1Char(' ') +
                       pick(kSizes) + QStringLiteral(" ref. %1").arg(between(100, 99'999));
        return name.left(50);
    }

    QString supplierName() {
        return pick(kTrades) + QLatin1Char(' ') + pick(kSurnames) + QLatin1Char(' ') +
               pick(kCompanyKinds);
    }

    QString phone() {
        return QStringLiteral("(%1) 9%2-%3")
            .arg(between(11, 99))
            .arg(between(1000, 9999))
            .arg(between(0, 9999), 4, 10, QLatin1Char('0'));
    }

  private:
    std::mt19937_64 rng_{20'210'219};
};

// The rows go in as a bulk load of the engine; the connection is as before
// afterwards, for the measurements.
class LargePageCache {
  public:
    explicit LargePageCache(Connection& connection) : connection_(connection) {
        connection_.setBulkLoading(true);
    }
    ~LargePageCache() { connection_.setBulkLoading(false); }
    LargePageCache(const LargePageCache&) = delete;
    LargePageCache& operator=(const LargePageCache&) = delete;

  private:
    Connection& connection_;
};

Value textOrNull(const QString& text) {
    return text.isEmpty() ? Value() : Value::text(text);
}

void writeSuppliers(Connection& connection, RowMaker& make, const RowCounts& counts,
                    std::vector<QString>& names) {
    RowWriter row(connection, QStringLiteral("Cedente"));
    for (std::size_t i = 0; i < counts.suppliers; ++i) {
        names.push_back(make.supplierName());
        row.set(QStringLiteral("Nome"), Value::text(names.back()));
        row.set(QStringLiteral("Ativo"), Value::boolean(make.chance(0.9)));
        row.set(QStringLiteral("Contato"), Value::text(make.pick(kFirstNames)));
        row.set(QStringLiteral("Fone"), Value::text(make.phone()));
        row.set(QStringLiteral("Fornecedor"), Value::boolean(make.chance(0.9)));
        row.write();
    }
}

void writeProduct(RowWriter& row, RowMaker& make, std::size_t index,
                  const std::vector<QString>& suppliers) {
    const bool weighed = make.chance(0.2);
    const double stock = weighed ? make.real(0, 500) : make.between(0, 500);
    const double minimum = make.between(0, 20);
    const Money cost = Money::fromUnits(std::int64_t(make.between(50, 80'000)) * 100);
    const int supplier = make.between(1, static_cast<int>(suppliers.size()));
    row.set(QStringLiteral("Cod"), Value::integer(10'000 + static_cast<std::int64_t>(index)));
    row.set(QStringLiteral("CdTipo"), Value::integer(make.between(1, 20)));
    row.set(QStringLiteral("Nome"), Value::text(make.productName()));
    row.set(QStringLiteral("Unid"),
            Value::text(weighed ? QStringLiteral("KG") : make.pick(kUnits)));
    row.set(QStringLiteral("QtdEstoque"), Value::real(stock));
    row.set(QStringLiteral("VrVenda"), Value::money(cost.times(make.real(1.3, 2.0))));
    row.set(QStringLiteral("VrMinimo"), Value::money(cost.times(1.15L)));
    row.set(QStringLiteral("VrTotal"), Value::money(cost.times(stock)));
    row.set(QStringLiteral("QtdUltCp"), Value::real(make.between(1, 200)));
    row.set(QStringLiteral("VrUltCp"), Value::money(cost));
    row.set(QStringLiteral("DataUltCp"), make.moment());
    row.set(QStringLiteral("CdFornecedor"), Value::integer(supplier));
    row.set(QStringLiteral("QtdEstoqMin"), Value::real(minimum));
    row.set(QStringLiteral("EstoqMin"), Value::boolean(stock < minimum));
    row.set(QStringLiteral("Ativo"), Value::boolean(make.chance(0.95)));
    row.set(QStringLiteral("CdFabricante"), Value::integer(make.between(1, 60)));
    row.set(QStringLiteral("AtuEstok"), Value::boolean(make.chance(0.7)));
    row.set(QStringLiteral("DataAtuEstok"), make.moment());
    row.set(QStringLiteral("Fornecedor"),
            Value::text(suppliers[static_cast<std::size_t>(supplier - 1)].left(20).trimmed()));
    row.write();
}

void writeProducts(Connection& connection, RowMaker& make, const RowCounts& counts,
                   const std::vector<QString>& suppliers) {
    RowWriter row(connection, QStringLiteral("Produtos"));
    for (std::size_t i = 0; i < counts.products; ++i) writeProduct(row, make, i, suppliers);
}

void writeCashEntry(RowWriter& row, RowMaker& make, Money& balance) {
    const bool credit = make.chance(0.6);
    const Money amount = make.amount();
    balance += credit ? amount : Money() - amount;
    row.set(QStringLiteral("Data"), make.moment());
    row.set(QStringLiteral("Doc"), textOrNull(make.document()));
    row.set(QStringLiteral("Historico"), Value::text(make.history()));
    row.set(QStringLiteral("Obs"), make.chance(0.1) ? Value::text(make.pick(kNotes)) : Value());
    row.set(QStringLiteral("Conta1"), Value::integer(make.between(1, 12)));
    row.set(QStringLiteral("Conta2"), Value::integer(make.between(1, 40)));
    row.set(QStringLiteral("Conta3"),
            make.chance(0.7) ? Value::integer(make.between(1, 120)) : Value());
    row.set(QStringLiteral("CdFormaPagto"), Value::integer(make.between(1, 8)));
    row.set(QStringLiteral("CdTipo"), Value::integer(credit ? 2 : 3));
    row.set(QStringLiteral("Credito"), Value::money(credit ? amount : Money()));
    row.set(QStringLiteral("Debito"), Value::money(credit ? Money() : amount));
    row.set(QStringLiteral("Saldo"), Value::money(balance));
    row.set(QStringLiteral("Ok"), Value::boolean(make.chance(0.7)));
    row.write();
}

void writeCashBook(Connection& connection, RowMaker& make, const RowCounts& counts) {
    RowWriter row(connection, QStringLiteral("Caixa"));
    Money balance;
    for (std::size_t i = 0; i < counts.cash; ++i) writeCashEntry(row, make, balance);
}

}  // namespace

FolderState inspectFolder(const QString& dir, const RowCounts& counts) {
    Settings settings(dir);
    const bool database = QFile::exists(settings.databasePath());
    const QString marker = readFile(markerPath(dir));
    if (!database) return FolderState::Empty;
    if (marker.isEmpty()) return FolderState::Foreign;
    return marker == markerText(counts) ? FolderState::Matching : FolderState::Different;
}

void removeGenerated(const QString& dir) {
    Settings settings(dir);
    Database::discard(settings);
    QFile::remove(settings.filePath());
    QFile::remove(markerPath(dir));
}

void generateRows(Connection& connection, const RowCounts& counts) {
    RowMaker make;
    std::vector<QString> suppliers;
    const LargePageCache cache(connection);
    Transaction tx(connection);
    fillDemoData(connection, counts.demoFactor);
    writeSuppliers(connection, make, counts, suppliers);
    writeProducts(connection, make, counts, suppliers);
    writeCashBook(connection, make, counts);
    tx.commit();
}

void writeMarker(const QString& dir, const RowCounts& counts) {
    QFile f(markerPath(dir));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw DataError(QStringLiteral("Não foi possível gravar %1.").arg(markerPath(dir)));
    f.write(markerText(counts).toUtf8());
}

}  // namespace morven::bench
