/*
 * Runs the login as a modal window: the constructor builds it around the company record and opens
 * the list of accounts, and OK compares what was typed with that list. BitBtn1Click first finds
 * the account and then checks its password, both on QryLogin, so the order of the two calls
 * matters. Success leaves through accept(), giving up leaves through finishProgram(), and both
 * pass through done(), which sets leaving_. Until that flag is set, closeEvent() refuses to close
 * the window.
 */
#include "tf_longin_inicio.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

#include "accounts.h"
#include "data_error.h"
#include "db_text.h"
#include "dialogs.h"
#include "password_box.h"
#include "query.h"
#include "screen_keys.h"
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

// Paints the banner in code, so no image file is needed. The gradient must cover the whole
// rectangle first, because a new QPixmap starts with undefined content. Both texts share one
// rectangle, one aligned left and the other right, with 18 pixels free at each side: a width of
// 400 leaves 364 for the two together.
QPixmap loginBanner(int width) {
    QPixmap picture(width, 64);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, width, 64);
    sky.setColorAt(0, QColor(0x1d, 0x3b, 0x5c));
    sky.setColorAt(1, QColor(0x3d, 0x6e, 0x99));
    p.fillRect(picture.rect(), sky);
    QFont title(QStringLiteral("DejaVu Sans"), 20, QFont::Bold);
    p.setFont(title);
    p.setPen(Qt::white);
    p.drawText(QRect(18, 0, width - 36, 64), Qt::AlignVCenter | Qt::AlignLeft,
               QStringLiteral("Morven"));
    QFont sub(QStringLiteral("DejaVu Sans"), 9);
    p.setFont(sub);
    p.setPen(QColor(0xd8, 0xe4, 0xf0));
    p.drawText(QRect(18, 0, width - 36, 64), Qt::AlignVCenter | Qt::AlignRight,
               QStringLiteral("Gestão Comercial"));
    return picture;
}

TFLonginInicio::TFLonginInicio(TTab& tab, const PasswordHash& hasher, QWidget* parent)
    : ModalScreen(parent), tab_(tab), hasher_(hasher) {
    setObjectName(QStringLiteral("FLonginInicio"));
    setWindowTitle(QStringLiteral("Morven - Seja bem vindo!"));
    // A fixed border without any border icons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    // Works together with the empty reject(): between them Esc cannot end a pending login.
    keys().setEscCloses(false);
    clock = [] { return QTime::currentTime(); };
    // The default ending asks the top-level window above this one to close, then stops the event
    // loop. Without a parent only the second step happens. The member is public, so the owner can
    // put another ending in its place.
    endProgram = [this] {
        if (QWidget* main = parentWidget() ? parentWidget()->window() : nullptr) main->close();
        QCoreApplication::quit();
    };

    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("Image1"));
    picture->setPixmap(loginBanner(kWidth));

    // The table has to be open before the city label below reads its fields. That label is plain
    // text filled once, unlike the three headings, which are bound to dsMorven.
    tab.TbMorven->open();
    auto* name = heading(this, "DBText1", "Nome", tab.dsMorven, true);
    auto* address = heading(this, "DBText2", "Endereco", tab.dsMorven, false);
    auto* district = heading(this, "DBText3", "Bairro", tab.dsMorven, false);
    auto* city = new QLabel(this);
    city->setObjectName(QStringLiteral("Label5"));
    city->setText(tab.TbMorven->field(QStringLiteral("Cidade")).asString() + QStringLiteral(" - ") +
                  tab.TbMorven->field(QStringLiteral("Estado")).asString());
    auto* line = new QFrame(this);
    line->setObjectName(QStringLiteral("Bevel1"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);

    Label4 = new QLabel(QStringLiteral("Boas Vindas"), this);
    Label4->setObjectName(QStringLiteral("Label4"));
    QFont greeting = Label4->font();
    greeting.setBold(true);
    greeting.setPointSizeF(greeting.pointSizeF() * 1.4);
    Label4->setFont(greeting);
    Label4->setAlignment(Qt::AlignCenter);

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

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("BitBtn1"));
    ok->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    auto* quit = new QPushButton(QStringLiteral("&Sair"), this);
    quit->setObjectName(QStringLiteral("BitBtn2"));
    quit->setIcon(QIcon(QStringLiteral(":/icons/sair.svg")));
    for (QPushButton* b : {ok, quit}) {
        b->setAutoDefault(true);  // Enter presses the focused button
        b->setMinimumWidth(96);
    }
    connect(ok, &QPushButton::clicked, this, &TFLonginInicio::BitBtn1Click);
    connect(quit, &QPushButton::clicked, this, &TFLonginInicio::BitBtn2Click);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(16, 10, 16, 14);
    body->setSpacing(2);
    for (QWidget* w : {static_cast<QWidget*>(name), static_cast<QWidget*>(address),
                       static_cast<QWidget*>(district), static_cast<QWidget*>(city)})
        body->addWidget(w);
    body->addSpacing(6);
    body->addWidget(line);
    body->addSpacing(6);
    body->addWidget(Label4);
    body->addSpacing(8);
    auto* entries = new QGridLayout;
    entries->setHorizontalSpacing(10);
    entries->setVerticalSpacing(6);
    entries->addWidget(userLabel, 0, 0);
    entries->addWidget(EditUsuario, 0, 1);
    entries->addWidget(passwordLabel, 1, 0);
    entries->addWidget(EditSenha, 1, 1);
    body->addLayout(entries);
    body->addSpacing(10);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(quit);
    body->addLayout(buttons);

    // The outer layout has no margins so that the banner touches the window's edges; the margins
    // around the entries belong to body.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(picture);
    layout->addLayout(body);
    // Taken after everything has been laid out, because the height comes from the finished
    // layout's size hint.
    setFixedSize(kWidth, sizeHint().height());

    // On creation: the accounts, the counter at 0.
    QryLogin = new Query(&tab.connection(),
                         {QStringLiteral("Select *"), QStringLiteral("From LoginAcesso")}, this);
    QryLogin->setObjectName(QStringLiteral("QryLogin"));
    QryLogin->open();
    EditUsuario->setFocus();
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

// Runs at every activation of the window, so a login left open past noon shows the new greeting
// when the user comes back to it. clock must hold a function, as it is called without a test.
void TFLonginInicio::FormActivate() {
    Label4->setText(greetingFor(clock()));
}

// The limit is tested before the press is counted. With three attempts allowed, presses one to
// three find attempts_ at 0, 1 and 2 and are examined; the fourth finds 3 and ends the program
// without looking at the boxes.
void TFLonginInicio::BitBtn1Click() {
    if (attempts_ >= kAllowedAttempts) {
        finishProgram();
        return;
    }
    // Counted before the accounts are consulted, so a press that ends in a database error uses up
    // an attempt too.
    ++attempts_;
    try {
        if (!locateActiveAccount(*QryLogin, EditUsuario->text())) {
            Dialogs::instance().message(this, QStringLiteral("Dados Incorretos!"));
            // Focus and selection let the next typing replace the wrong entry at once.
            EditUsuario->setFocus();
            EditUsuario->selectAll();
            return;
        }
        if (!checkAccountPassword(*QryLogin, EditSenha->text(), hasher_, this)) {
            Dialogs::instance().message(this, QStringLiteral("Dados Incorretos"));
            EditSenha->setFocus();
            EditSenha->selectAll();
            return;
        }
    } catch (const DataError& e) {
        // A database error leaves the window open with the typed text in place, so the user can
        // press OK again.
        Dialogs::instance().error(this, e.fullText());
        return;
    }
    // The typed password is wiped before the window finishes, here and in finishProgram().
    EditSenha->clear();
    accept();
}

void TFLonginInicio::BitBtn2Click() {
    finishProgram();
}

// done() must come before endProgram(): it sets leaving_, so a close event that reaches this
// window during the shutdown is no longer refused.
void TFLonginInicio::finishProgram() {
    EditSenha->clear();
    done(QDialog::Rejected);
    if (endProgram) endProgram();
}

// The greeting is refreshed on the way through; the event still goes on to the base class.
bool TFLonginInicio::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate) FormActivate();
    return ModalScreen::event(e);
}

void TFLonginInicio::closeEvent(QCloseEvent* e) {
    // Alt+F4 and the window system's close: the login is still pending.
    if (!leaving_) {
        e->ignore();
        return;
    }
    ModalScreen::closeEvent(e);
}

// accept() arrives here as well, so both outcomes release the window. The flag is set before the
// base call so that a close during it is let through.
void TFLonginInicio::done(int result) {
    leaving_ = true;
    ModalScreen::done(result);
}

// Centres the window on the free area of its screen, after the base class has handled the event. A
// 400 by 300 window on a free area of 1920 by 1040 at the origin goes to 760, 370.
void TFLonginInicio::showEvent(QShowEvent* e) {
    ModalScreen::showEvent(e);
    if (QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
}

// Since this does nothing, code that wants a rejected result must call done(QDialog::Rejected), as
// finishProgram() does.
void TFLonginInicio::reject() {
    // Esc has no meaning here.
}

// Closes the account list that the constructor opened.
void TFLonginInicio::FormClose() {
    QryLogin->close();
}

}  // namespace morven
