#include "tf_longin_inicio.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "accounts.h"
#include "data_error.h"
#include "dates.h"
#include "db_text.h"
#include "dialogs.h"
#include "password_box.h"
#include "password_hash.h"
#include "query.h"
#include "session.h"
#include "tab.h"

namespace morven {

namespace {

// Used for both the banner and the fixed window width, so the picture reaches from edge to edge.
constexpr int kWidth = 400;

// Makes a text bound to one field of source and owned by parent. A bold heading is also enlarged
// by a quarter, so a 10 point font becomes 12.5.
DBText* heading(QWidget* parent, const char* name, const char* field, DataSource* source,
                bool bold) {
    auto* t = new DBText(parent);
    t->setObjectName(QString::fromLatin1(name));
    t->setDataSource(source);
    t->setDataField(QString::fromLatin1(field));
    QFont f = t->font();
    f.setBold(bold);
    if (bold) f.setPointSizeF(f.pointSizeF() * 1.25);
    t->setFont(f);
    return t;
}

}  // namespace

TFLonginInicio::TFLonginInicio(TTab& tab, const PasswordHash& hasher, QWidget* parent)
    : EntryWindow(parent), tab_(tab), hasher_(hasher) {
    setObjectName(QStringLiteral("FLonginInicio"));
    setWindowTitle(QStringLiteral("Morven - Seja bem vindo!"));
    clock = [] { return Dates::now(); };

    QLabel* picture = makeBanner(kWidth);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(16, 10, 16, 14);
    body->setSpacing(2);
    addCompany(body);
    body->addSpacing(6);
    body->addWidget(Label4);
    body->addSpacing(8);
    body->addLayout(buildEntries());
    body->addSpacing(10);
    auto* ok = makeButton("BitBtn1", QStringLiteral("OK"),
                          style()->standardIcon(QStyle::SP_DialogOkButton), 96);
    QPushButton* quit = makeQuitButton(96);
    connect(ok, &QPushButton::clicked, this, &TFLonginInicio::BitBtn1Click);
    connect(quit, &QPushButton::clicked, this, &TFLonginInicio::BitBtn2Click);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(quit);
    body->addLayout(buttons);

    placeUnderBanner(picture, body, kWidth);

    // On creation: the accounts, the counter at 0.
    QryLogin = new Query(&tab.connection(),
                         {QStringLiteral("Select *"), QStringLiteral("From LoginAcesso")}, this);
    QryLogin->setObjectName(QStringLiteral("QryLogin"));
    QryLogin->open();
    // Made now, so that the first try of an unknown name costs what the
    // others do.
    hasher_.dummyHash();
    EditUsuario->setFocus();
}

void TFLonginInicio::addCompany(QVBoxLayout* body) {
    tab_.TbMorven->open();
    body->addWidget(heading(this, "DBText1", "Nome", tab_.dsMorven, true));
    body->addWidget(heading(this, "DBText2", "Endereco", tab_.dsMorven, false));
    body->addWidget(heading(this, "DBText3", "Bairro", tab_.dsMorven, false));
    auto* city = new QLabel(this);
    city->setObjectName(QStringLiteral("Label5"));
    city->setText(tab_.TbMorven->field(QStringLiteral("Cidade")).asString() +
                  QStringLiteral(" - ") +
                  tab_.TbMorven->field(QStringLiteral("Estado")).asString());
    body->addWidget(city);
    auto* line = new QFrame(this);
    line->setObjectName(QStringLiteral("Bevel1"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    body->addSpacing(6);
    body->addWidget(line);

    Label4 = new QLabel(QStringLiteral("Boas Vindas"), this);
    Label4->setObjectName(QStringLiteral("Label4"));
    QFont greeting = Label4->font();
    greeting.setBold(true);
    greeting.setPointSizeF(greeting.pointSizeF() * 1.4);
    Label4->setFont(greeting);
    Label4->setAlignment(Qt::AlignCenter);
}

QGridLayout* TFLonginInicio::buildEntries() {
    EditUsuario = new QLineEdit(this);
    EditUsuario->setObjectName(QStringLiteral("EditUsuario"));
    EditUsuario->setMaxLength(50);
    EditSenha = new PasswordBox(this);
    EditSenha->setObjectName(QStringLiteral("EditSenha"));
    auto* userLabel = new QLabel(QStringLiteral("Usuário"), this);
    userLabel->setObjectName(QStringLiteral("Label1"));
    userLabel->setBuddy(EditUsuario);
    auto* passwordLabel = new QLabel(QStringLiteral("Senha"), this);
    passwordLabel->setObjectName(QStringLiteral("Label2"));
    passwordLabel->setBuddy(EditSenha);
    auto* entries = new QGridLayout;
    entries->setHorizontalSpacing(10);
    entries->setVerticalSpacing(6);
    entries->addWidget(userLabel, 0, 0);
    entries->addWidget(EditUsuario, 0, 1);
    entries->addWidget(passwordLabel, 1, 0);
    entries->addWidget(EditSenha, 1, 1);
    return entries;
}

TFLonginInicio::~TFLonginInicio() = default;

// Tests the hours from the latest limit down, so the first match wins: 12:30 fails the 18 test and
// passes the 12 test, giving the afternoon greeting. Hours 0 to 5 fall through to the last line,
// and so does an invalid time, whose hour is -1.
QString TFLonginInicio::greetingFor(const QTime& time) {
    if (time.hour() >= 18) return QStringLiteral("BOA NOITE !");
    if (time.hour() >= 12) return QStringLiteral("BOA TARDE !");
    if (time.hour() >= 6) return QStringLiteral("BOM DIA !");
    return QStringLiteral("JÁ É MADRUGADA !");
}

void TFLonginInicio::FormActivate() {
    Label4->setText(greetingFor(clock().time()));
}

void TFLonginInicio::BitBtn1Click() {
    if (attempts_ >= kAllowedAttempts) {
        finishProgram();
        return;
    }
    ++attempts_;
    try {
        const Identification who =
            identifyAccount(*QryLogin, EditUsuario->text(), EditSenha->text(),
                            {hasher_, QStringLiteral("Entrada no programa"), this, clock});
        if (!who.accepted()) {
            Dialogs::instance().message(this, who.message());
            // The same place whatever was wrong.
            EditSenha->setFocus();
            EditSenha->selectAll();
            return;
        }
        Session::logIn(QryLogin->field(QStringLiteral("Usuario")).asString(),
                       QryLogin->field(QStringLiteral("Nome")).asString(),
                       rolesOfAccount(*QryLogin));
    } catch (const DataError& e) {
        Dialogs::instance().error(this, e.fullText());
        return;
    }
    EditSenha->clear();
    accept();
}

void TFLonginInicio::BitBtn2Click() {
    finishProgram();
}

void TFLonginInicio::finishProgram() {
    EditSenha->clear();
    leaveProgram();
}

// The greeting is refreshed on the way through; the event still goes on to the base class.
bool TFLonginInicio::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate) FormActivate();
    return ModalScreen::event(e);
}

// Closes the account list that the constructor opened.
void TFLonginInicio::FormClose() {
    QryLogin->close();
}

}  // namespace morven
