/*
 * Supplies the order tests with a stored order and with open datasets to read it through. The
 * constructor inserts the master records and joins their names to the order and item datasets as
 * lookup fields; the add functions then write products, headers and items with SQL, and openOrder
 * opens the datasets and positions them on one order. Rows have to be written before openOrder.
 * The master records are referred to by the literal key 1, which relies on the fresh database each
 * test gets.
 */
#pragma once

// An order of the shop read through datasets shaped like the order screen's:
// the order with its customer and seller names, its items with the product's
// name, code, manufacturer and unit, and the company record.

#include <optional>

#include "query.h"
#include "report_test_support.h"
#include "table.h"

namespace morven::test {

class OrderPrintoutFixture : public ReportFixture {
  protected:
    OrderPrintoutFixture() {
        // The order and item inserts below use 1 as customer, seller, manufacturer and payment
        // key, so these must stay the first rows of their tables; a row inserted ahead of them
        // would change whom the orders belong to.
        db->execute(u8("Insert Into Clientes (Nome, Ativo) Values ('Maria Aparecida Souza', 1)"));
        db->execute(
            u8("Insert Into Vendedor (Nome, NomePedido, Conta1, Conta2) "
               "Values ('José Carlos Pereira', 'Zé Carlos', 1, 1)"));
        db->execute(u8("Insert Into ProdutosFabric (Nome) Values ('Tramontina')"));
        db->execute(u8("Insert Into FormaPagto (CdTipo, Nome, Ativo) Values (1, 'Dinheiro', 1)"));

        // A lookup field takes the key in the dataset's own row, finds it in the other table's key
        // column and shows a column from there: CdCliente 1 gives "Maria Aparecida Souza". The
        // seller's comes from NomePedido, so it reads "Zé Carlos" and not the full name.
        Pedido.addLookupField(QStringLiteral("Nome_Cliente"), QStringLiteral("CdCliente"),
                              &clientes, QStringLiteral("Cod"), QStringLiteral("Nome"), 50);
        Pedido.addLookupField(QStringLiteral("Nome_Vendedor"), QStringLiteral("CdVendedor"),
                              &vendedor, QStringLiteral("Cod"), QStringLiteral("NomePedido"), 12);
        // Three of the four go through CdItem to the same product row, by its key Reg and not by
        // its code Cod; the manufacturer is found through the item's own CdFatric.
        const struct {
            const char* name;
            const char* key;
            Dataset* list;
            const char* listKey;
            const char* result;
        } lookups[] = {{"Nome_Item", "CdItem", &produtos, "Reg", "Nome"},
                       {"Cod_Prod", "CdItem", &produtos, "Reg", "Cod"},
                       {"Fabri_cante", "CdFatric", &fabricantes, "Cod", "Nome"},
                       {"Uni_dade", "CdItem", &produtos, "Reg", "Unid"}};
        for (const auto& l : lookups)
            PedidoItens.addLookupField(QString::fromLatin1(l.name), QString::fromLatin1(l.key),
                                       l.list, QString::fromLatin1(l.listKey),
                                       QString::fromLatin1(l.result));
    }

    // A product; its key Reg.
    int addProduct(int code, const QString& name, const QString& unit) {
        db->execute(QStringLiteral("Insert Into Produtos (Cod, Nome, Unid, CdFabricante, Ativo) "
                                   "Values (:Cod, :Nome, :Unid, 1, 1)"),
                    {{QStringLiteral("Cod"), Value::integer(code)},
                     {QStringLiteral("Nome"), Value::text(name)},
                     {QStringLiteral("Unid"), Value::text(unit)}});
        // The highest Reg is the row just inserted, as keys grow with each insert. Callers need it
        // for addItem, which links by Reg and not by the code passed in.
        return static_cast<int>(
            db->scalar(QStringLiteral("Select Max(Reg) From Produtos")).toInteger());
    }

    // The order's header (products 245,00, freight 5,25); its number.
    int addHeader(std::optional<Money> discount) {
        // In ten-thousandths: with the usual discount of 250000 this is 2450000 + 52500 - 250000 =
        // 2252500, or 225,25. The products' value and the freight are repeated as literals in the
        // SQL and must be changed together with this sum.
        Money total = Money::fromUnits(2450000 + 52500) - discount.value_or(Money());
        // Without a discount the column is stored as null, not as zero, which is what lets the
        // tests see an empty discount.
        db->execute(
            u8("Insert Into Pedido (CdCliente, CdVendedor, Data, CdFormaPagto, DataVecto, "
               "VrProdutos, VrDesconto, VrFrete, VrTotal, LocalEntrega, Contato, Concluido) "
               "Values (1, 1, '2024-03-05 14:30:00', 1, '2024-03-20 00:00:00', 2450000, :Desc, "
               "52500, :Total, 'Balcão', 'Dona Maria', 0)"),
            {{QStringLiteral("Desc"), discount ? Value::money(*discount) : Value()},
             {QStringLiteral("Total"), Value::money(total)}});
        return static_cast<int>(
            db->scalar(QStringLiteral("Select Max(Cod) From Pedido")).toInteger());
    }

    void addItem(int order, int product, double qtd, const QString& unitPrice) {
        // The text must be a valid amount, as the result is dereferenced unchecked. The stored
        // total is price times quantity: 40,00 at 1.5 gives 60,00.
        Money price = *Money::parse(unitPrice);
        db->execute(
            QStringLiteral("Insert Into PedidoItens (CdPedido, CdCliente, CdVendedor, CdFatric, "
                           "CdItem, Qtd, VrUnitario, VrTotal) Values (:Pedido, 1, 1, 1, :Item, "
                           ":Qtd, :Preco, :Total)"),
            {{QStringLiteral("Pedido"), Value::integer(order)},
             {QStringLiteral("Item"), Value::integer(product)},
             {QStringLiteral("Qtd"), Value::real(qtd)},
             {QStringLiteral("Preco"), Value::money(price)},
             {QStringLiteral("Total"), Value::money(price.times(qtd))}});
    }

    // The order with two items: 1,5 kg of screws and two spanners.
    int addShopOrder(std::optional<Money> discount = Money::fromUnits(250000)) {
        int screws =
            addProduct(101, QStringLiteral("Parafuso sextavado 1/4"), QStringLiteral("kg"));
        int spanner = addProduct(202, u8("Chave combinada 13 mm cromo vanádio profissional"),
                                 QStringLiteral("PC"));
        // The header comes before the items because they carry its number. Their 60,00 and 185,00
        // add up to the 245,00 that addHeader writes as a fixed value, so other items would no
        // longer match the header.
        int order = addHeader(discount);
        addItem(order, screws, 1.5, QStringLiteral("40,00"));
        addItem(order, spanner, 2, QStringLiteral("92,50"));
        return order;
    }

    // Opens the datasets on the order, its items on the first.
    void openOrder(int order) {
        // The four tables behind the lookup fields are opened ahead of the order that takes names
        // from them.
        for (Dataset* d : std::initializer_list<Dataset*>{&clientes, &vendedor, &produtos,
                                                          &fabricantes, &Pedido})
            d->open();
        Pedido.locate(QStringLiteral("Cod"), Value::integer(order));
        // Lines count from zero, so this replaces the Where line, the third. It has to precede
        // open for the query to run with the wanted order.
        PedidoItens.setSqlLine(2, QStringLiteral("Where CdPedido = %1").arg(order));
        PedidoItens.open();
    }

    // The four lookup tables are declared before the two datasets that hold pointers to them;
    // members are destroyed in reverse, so the tables outlive their users.
    Table clientes{&db.connection(), QStringLiteral("Clientes")};
    Table vendedor{&db.connection(), QStringLiteral("Vendedor")};
    Table produtos{&db.connection(), QStringLiteral("Produtos")};
    Table fabricantes{&db.connection(), QStringLiteral("ProdutosFabric")};
    Table Pedido{&db.connection(), QStringLiteral("Pedido")};
    Query PedidoItens{&db.connection(),
                      {QStringLiteral("Select *"), QStringLiteral("From PedidoItens"),
                       QStringLiteral("Where CdPedido = 0")}};
};

}  // namespace morven::test
