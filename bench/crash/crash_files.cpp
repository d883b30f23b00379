// Whole files: creation of the demonstration shop, backup, repair, restore.

#include <QDateTime>
#include <QDir>
#include <QFile>

#include "backup_engine.h"
#include "crash_case.h"
#include "crash_support.h"
#include "data_error.h"
#include "database.h"
#include "demo_data.h"
#include "settings.h"
#include "transaction.h"

namespace morven::crash {

namespace {

constexpr int kCopies = 10;
constexpr int kMarkerRows = 5;

const QStringList kTables{QStringLiteral("Produtos"),    QStringLiteral("Pedido"),
                          QStringLiteral("PedidoItens"), QStringLiteral("Caixa"),
                          QStringLiteral("CaixaFech"),   QStringLiteral("Pagtos"),
                          QStringLiteral("Tarefas")};

// Rows of the main tables of a database file.
std::map<QString, std::int64_t> rowsOf(Connection& c) {
    std::map<QString, std::int64_t> rows;
    for (const QString& table : kTables)
        rows[table] = countOf(c, QStringLiteral("Select count(*) From %1").arg(table));
    return rows;
}

std::map<QString, std::int64_t> rowsOfShop(const QString& dir) {
    auto c = openShop(dir);
    return rowsOf(*c);
}

std::map<QString, std::int64_t> rowsOfFile(const QString& dir, const QString& file) {
    auto c = Database::openFile(Settings(dir), file);
    return rowsOf(*c);
}

QString databaseOf(const QString& dir) {
    return Settings(dir).databasePath();
}

class DemoCreationCase : public CrashCase {
  public:
    QString name() const override { return QStringLiteral("criacao_demo"); }
    bool databaseMayBeMissing() const override { return true; }

    // The folder keeps its settings (with the password) and loses its database.
    void prepare(const QString& dir) override {
        expected_ = rowsOfShop(dir);
        Database::discard(Settings(dir));
    }
    void child(const QString& dir) override {
        Settings settings(dir);
        ready();
        Database::create(settings, [](Connection& c) { fillDemoShop(c, 1); });
        done(1);
    }
    QStringList check(const QString&, const QString& runDir) override {
        QStringList problems;
        Settings settings(runDir);
        if (Database::exists(settings)) {
            if (rowsOfShop(runDir) != expected_)
                problems << QStringLiteral("o banco criado não tem a loja inteira");
            return problems;
        }
        // What a stopped creation left is cleared by the next one.
        Database::create(settings);
        if (!QDir(runDir).entryList({QStringLiteral("*.criando*")}, QDir::Files).isEmpty())
            problems << QStringLiteral("sobras da criação interrompida");
        return problems;
    }

  private:
    std::map<QString, std::int64_t> expected_;
};

class BackupCase : public CrashCase {
  public:
    QString name() const override { return QStringLiteral("backup"); }
    void child(const QString& dir) override {
        QDir(dir).mkpath(QStringLiteral("destino"));
        const BackupEngine engine{Settings(dir)};
        ready();
        for (int i = 0; i < kCopies; ++i) engine.backup(databaseOf(dir), target(dir));
        done(kCopies);
    }
    QStringList check(const QString& prepared, const QString& runDir) override {
        QStringList problems;
        const auto expected = rowsOfShop(prepared);
        if (rowsOfShop(runDir) != expected) problems << QStringLiteral("o banco mudou");
        if (QFile::exists(target(runDir))) {
            BackupEngine{Settings(runDir)}.check(target(runDir));
            if (rowsOfFile(runDir, target(runDir)) != expected)
                problems << QStringLiteral("o backup não tem o banco inteiro");
        }
        return problems;
    }

  private:
    static QString target(const QString& dir) {
        return QDir(dir).filePath(QStringLiteral("destino/Morven_2026-01-01.bkp"));
    }
};

class RepairCase : public CrashCase {
  public:
    QString name() const override { return QStringLiteral("reparo"); }
    void child(const QString& dir) override {
        const BackupEngine engine{Settings(dir)};
        ready();
        for (int i = 0; i < kCopies; ++i) engine.repair(databaseOf(dir));
        done(kCopies);
    }
    QStringList check(const QString& prepared, const QString& runDir) override {
        QStringList problems;
        const auto expected = rowsOfShop(prepared);
        if (rowsOfShop(runDir) != expected) problems << QStringLiteral("o banco mudou");
        // Once the program has opened and closed the database, it repairs again.
        BackupEngine{Settings(runDir)}.repair(databaseOf(runDir));
        if (rowsOfShop(runDir) != expected)
            problems << QStringLiteral("o reparo seguinte mudou o banco");
        return problems;
    }
};

// Restores two backups in turn: the shop as prepared (A) and the shop with
// some more tasks (B). The database is always one of them, whole.
class RestoreCase : public CrashCase {
  public:
    QString name() const override { return QStringLiteral("restauracao"); }
    void prepare(const QString& dir) override {
        QDir(dir).mkpath(QStringLiteral("bkp"));
        const BackupEngine engine{Settings(dir)};
        engine.backup(databaseOf(dir), backupA(dir));
        engine.backup(databaseOf(dir), backupB(dir));
        auto b = Database::openFile(Settings(dir), backupB(dir));
        Transaction t(*b);
        for (int i = 0; i < kMarkerRows; ++i)
            b->insert(QStringLiteral("Tarefas"),
                      {{QStringLiteral("Data"), Value::dateTime(QDateTime::currentDateTime())},
                       {QStringLiteral("Descricao"), Value::text(QStringLiteral("Marca B"))}});
        t.commit();
        b->close();
    }
    void child(const QString& dir) override {
        const BackupEngine engine{Settings(dir)};
        const QDateTime now = QDateTime::currentDateTime();
        ready();
        for (int i = 0; i < kCopies; ++i)
            engine.restore(i % 2 ? backupA(dir) : backupB(dir), databaseOf(dir), now.addSecs(i));
        done(kCopies);
    }
    QStringList check(const QString& prepared, const QString& runDir) override {
        QStringList problems;
        const auto a = rowsOfFile(prepared, backupA(prepared));
        const auto b = rowsOfFile(prepared, backupB(prepared));
        const auto now = rowsOfShop(runDir);
        if (now != a && now != b) problems << QStringLiteral("o banco não é nenhum dos backups");
        const BackupEngine engine{Settings(runDir)};
        for (const QString& safety :
             QDir(runDir).entryList({QStringLiteral("*_antes_da_restauracao_*")}, QDir::Files)) {
            const QString path = QDir(runDir).filePath(safety);
            engine.check(path);
            const auto kept = rowsOfFile(runDir, path);
            if (kept != a && kept != b)
                problems << QStringLiteral("cópia de segurança %1 incompleta").arg(safety);
        }
        // The next restore works.
        engine.restore(backupA(runDir), databaseOf(runDir),
                       QDateTime::currentDateTime().addDays(1));
        if (rowsOfShop(runDir) != a) problems << QStringLiteral("a restauração seguinte falhou");
        return problems;
    }

  private:
    static QString backupA(const QString& dir) {
        return QDir(dir).filePath(QStringLiteral("bkp/Morven_2026-01-01.bkp"));
    }
    static QString backupB(const QString& dir) {
        return QDir(dir).filePath(QStringLiteral("bkp/Morven_2026-01-02.bkp"));
    }
};

}  // namespace

std::vector<std::unique_ptr<CrashCase>> fileCases() {
    std::vector<std::unique_ptr<CrashCase>> cases;
    cases.push_back(std::make_unique<DemoCreationCase>());
    cases.push_back(std::make_unique<BackupCase>());
    cases.push_back(std::make_unique<RepairCase>());
    cases.push_back(std::make_unique<RestoreCase>());
    return cases;
}

}  // namespace morven::crash
