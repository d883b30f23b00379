#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include "register_fixture.h"
#include "tf_estoque_tipo.h"
#include "tf_fabricante.h"

using namespace morven;
class StockRegistersTest : public morven::test::RegistersTest {};

namespace {

TEST_F(StockRegistersTest, ManufacturerDuplicates) {
    QPointer<TFFabricante> maker = show(new TFFabricante(tab));
    EXPECT_EQ(maker->form()->nameBox()->maxLength(), 25);
    addName(maker, QStringLiteral("Tramontina"));
    EXPECT_EQ(dialogs.lastText(), QStringLiteral("Fabricante já cadastrado!"));
    maker->close();
}

TEST_F(StockRegistersTest, EscWhileInsertingClosesAndDropsTheNewRow) {
    expectEscDropsNewRow(new TFFabricante(tab), tab.TbProdutosFabric);
    expectEscDropsNewRow(new TFEstoqueTipo(tab), tab.TbProdutoTipo);
}

}  // namespace
