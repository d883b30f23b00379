#include "status_panels.h"

#include <QDir>
#include <QLabel>
#include <QLocale>
#include <QStatusBar>
#include <QTimer>

#include "data_error.h"
#include "dates.h"
#include "server_settings.h"
#include "session.h"
#include "settings.h"
#include "tab.h"
#include "version.h"

namespace morven {

namespace {

// A long path is shortened in its middle beyond this width; its tooltip
// holds it whole.
constexpr int kPlaceWidth = 320;
// How often the date panel looks at the clock.
constexpr int kDayLookMs = 30 * 1000;

QString databaseValue(const Settings& settings, const char* key) {
    return settings.value(QStringLiteral("Database/") + QLatin1String(key)).toString().trimmed();
}

}  // namespace

StatusPanels::StatusPanels(QStatusBar* bar, TTab& tab, const ShellSettings& settings)
    : QObject(bar), bar_(bar), tab_(tab) {
    const int widths[] = {70, 150, 150, 50};
    const QString texts[] = {kVersionText, settings.makerName, settings.makerSite, QString()};
    for (int i = 0; i < 4; ++i)
        addPanel(QStringLiteral("Panel%1").arg(i).toLatin1().constData(), texts[i], widths[i]);
    greeting_ = addPanel("PanelSaudacao", QString());
    showGreeting();
    day_ = addPanel("PanelData", QString());
    showDay();
    auto* dayLook = new QTimer(this);
    dayLook->setInterval(kDayLookMs);
    connect(dayLook, &QTimer::timeout, this, [this] {
        if (Dates::today() != shownDay_) showDay();
    });
    dayLook->start();

    QLabel* place = addPanel("PanelDados", QString());
    const QString where = dataPlace();
    place->setText(place->fontMetrics().elidedText(where, Qt::ElideMiddle, kPlaceWidth));
    place->setToolTip(QStringLiteral("Onde estão os dados: %1").arg(where));
    if (!usesServer(tab_.settings())) return;
    connection_ = addPanel("PanelConexao", QString());
    showConnectionSecurity();
}

QLabel* StatusPanels::addPanel(const char* name, const QString& text, int width) {
    auto* panel = new QLabel(text, bar_);
    panel->setObjectName(QString::fromLatin1(name));
    panel->setAlignment(Qt::AlignCenter);
    panel->setFrameShape(QFrame::StyledPanel);
    if (width > 0)
        panel->setFixedWidth(width);
    else
        panel->setContentsMargins(6, 0, 6, 0);
    bar_->addPermanentWidget(panel);
    return panel;
}

QString StatusPanels::dataPlace() const {
    const Settings& settings = tab_.settings();
    if (!usesServer(settings)) return QDir::toNativeSeparators(settings.databasePath());
    const QString service = databaseValue(settings, "Service");
    if (!service.isEmpty()) return QStringLiteral("servidor (serviço %1)").arg(service);
    const QString host = databaseValue(settings, "Host");
    const QString port = databaseValue(settings, "Port");
    return QStringLiteral("servidor %1:%2/%3")
        .arg(host.isEmpty() ? QStringLiteral("localhost") : host,
             port.isEmpty() ? QStringLiteral("5432") : port, databaseValue(settings, "Name"));
}

void StatusPanels::showGreeting() {
    QString text;
    if (Session::loggedIn()) {
        const QString who =
            Session::name().trimmed().isEmpty() ? Session::account() : Session::name().trimmed();
        text = QStringLiteral("Olá, %1 — %2").arg(who, roleNames(Session::roles()));
    }
    greeting_->setText(text);
    greeting_->setVisible(!text.isEmpty());
}

void StatusPanels::showDay() {
    shownDay_ = Dates::today();
    const QLocale brazil(QLocale::Portuguese, QLocale::Brazil);
    day_->setText(brazil.toString(shownDay_, QStringLiteral("dd/MM/yyyy")));
    day_->setToolTip(brazil.toString(shownDay_, QLocale::LongFormat));
}

void StatusPanels::showConnectionSecurity() {
    if (!connection_) return;
    QString text = QStringLiteral("sem conexão com o servidor");
    try {
        if (tab_.isConnected())
            text = isEncrypted(tab_.connection()) ? QStringLiteral("conexão criptografada")
                                                  : QStringLiteral("conexão sem criptografia");
    } catch (const DataError&) {
        // A connection lost now: the panel says so until the next look.
    }
    connection_->setText(text);
    connection_->setToolTip(QStringLiteral("Conexão com o servidor do banco de dados (%1)")
                                .arg(serverDescription(tab_.settings())));
}

}  // namespace morven
