// The shop's PIX account through the real boxes: each kind of key stored as
// it goes into the code, refusals that store nothing, the row read back and
// changed in place.

#include <QToolButton>

#include "cash_screen_fixture.h"
#include "db_edit.h"
#include "query.h"
#include "screen_names.h"
#include "test_text.h"
#include "tf_config_pix.h"

using namespace morven;
using namespace morven::test;

namespace {

class ConfigPixTest : public CashScreenTest {
  protected:
    ConfigPixTest() {
        db->execute(QStringLiteral("Insert Into FormaPagto (Nome, Ativo) Values ('PIX', 1)"));
        db->execute(QStringLiteral("Insert Into FormaPagto (Nome, Ativo) Values ('Cheque', 0)"));
    }

    TFConfigPix* open() {
        auto* screen = qobject_cast<TFConfigPix*>(registry.open(screen::TFConfigPix));
        EXPECT_TRUE(screen && QTest::qWaitForWindowExposed(screen));
        activate(screen);
        return screen;
    }
    void fill(QWidget* screen, const QString& key, const QString& name, const QString& city,
              const QString& method) {
        retype(child<DBEdit>(screen, "EditChave"), key);
        retype(child<DBEdit>(screen, "EditNome"), name);
        retype(child<DBEdit>(screen, "EditCidade"), city);
        if (!method.isEmpty()) pick(child<DBLookupComboBox>(screen, "DBLookupFormaPagto"), method);
    }
    // The rows of a statement, their fields joined by "|".
    QStringList rows(const char* sql, const QStringList& fields) {
        Query q(&db.connection(), {QString::fromUtf8(sql)});
        q.open();
        QStringList rows;
        for (q.first(); !q.eof(); q.next()) {
            QStringList cells;
            for (const QString& f : fields) cells << q.field(f).asString();
            rows << cells.join(QLatin1Char('|'));
        }
        return rows;
    }
    QStringList stored() {
        return rows("Select * From ConfigPix Order By Cod",
                    {QStringLiteral("Chave"), QStringLiteral("Nome"), QStringLiteral("Cidade"),
                     QStringLiteral("CdFormaPagto")});
    }
    QStringList logged() {
        return rows("Select * From Atividade Where Objeto = 'ConfigPix' Order By Cod",
                    {QStringLiteral("Acao"), QStringLiteral("Objeto"), QStringLiteral("Texto")});
    }
    qint64 pixMethod() {
        return db->scalar(QStringLiteral("Select Cod From FormaPagto Where Nome = 'PIX'"))
            .toInteger();
    }
};

TEST_F(ConfigPixTest, EachKindOfKeyIsStoredAsItGoesIntoTheCode) {
    const struct {
        const char* typed;
        const char* stored;
        const char* kind;
    } cases[] = {
        {"529.982.247-25", "52998224725", "CPF"},
        {"11.222.333/0001-81", "11222333000181", "CNPJ"},
        {"  Loja.Ana@Exemplo.COM.br ", "loja.ana@exemplo.com.br", "e-mail"},
        {"+55 (81) 98765-4321", "+5581987654321", "telefone"},
        {"123E4567-E89B-12D3-A456-426614174000", "123e4567-e89b-12d3-a456-426614174000",
         "chave aleatória"},
    };
    const QString method = QString::number(pixMethod());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        db->execute(QStringLiteral("Delete From ConfigPix"));
        db->execute(QStringLiteral("Delete From Atividade"));
        TFConfigPix* screen = open();
        fill(screen, QString::fromUtf8(c.typed), u8("  Loja da Ana  "), u8("São José"),
             QStringLiteral("PIX"));
        click(screen, "ButSalvar");
        EXPECT_TRUE(dialogs.asked().empty()) << dialogs.lastText().toStdString();
        EXPECT_EQ(stored(),
                  QStringList{QStringLiteral("%1|Loja da Ana|%2|%3")
                                  .arg(QString::fromUtf8(c.stored), u8("São José"), method)});
        // The kind of key and the method, never the key itself.
        EXPECT_EQ(logged(), QStringList{u8("PIX configurado|ConfigPix|Tipo da chave: %1; forma "
                                           "de pagamento: PIX")
                                            .arg(QString::fromUtf8(c.kind))});
        EXPECT_EQ(child<DBEdit>(screen, "EditChave")->text(), QString::fromUtf8(c.stored));
        EXPECT_FALSE(child<QToolButton>(screen, "ButSalvar")->isEnabled());
        screen->closeScreen();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(ConfigPixTest, ARefusedAccountSaysWhyKeepsTheFocusOnTheBoxAndStoresNothing) {
    const struct {
        const char* key;
        const char* name;
        const char* city;
        const char* method;
        const char* says;
        const char* box;
    } cases[] = {
        // First: a method once chosen stays chosen.
        {"52998224725", "Loja", "Recife", "", "Escolha a forma de pagamento", "DBLookupFormaPagto"},
        {"", "Loja", "Recife", "PIX", "Informe a chave PIX", "EditChave"},
        {"529.982.247-24", "Loja", "Recife", "PIX", "dígitos verificadores do CPF", "EditChave"},
        {"11.222.333/0001-80", "Loja", "Recife", "PIX", "dígitos verificadores do CNPJ",
         "EditChave"},
        {"ana@", "Loja", "Recife", "PIX", "não é um e-mail", "EditChave"},
        {"+55 81 8765", "Loja", "Recife", "PIX", "parece um telefone", "EditChave"},
        {"loja-da-ana", "Loja", "Recife", "PIX", "nenhum tipo aceito", "EditChave"},
        {"52998224725", "   ", "Recife", "PIX", "Informe o nome de quem recebe", "EditNome"},
        {"52998224725", "Loja", "", "PIX", "Informe a cidade", "EditCidade"},
    };
    TFConfigPix* screen = open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.says);
        dialogs.clear();
        fill(screen, QString::fromUtf8(c.key), QString::fromUtf8(c.name), QString::fromUtf8(c.city),
             QString::fromUtf8(c.method));
        click(screen, "ButSalvar");
        ASSERT_EQ(dialogs.asked().size(), 1u);
        EXPECT_EQ(dialogs.asked()[0].kind, QStringLiteral("message"));
        EXPECT_TRUE(dialogs.lastText().contains(QString::fromUtf8(c.says)))
            << dialogs.lastText().toStdString();
        EXPECT_EQ(QApplication::focusWidget(), screen->findChild<QWidget*>(c.box));
        EXPECT_EQ(stored(), QStringList());
        EXPECT_EQ(logged(), QStringList());
        // What was typed stays, for the user to mend.
        EXPECT_EQ(screen->TbConfigPix->state(), Dataset::State::Insert);
    }
}

// The method is read again when the account is saved: one removed at another
// workstation meanwhile is refused. So is a second account.
TEST_F(ConfigPixTest, WhatAnotherWorkstationChangedMeanwhileIsRefused) {
    TFConfigPix* screen = open();
    fill(screen, QStringLiteral("52998224725"), QStringLiteral("Loja"), QStringLiteral("Recife"),
         QStringLiteral("PIX"));
    auto other = db.openAnother();
    other->execute(QStringLiteral("Delete From FormaPagto Where Nome = 'PIX'"));
    click(screen, "ButSalvar");
    EXPECT_TRUE(dialogs.lastText().contains(u8("não existe mais")))
        << dialogs.lastText().toStdString();
    EXPECT_EQ(stored(), QStringList());

    other->execute(QStringLiteral("Insert Into FormaPagto (Nome, Ativo) Values ('PIX', 1)"));
    other->execute(QStringLiteral(
        "Insert Into ConfigPix (Chave, Nome, Cidade, CdFormaPagto) Values ('x', 'y', 'z', 1)"));
    pick(child<DBLookupComboBox>(screen, "DBLookupFormaPagto"), QStringLiteral("Dinheiro"));
    click(screen, "ButSalvar");
    EXPECT_TRUE(dialogs.lastText().contains(u8("já foi configurado em outra estação")))
        << dialogs.lastText().toStdString();
    EXPECT_EQ(stored(), QStringList{QStringLiteral("x|y|z|1")});
}

TEST_F(ConfigPixTest, TheStoredAccountIsShownOnReopeningAndChangedInPlace) {
    TFConfigPix* screen = open();
    // Only the active methods are offered.
    auto* methods = child<DBLookupComboBox>(screen, "DBLookupFormaPagto");
    EXPECT_LT(methods->findText(QStringLiteral("Cheque")), 0);
    fill(screen, QStringLiteral("ana@loja.com.br"), QStringLiteral("Loja da Ana"),
         QStringLiteral("Recife"), QStringLiteral("PIX"));
    click(screen, "ButSalvar");
    screen->closeScreen();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    screen = open();
    EXPECT_EQ(screen->TbConfigPix->state(), Dataset::State::Browse);
    EXPECT_EQ(child<DBEdit>(screen, "EditChave")->text(), QStringLiteral("ana@loja.com.br"));
    EXPECT_EQ(child<DBEdit>(screen, "EditNome")->text(), QStringLiteral("Loja da Ana"));
    EXPECT_EQ(child<DBEdit>(screen, "EditCidade")->text(), QStringLiteral("Recife"));
    EXPECT_EQ(child<DBLookupComboBox>(screen, "DBLookupFormaPagto")->currentText(),
              QStringLiteral("PIX"));
    EXPECT_FALSE(child<QToolButton>(screen, "ButSalvar")->isEnabled());

    retype(child<DBEdit>(screen, "EditCidade"), u8("Olinda"));
    EXPECT_TRUE(child<QToolButton>(screen, "ButSalvar")->isEnabled());
    click(screen, "ButSalvar");
    EXPECT_TRUE(dialogs.asked().empty()) << dialogs.lastText().toStdString();
    EXPECT_EQ(
        stored(),
        QStringList{QStringLiteral("ana@loja.com.br|Loja da Ana|Olinda|%1").arg(pixMethod())});
    EXPECT_EQ(logged().size(), 2);
}

}  // namespace
