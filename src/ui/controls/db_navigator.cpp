#include "db_navigator.h"

#include <QHBoxLayout>
#include <QToolButton>
#include <algorithm>
#include <exception>

#include "checked_line_edit.h"
#include "data_error.h"
#include "data_source.h"
#include "dialogs.h"
#include "icon_cache.h"

namespace morven {

namespace {

struct ButtonInfo {
    const char* name;
    const char* hint;
    const char* text;
    ActionIcon icon;
};

// In the order of DBNavigator::Button.
const ButtonInfo kButtons[] = {
    {"nbFirst", "Primeiro", "|<", ActionIcon::First},
    {"nbPrior", "Anterior", "<", ActionIcon::Prior},
    {"nbNext", "Próximo", ">", ActionIcon::Next},
    {"nbLast", "Último", ">|", ActionIcon::Last},
    {"nbInsert", "Novo", "+", ActionIcon::New},
    {"nbDelete", "Excluir", "-", ActionIcon::Delete},
    {"nbEdit", "Editar", "^", ActionIcon::Edit},
    {"nbPost", "Salvar", "v", ActionIcon::Save},
    {"nbCancel", "Cancelar", "x", ActionIcon::Cancel},
    {"nbRefresh", "Atualizar", "@", ActionIcon::Refresh},
};
constexpr int kButtonCount = 10;

int ordinal(DBNavigator::Button button) {
    for (int i = 0; i < kButtonCount; ++i)
        if (button == (1 << i)) return i;
    return -1;
}

}  // namespace

DBNavigator::DBNavigator(QWidget* parent) : QWidget(parent) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (int i = 0; i < kButtonCount; ++i) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(kButtons[i].name));
        b->setToolTip(QString::fromUtf8(kButtons[i].hint));
        b->setText(QString::fromLatin1(kButtons[i].text));
        setActionIcon(b, kButtons[i].icon);
        b->setAutoRaise(false);
        b->setFocusPolicy(Qt::NoFocus);
        auto which = static_cast<Button>(1 << i);
        connect(b, &QToolButton::clicked, this, [this, which] { run(which); });
        layout->addWidget(b);
        buttons_ << b;
    }
    setVisibleButtons(kAllButtons);
}

void DBNavigator::setDataSource(DataSource* source) {
    for (const auto& l : links_) disconnect(l);
    links_.clear();
    source_ = source;
    if (source) {
        links_ << connect(source, &DataSource::stateChanged, this, &DBNavigator::updateButtons);
        links_ << connect(source, &DataSource::rowsChanged, this, &DBNavigator::updateButtons);
        links_ << connect(source, &DataSource::dataChanged, this, [this](int field) {
            if (field < 0) updateButtons();
        });
        links_ << connect(source, &QObject::destroyed, this, &DBNavigator::updateButtons);
    }
    updateButtons();
}

void DBNavigator::setVisibleButtons(Buttons buttons) {
    visible_ = buttons;
    for (int i = 0; i < kButtonCount; ++i)
        buttons_[i]->setVisible(buttons.testFlag(Button(1 << i)));
    updateButtons();
}

void DBNavigator::setHints(const QStringList& hints) {
    QList<QToolButton*> shown;
    for (int i = 0; i < kButtonCount; ++i)
        if (visible_.testFlag(Button(1 << i))) shown << buttons_[i];
    qsizetype skip = std::max<qsizetype>(0, shown.size() - hints.size());
    for (qsizetype i = skip; i < shown.size(); ++i) shown[i]->setToolTip(hints[i - skip]);
}

void DBNavigator::setHint(Button button, const QString& hint) {
    int i = ordinal(button);
    if (i >= 0) buttons_[i]->setToolTip(hint);
}

QString DBNavigator::hint(Button button) const {
    int i = ordinal(button);
    return i >= 0 ? buttons_[i]->toolTip() : QString();
}

QToolButton* DBNavigator::button(Button button) const {
    int i = ordinal(button);
    return i >= 0 ? buttons_[i] : nullptr;
}

void DBNavigator::updateButtons() {
    Dataset* ds = source_ ? source_->dataset() : nullptr;
    bool active = ds && ds->isActive() && source_->isEnabled();
    bool browsing = active && ds->state() == Dataset::State::Browse;
    bool editing = active && ds->isEditing();
    bool canModify = active && !ds->isReadOnly();
    int rows = active ? ds->recordCount() : 0;
    int row = active ? ds->recNo() : 0;
    auto set = [this](Button b, bool on) { button(b)->setEnabled(on); };
    set(First, browsing && row > 1);
    set(Prior, browsing && row > 1);
    set(Next, browsing && row < rows);
    set(Last, browsing && row < rows);
    set(Insert, browsing && canModify);
    set(Delete, browsing && canModify && rows > 0);
    set(Edit, browsing && canModify && rows > 0);
    set(Post, editing && canModify);
    set(Cancel, editing && canModify);
    set(Refresh, browsing);
}

void DBNavigator::click(Button which) {
    QToolButton* b = button(which);
    if (b && b->isEnabled()) run(which);
}

void DBNavigator::run(Button which) {
    Dataset* ds = source_ ? source_->dataset() : nullptr;
    if (!ds) return;
    if (!checkFocusedInput()) return;
    bool proceed = true;
    emit beforeAction(which, proceed);
    if (!proceed) return;
    QString error;
    try {
        switch (which) {
            case First:
                ds->first();
                break;
            case Prior:
                ds->prior();
                break;
            case Next:
                ds->next();
                break;
            case Last:
                ds->last();
                break;
            case Insert:
                ds->insert();
                break;
            case Delete:
                if (!Dialogs::instance().confirm(this, QStringLiteral("Excluir o registro?")))
                    return;
                ds->remove();
                break;
            case Edit:
                ds->edit();
                break;
            case Post:
                ds->post();
                break;
            case Cancel:
                ds->cancel();
                break;
            case Refresh:
                ds->refresh();
                break;
        }
    } catch (const DataError& e) {
        error = e.fullText();
    } catch (const std::exception& e) {
        error = QString::fromUtf8(e.what());
    }
    updateButtons();
    if (!error.isEmpty()) {
        Dialogs::instance().error(this, error);
        return;
    }
    emit clicked(which);
}

}  // namespace morven
