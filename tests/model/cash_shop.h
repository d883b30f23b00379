#pragma once

// A small shop for the cash-book tests: payment methods, a chart of accounts,
// a seller with his three accounts, customers, products, and helpers that
// write cash rows, cash periods, open orders as the counter leaves them and
// orders concluded by the conclusion command (items dated and written off,
// stock taken out).

#include <gtest/gtest.h>

#include <QDate>
#include <vector>

#include "command.h"
#include "connection.h"
#include "dates.h"
#include "money.h"
#include "order_conclusion.h"
#include "test_database.h"
#include "test_text.h"

namespace morven::test {

class CashShop {
  public:
    explicit CashShop(Connection& db) : db_(db) {
        for (const char* sql : {
                 "Delete From CaixaFech",
                 "Insert Into FormaPagto (Nome, Ativo) Values ('Dinheiro', 1)",
                 "Insert Into FormaPagto (Nome, Ativo) Values ('Cartão', 1)",
                 "Insert Into Conta1 (Nome, CdTipo, Ativo) Values ('Receitas', 2, 1)",
                 "Insert Into Conta1 (Nome, CdTipo, Ativo) Values ('Despesas', 3, 1)",
                 "Insert Into Conta1 (Nome, CdTipo, Ativo) Values ('Geral', 1, 1)",
                 "Insert Into Conta2 (Nome, CDConta1, CdTipo, Ativo) Values ('Vendas', 1, 2, 1)",
                 "Insert Into Conta2 (Nome, CDConta1, CdTipo, Ativo) Values ('Aluguel', 2, 3, 1)",
                 "Insert Into Conta2 (Nome, CDConta1, CdTipo, Ativo) Values ('Balcão', 1, 2, 1)",
                 "Insert Into Conta3 (Nome, CdConta2, CdTipo, Ativo) Values ('À Vista', 1, 2, 1)",
                 "Insert Into Vendedor (Nome, NomePedido, Conta1, Conta2, Conta3, Ativo) "
                 "Values ('Carlos Pereira', 'Carlos', 1, 1, 1, 1)",
                 "Insert Into Clientes (Nome, Ativo) Values ('José da Silva', 1)",
                 "Insert Into Produtos (Cod, Nome, QtdEstoque, QtdEstoqMin, VrVenda, VrTotal, "
                 "EstoqMin, Ativo) Values (10, 'Alicate Universal', 8, 2, 250000, 2000000, 0, 1)",
                 "Insert Into Produtos (Cod, Nome, QtdEstoque, QtdEstoqMin, VrVenda, VrTotal, "
                 "EstoqMin, Ativo) Values (20, 'Cabo Flexível', 95, 10, 20000, 1900000, 0, 1)",
             })
            db_.execute(u8(sql));
    }

    // A cash row; kind 2 credit, 3 debit, 1 deleted (blank).
    std::int64_t cash(const QDate& date, int kind, std::int64_t units, bool ok = false,
                      const Value& saldo = Value()) {
        const bool credit = kind == 2;
        return db_.insert(
            QStringLiteral("Caixa"),
            {{QStringLiteral("Data"),
              date.isValid() ? Value::dateTime(Dates::make(date)) : Value()},
             {QStringLiteral("Historico"), Value::text(QStringLiteral("Lançamento"))},
             {QStringLiteral("Conta1"), Value::integer(1)},
             {QStringLiteral("Conta2"), Value::integer(1)},
             {QStringLiteral("CdFormaPagto"), Value::integer(1)},
             {QStringLiteral("CdTipo"), Value::integer(kind)},
             {QStringLiteral("Credito"), credit ? Value::money(Money::fromUnits(units)) : Value()},
             {QStringLiteral("Debito"),
              kind == 3 ? Value::money(Money::fromUnits(units)) : Value()},
             {QStringLiteral("Saldo"), saldo},
             {QStringLiteral("Ok"), Value::boolean(ok)}});
    }

    std::int64_t period(const QDate& start, std::int64_t openingUnits) {
        return db_.insert(
            QStringLiteral("CaixaFech"),
            {{QStringLiteral("DataInicial"), Value::dateTime(Dates::make(start))},
             {QStringLiteral("SaldoInicial"), Value::money(Money::fromUnits(openingUnits))},
             {QStringLiteral("Ativo"), Value::boolean(true)}});
    }

    struct Item {
        std::int64_t product;  // Reg
        double qtd;
        std::int64_t unitUnits;
    };
    // An open order of customer 1 and seller 1, paid with method 1, as the
    // counter leaves it: its items with their prices, nothing written off.
    std::int64_t openOrder(const std::vector<Item>& items, std::int64_t customer = 1) {
        const std::int64_t order =
            db_.insert(QStringLiteral("Pedido"),
                       {{QStringLiteral("CdCliente"), Value::integer(customer)},
                        {QStringLiteral("CdVendedor"), Value::integer(1)},
                        {QStringLiteral("Data"), Value::dateTime(Dates::make(QDate(2024, 3, 5)))},
                        {QStringLiteral("CdFormaPagto"), Value::integer(1)},
                        {QStringLiteral("Concluido"), Value::boolean(false)},
                        {QStringLiteral("Pago"), Value::boolean(false)},
                        {QStringLiteral("Ativo"), Value::boolean(true)},
                        {QStringLiteral("BaixaEstoque"), Value::boolean(false)}});
        for (const Item& i : items) {
            const Money unit = Money::fromUnits(i.unitUnits);
            db_.insert(QStringLiteral("PedidoItens"),
                       {{QStringLiteral("CdPedido"), Value::integer(order)},
                        {QStringLiteral("CdCliente"), Value::integer(customer)},
                        {QStringLiteral("CdVendedor"), Value::integer(1)},
                        {QStringLiteral("CdItem"), Value::integer(i.product)},
                        {QStringLiteral("Qtd"), Value::real(i.qtd)},
                        {QStringLiteral("VrUnitario"), Value::money(unit)},
                        {QStringLiteral("VrTotal"), Value::money(unit.times(i.qtd))}});
        }
        return order;
    }

    // The open order concluded at 05/03/2024 10:30 by the conclusion command:
    // concluded and unpaid, its items written off the stock.
    std::int64_t concludedOrder(const std::vector<Item>& items, std::int64_t customer = 1) {
        const std::int64_t order = openOrder(items, customer);
        conclude(order);
        return order;
    }
    void conclude(std::int64_t order) {
        const CommandResult r =
            OrderConclusion(db_, order, Dates::make(QDate(2024, 3, 5), QTime(10, 30))).execute();
        EXPECT_TRUE(r.done()) << r.message.toStdString();
    }

    Value value(const QString& sql, std::int64_t key) {
        return db_.scalar(sql, {{QStringLiteral("k"), Value::integer(key)}});
    }
    std::int64_t units(const char* sql, std::int64_t key = 0) {
        return value(QString::fromUtf8(sql), key).rawInt();
    }
    std::int64_t count(const char* sql) { return db_.scalar(u8(sql)).toInteger(); }

  private:
    Connection& db_;
};

}  // namespace morven::test
