#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include "cash_screen_fixture.h"
#include "pix_code.h"
#include "tf_caixa_receb.h"
#include "tf_conferir_pix.h"
#include "tf_config_pix.h"
#include "tf_pix_qr.h"

using namespace morven;
using morven::test::child;
using morven::test::u8;

namespace {

PixPayload shopPayment() {
    return {QStringLiteral("12345678909"), Money::fromUnits(1'500'000), u8("Ferragens São João"),
            u8("Belém"), QStringLiteral("PEDIDO00001")};
}

// The order of 150,00 of José da Silva at the till, its method the PIX one.
class PixTillTest : public test::CashScreenTest {
  protected:
    PixTillTest() {
        pix = db->insert(QStringLiteral("FormaPagto"),
                         {{QStringLiteral("Nome"), Value::text(QStringLiteral("PIX"))},
                          {QStringLiteral("Ativo"), Value::boolean(true)}});
        order = shop.concludedOrder({{1, 6, 250'000}});
        setMethod(order, pix);
    }
    void setMethod(std::int64_t cod, std::int64_t method) {
        db->execute(QStringLiteral("Update Pedido Set CdFormaPagto = :m Where Cod = :c"),
                    {{QStringLiteral("m"), Value::integer(method)},
                     {QStringLiteral("c"), Value::integer(cod)}});
    }
    void configure(const QString& key = QStringLiteral("12345678909")) {
        db->insert(QStringLiteral("ConfigPix"),
                   {{QStringLiteral("Chave"), Value::text(key)},
                    {QStringLiteral("Nome"), Value::text(u8("Ferragens São João"))},
                    {QStringLiteral("Cidade"), Value::text(u8("Belém"))},
                    {QStringLiteral("CdFormaPagto"), Value::integer(pix)}});
    }
    // The till with its PIX dialog answered by clicking one of its buttons
    // (empty: Esc); what the dialog showed is kept.
    TFCaixaReceb* open(const char* button) {
        TFCaixaReceb* screen = show(new TFCaixaReceb(tab));
        screen->showPix = [this, button](TFPixQr& dialog) {
            ++shownPix;
            shownCode = child<QLineEdit>(&dialog, "EditCopiaCola")->text();
            shownAmount = child<QLabel>(&dialog, "LabelValor")->text();
            dialog.show();
            if (button)
                child<QPushButton>(&dialog, button)->click();
            else
                QTest::keyClick(&dialog, Qt::Key_Escape);
            return dialog.result() == QDialog::Accepted;
        };
        return screen;
    }
    QString historyOf(std::int64_t cod) {
        return db
            ->scalar(QStringLiteral("Select Historico From Caixa Where Doc = :d"),
                     {{QStringLiteral("d"),
                       Value::text(QStringLiteral("%1").arg(cod, 5, 10, QLatin1Char('0')))}})
            .toText();
    }

    std::int64_t pix = 0, order = 0;
    int shownPix = 0;
    QString shownCode, shownAmount;
};

TEST_F(PixTillTest, RecebidoAsksTheQuestionAndTheCashRowSaysPix) {
    configure();
    TFCaixaReceb* screen = open("ButRecebido");
    dialogs.answer(true);
    click(screen, "ButSalvar");
    EXPECT_EQ(shownPix, 1);
    PixPayload expected = shopPayment();
    expected.transactionId = pixOrderTransactionId(static_cast<int>(order));
    EXPECT_EQ(shownCode, pixCode(expected));
    EXPECT_EQ(shownAmount, QStringLiteral("R$ 150,00"));
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Deseja Confirmar o Recebimento?")});
    EXPECT_EQ(historyOf(order),
              u8("PIX PEDIDO %1 - José da Silva").arg(order, 5, 10, QLatin1Char('0')));
    EXPECT_EQ(shop.count("Select count(*) From Pedido Where Pago = True"), 1);

    // A long name is cut to the column; an order paid otherwise keeps the
    // customer's name alone and shows no code.
    const QString longName = u8("Maria Aparecida dos Santos Figueiredo Júnior");
    db->execute(QStringLiteral("Update Clientes Set Nome = :n"),
                {{QStringLiteral("n"), Value::text(longName)}});
    const std::int64_t second = shop.concludedOrder({{2, 5, 20'000}});
    setMethod(second, pix);
    const std::int64_t cash = shop.concludedOrder({{2, 1, 20'000}});
    click(screen, "ToolButton2");
    for (std::int64_t cod : {second, cash}) {
        ASSERT_TRUE(screen->TbPedido->locate(QStringLiteral("Cod"), Value::integer(cod)));
        dialogs.answer(true);
        click(screen, "ButSalvar");
    }
    EXPECT_EQ(shownPix, 2);
    EXPECT_EQ(historyOf(second),
              (u8("PIX PEDIDO %1 - ").arg(second, 5, 10, QLatin1Char('0')) + longName).left(50));
    EXPECT_EQ(historyOf(cash), longName);
}

TEST_F(PixTillTest, CancelarOrEscWritesNothingAndAsksNothing) {
    configure();
    for (const char* button : {"ButCancelar", static_cast<const char*>(nullptr)}) {
        SCOPED_TRACE(button ? button : "Esc");
        TFCaixaReceb* screen = open(button);
        click(screen, "ButSalvar");
        delete screen;
    }
    EXPECT_EQ(shownPix, 2);
    EXPECT_TRUE(dialogs.asked().empty());
    EXPECT_EQ(shop.count("Select count(*) From Caixa"), 0);
    EXPECT_EQ(shop.count("Select count(*) From Pedido Where Pago = True"), 0);
}

TEST_F(PixTillTest, PixWithoutItsSettingsOrWithAKeyNoCodeHoldsIsRefused) {
    struct Case {
        const char* what;
        std::function<void()> setUp;
        QString message;
    };
    const QString configureText = QStringLiteral("Configure o PIX em Ferramentas > PIX.");
    const std::vector<Case> cases{
        {"no settings, a method named PIX", [] {}, configureText},
        {"settings without a key",
         [this] {
             configure();
             db->execute(QStringLiteral("Update ConfigPix Set Chave = ''"));
         },
         configureText},
        {"a key the code cannot hold", [this] { configure(u8("chave-ção")); },
         u8("A chave PIX tem caracteres que não cabem num código PIX.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        db->execute(QStringLiteral("Delete From ConfigPix"));
        c.setUp();
        dialogs.clear();
        TFCaixaReceb* screen = open("ButRecebido");
        click(screen, "ButSalvar");
        EXPECT_EQ(dialogs.texts(), QStringList{c.message});
        delete screen;
    }
    EXPECT_EQ(shownPix, 0);
    EXPECT_EQ(shop.count("Select count(*) From Caixa"), 0);
}

TEST_F(PixTillTest, TheDialogCopiesItsCodeAndItsPictureReadsBackTheSame) {
    const PixPayload payment = shopPayment();
    TFPixQr dialog(payment);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("PIX"));
    auto* box = child<QLineEdit>(&dialog, "EditCopiaCola");
    EXPECT_TRUE(box->isReadOnly());
    EXPECT_EQ(box->text(), pixCode(payment));
    QApplication::clipboard()->clear();
    child<QPushButton>(&dialog, "ButCopiar")->click();
    EXPECT_EQ(QApplication::clipboard()->text(), pixCode(payment));
    const QImage shown = child<QLabel>(&dialog, "ImageQr")->grab().toImage();
    EXPECT_GE(shown.width(), 250);

    const QString reader = QStandardPaths::findExecutable(QStringLiteral("zbarimg"));
    if (reader.isEmpty()) GTEST_SKIP() << "zbarimg is not installed (Debian package zbar-tools)";
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("pix.png"));
    ASSERT_TRUE(shown.save(file));
    QProcess p;
    p.start(reader, {QStringLiteral("--raw"), QStringLiteral("-q"), file});
    ASSERT_TRUE(p.waitForFinished(30000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    QByteArray read = p.readAllStandardOutput();
    if (read.endsWith('\n')) read.chop(1);
    EXPECT_EQ(QString::fromUtf8(read), pixCode(payment));
}

TEST_F(PixTillTest, ConferirReadsAGoodCodeBackAndSaysWhatIsWrongWithABadOne) {
    TFConferirPix dialog;
    dialog.show();
    const QString good = pixCode(shopPayment());
    QString broken = good;
    broken[broken.size() - 1] =
        broken.back() == QLatin1Char('0') ? QLatin1Char('1') : QLatin1Char('0');
    struct Case {
        QString code;
        QStringList fields;  // key, amount, name, city, id
        QString verdict;
    };
    for (const Case& c : std::vector<Case>{
             {good,
              {QStringLiteral("12345678909"), QStringLiteral("R$ 150,00"),
               QStringLiteral("FERRAGENS SAO JOAO"), QStringLiteral("BELEM"),
               QStringLiteral("PEDIDO00001")},
              u8("Código PIX válido.")},
             {broken, {{}, {}, {}, {}, {}}, parsePixCode(broken).refusal},
         }) {
        SCOPED_TRACE(c.code.toStdString());
        child<QPlainTextEdit>(&dialog, "MemoCodigo")->setPlainText(QStringLiteral("  ") + c.code);
        child<QPushButton>(&dialog, "ButConferir")->click();
        QStringList shown;
        for (const char* name :
             {"EditChave", "EditValor", "EditNome", "EditCidade", "EditIdentificacao"})
            shown << child<QLineEdit>(&dialog, name)->text();
        EXPECT_EQ(shown, c.fields);
        EXPECT_EQ(child<QLabel>(&dialog, "LabelResultado")->text(), c.verdict);
    }
    EXPECT_FALSE(parsePixCode(broken).ok());
}

TEST_F(PixTillTest, TheSettingsScreenOpensTheReading) {
    TFConfigPix* screen = show(new TFConfigPix(tab));
    QString opened;
    QTimer::singleShot(0, [&opened] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) return;
        opened = modal->objectName();
        static_cast<QDialog*>(modal)->reject();
    });
    click(screen, "ButConferir");
    EXPECT_EQ(opened, QStringLiteral("FConferirPix"));
}

}  // namespace
