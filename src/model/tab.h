#pragma once

#include <QObject>
#include <memory>

#include "change_notices.h"
#include "connection.h"
#include "data_source.h"
#include "query.h"
#include "table.h"

namespace morven {

class Settings;

// The shared data module: the one connection, the tables that several
// screens share with their sort orders, filters, master/detail links,
// derived fields and rules, the free SQL command QrUpdate and the company
// record. It lives from the start of the program to its end.
class TTab : public QObject {
    Q_OBJECT

  public:
    // Connects to the database of the settings' data folder (creating it when
    // createWhenMissing) and opens the company record. Throws DataError.
    TTab(Settings& settings, bool createWhenMissing, QObject* parent = nullptr);
    ~TTab() override;

    Settings& settings() const { return settings_; }
    // The connection; throws DataError while disconnected (backup window).
    Connection& connection() const;
    bool isConnected() const { return connection_ && connection_->isOpen(); }

    // Disconnects, connects again and opens the company record.
    void DataModuleCreate();
    // Closes every table and query and the connection (backup window).
    void closeAll();
    // Reconnects and reopens only the company record.
    void reconnect() { DataModuleCreate(); }

    // The shared tables and their data links.
    Table* TbProdutos = nullptr;
    Table* TbProdutoTipo = nullptr;
    Table* TbProdutosFabric = nullptr;
    Table* TbContaTipo = nullptr;
    Table* TbConta1 = nullptr;
    Table* TbConta2 = nullptr;
    Table* TbConta3 = nullptr;
    Table* TbCedente = nullptr;
    Table* TbFormaPagto = nullptr;
    Table* TbCidade = nullptr;
    Table* TbEstado = nullptr;
    Table* TbBairro = nullptr;
    Table* TbClientes = nullptr;
    Table* TbContatosAtiv = nullptr;
    Table* TbVendedor = nullptr;
    Table* TbConfig = nullptr;
    Table* TbTarefas = nullptr;
    Table* TbMorven = nullptr;
    Query* QrUpdate = nullptr;

    DataSource* dsProdutos = nullptr;
    DataSource* dsProdutoTipo = nullptr;
    DataSource* dsProdutosFabric = nullptr;
    DataSource* dsContaTipo = nullptr;
    DataSource* dsConta1 = nullptr;
    DataSource* dsConta2 = nullptr;
    DataSource* dsConta3 = nullptr;
    DataSource* dsCedente = nullptr;
    DataSource* dsFormaPagto = nullptr;
    DataSource* dsCidade = nullptr;
    DataSource* dsEstado = nullptr;
    DataSource* dsBairro = nullptr;
    DataSource* dsClientes = nullptr;
    DataSource* dsContatosAtiv = nullptr;
    DataSource* dsVendedor = nullptr;
    DataSource* dsConfig = nullptr;
    DataSource* dsTarefas = nullptr;
    DataSource* dsMorven = nullptr;

    QList<Dataset*> sharedDatasets() const;

    // Rules of the shared tables.
    void TbProdutosBeforePost(Dataset& dataset);
    void TbCedenteBeforeInsert(Dataset& dataset);
    void TbCedenteAfterInsert(Dataset& dataset);
    void TbTarefasNewRecord(Dataset& dataset);

    // What this copy and the other copies of the program commit, table by
    // table: the screens read their lists again from it (and so do the
    // shared tables, before them).
    ChangeNotices& notices() { return notices_; }

  signals:
    // Before the connection closes (backup window, end of the program): other
    // users of the database file in this program let it go.
    void disconnecting();
    // Before a new creditor row starts: the creditor register focuses its name box.
    void creditorInsertStarting();
    // A shared table could not be read again after a change (the engine's
    // text); the main window shows it.
    void refreshFailed(const QString& text);

  private:
    Table* makeTable(const QString& name, const QString& sort, DataSource** source);
    void defineRules();
    void defineRefresh();

    Settings& settings_;
    bool createWhenMissing_;
    std::unique_ptr<Connection> connection_;
    ChangeNotices notices_;
};

}  // namespace morven
