// Hostile text typed into every box of every registered screen, through the
// real widgets: each value either gets a clear message and changes nothing,
// or is stored exactly as the box shows it; no engine text reaches the user
// and nothing else in the database changes.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QIntValidator>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpressionValidator>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <map>
#include <memory>

#include "area_screens.h"
#include "child_screen.h"
#include "connection.h"
#include "db_edit.h"
#include "demo_data.h"
#include "field_def.h"
#include "field_link.h"
#include "menu_harness.h"
#include "screen_registry.h"
#include "scripted_dialogs.h"
#include "settings.h"
#include "tab.h"
#include "test_database.h"
#include "test_text.h"
#include "typed_text.h"

using namespace morven;

namespace {

// ---- the hostile values ------------------------------------------------------

struct Hostile {
    const char* name;
    QString text;
    bool paste;  // pasted (what typing cannot give: control characters, long texts)
};

const std::vector<Hostile>& hostileValues() {
    static const std::vector<Hostile> values = [] {
        const QString longText = QStringLiteral("Ação 😀 ñ \\' ").repeated(1000).left(10000);
        return std::vector<Hostile>{
            {"single quote", QStringLiteral("D'Ávila"), true},
            {"double quote", QStringLiteral("Disse \"oi\""), false},
            {"percent and underscore", QStringLiteral("50% _off_"), false},
            {"backslash", QStringLiteral("C:\\temp\\novo\\"), false},
            {"drop table", QStringLiteral("'; DROP TABLE Clientes; --"), false},
            {"always true", QStringLiteral("1 OR 1=1"), false},
            {"10000 characters", longText, true},
            {"emoji and accents", QStringLiteral("Ação 😀 ñ"), true},
            {"10000 emoji", QStringLiteral("😀").repeated(5000), true},
            {"control characters", QStringLiteral("a\tb\001c\nd\033e"), true},
            {"exponent", QStringLiteral("1e30"), false},
            {"huge number", QStringLiteral("99999999999999999"), false},
            {"negative number", QStringLiteral("-99999999999"), false},
            {"two commas", QStringLiteral("12,34,56"), false},
            {"31 February", QStringLiteral("31/02/2024"), false},
            {"zero date", QStringLiteral("00/00/0000"), false},
            {"impossible date", QStringLiteral("99/99/9999"), false},
        };
    }();
    return values;
}

// Words of the engine and of SQL that must never reach a message box.
const char* const kEngineWords[] = {"sql",           "syntax",  "no such",      "constraint",
                                    "mismatch",      "near \"", "unrecognized", "datatype",
                                    "database disk", "UNIQUE"};

// ---- the database fingerprint -----------------------------------------------

using Rows = std::map<qint64, QStringList>;  // by rowid
using Dump = std::map<QString, Rows>;        // by table

Dump dumpDatabase(Connection& c) {
    Dump dump;
    for (const QString& table : c.tableNames()) {
        // What each save tells the other copies and the activity log, not
        // the shop's data.
        if (table == QLatin1String("Mudancas") || table == QLatin1String("Atividade")) continue;
        Rows& rows = dump[table];
        auto st = c.prepareNative(QStringLiteral("SELECT rowid, * FROM \"%1\"").arg(table));
        while (st->step()) {
            QStringList cells;
            for (int i = 1; i < st->columnCount(); ++i) {
                switch (st->cellKind(i)) {
                    case Statement::CellKind::Null:
                        cells << QStringLiteral("<null>");
                        break;
                    case Statement::CellKind::Integer:
                        cells << QString::number(st->cellInt(i));
                        break;
                    case Statement::CellKind::Real:
                        cells << QString::number(st->cellReal(i), 'g', 17);
                        break;
                    case Statement::CellKind::Text: {
                        auto t = st->cellText(i);
                        cells << QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size()));
                        break;
                    }
                }
            }
            rows[st->cellInt(0)] = cells;
        }
    }
    return dump;
}

// What may have written to the database: cheap to read after every value.
QString writeMarks(Connection& c) {
    auto changes = c.prepareNative(QStringLiteral("SELECT total_changes()"));
    changes->step();
    auto schema = c.prepareNative(QStringLiteral("PRAGMA schema_version"));
    schema->step();
    return QStringLiteral("%1/%2/%3")
        .arg(changes->cellInt(0))
        .arg(schema->cellInt(0))
        .arg(c.commitCount());
}

struct Change {
    QString table;
    qint64 rowid;
    QStringList before;  // empty for an added row
    QStringList after;   // empty for a removed row
};

std::vector<Change> changesBetween(const Dump& a, const Dump& b) {
    std::vector<Change> changes;
    for (const auto& [table, rowsB] : b) {
        auto found = a.find(table);
        const Rows none;
        const Rows& rowsA = found == a.end() ? none : found->second;
        for (const auto& [rowid, cells] : rowsB) {
            auto old = rowsA.find(rowid);
            if (old == rowsA.end())
                changes.push_back({table, rowid, {}, cells});
            else if (old->second != cells)
                changes.push_back({table, rowid, old->second, cells});
        }
        for (const auto& [rowid, cells] : rowsA)
            if (!rowsB.count(rowid)) changes.push_back({table, rowid, cells, {}});
    }
    for (const auto& [table, rows] : a)
        if (!b.count(table)) changes.push_back({table, -1, {QStringLiteral("tabela")}, {}});
    return changes;
}

// Everything a bill in installments needs, typed into the boxes other than
// the one under test, so that "Lançar" stores what that box holds.
void fillBill(QWidget* screen, QWidget* box) {
    for (const char* name :
         {"LookupFornecedor", "LookupConta1", "LookupConta2", "LookupFormaPgto"}) {
        auto* combo = screen->findChild<QComboBox*>(QString::fromLatin1(name));
        if (!combo || combo->currentIndex() >= 0) continue;
        combo->setFocus();
        QTest::keyClick(combo, Qt::Key_Home);
        if (combo->currentIndex() < 0) QTest::keyClick(combo, Qt::Key_Down);
    }
    const std::pair<const char*, const char*> typed[] = {{"EditDoc", "NF 1"},
                                                         {"RxCalcEdit1", "100,00"},
                                                         {"DateEdit1", "01122026"},
                                                         {"DateEdit2", "10122026"}};
    for (auto [name, text] : typed) {
        auto* edit = screen->findChild<QLineEdit*>(QString::fromLatin1(name));
        if (edit && edit != box) test::retype(edit, QString::fromLatin1(text));
    }
}

// Screens whose save button runs a business command over several rows, and
// the tables that command writes.
struct CommandSave {
    const char* screen;
    const char* button;  // besides the usual save buttons
    QStringList tables;
    void (*prepare)(QWidget* screen, QWidget* box) = nullptr;
};

const CommandSave* commandSaveOf(const QString& screen) {
    static const CommandSave saves[] = {
        // The receipt: the cash row and the order marked as paid.
        {"TFCaixaReceb", "ButSalvar", {QStringLiteral("Caixa"), QStringLiteral("Pedido")}},
        // An item of the order and the order's totals.
        {"TFPedido", "ButSalvar", {QStringLiteral("Pedido"), QStringLiteral("PedidoItens")}},
        // The installments of a bill.
        {"TFPagtoParcelas", "Button1", {QStringLiteral("Pagtos")}, fillBill},
    };
    for (const CommandSave& save : saves)
        if (screen == QLatin1String(save.screen)) return &save;
    return nullptr;
}

// ---- the dialogs --------------------------------------------------------------

// Answers Yes to every question and cancels every file dialog, recording all.
class AnsweringDialogs : public test::ScriptedDialogs {
  public:
    bool confirm(QWidget* w, const QString& text) override {
        answer(true);
        return ScriptedDialogs::confirm(w, text);
    }
    bool warning(QWidget* w, const QString& text) override {
        answer(true);
        return ScriptedDialogs::warning(w, text);
    }
    bool confirmOkCancel(QWidget* w, const QString& text) override {
        answer(true);
        return ScriptedDialogs::confirmOkCancel(w, text);
    }
    QString openFile(QWidget* w, const QString& caption, const QString& folder,
                     const QString& filter) override {
        answerFile({});
        return ScriptedDialogs::openFile(w, caption, folder, filter);
    }
    QString saveFile(QWidget* w, const QString& caption, const QString& path,
                     const QString& filter) override {
        answerFile({});
        return ScriptedDialogs::saveFile(w, caption, path, filter);
    }
    QString chooseFolder(QWidget* w, const QString& caption, const QString& folder) override {
        answerFile({});
        return ScriptedDialogs::chooseFolder(w, caption, folder);
    }
};

// ---- the shop every screen starts from -------------------------------------

// The demonstration shop, made once and copied into each screen's own folder.
class ShopTemplate {
  public:
    static ShopTemplate& instance() {
        static ShopTemplate shop;
        return shop;
    }
    // Copies the shop into dir.
    void copyTo(const QString& dir) const {
        for (const QString& name : {Settings::databaseFileName(), Settings::fileName()})
            QFile::copy(db_.dir() + QLatin1Char('/') + name, dir + QLatin1Char('/') + name);
    }

  private:
    ShopTemplate() {
        fillDemoShop(db_.connection(), 1);
        db_.connection().close();
    }
    test::TestDatabase db_;
};

// Every screen class the program registers.
QStringList registeredScreens() {
    test::TestDatabase db;
    TTab tab(db.settings(), false);
    ScreenRegistry registry;
    registerAreaScreens(registry, tab);
    return registry.classNames();
}

// ---- driving the boxes ---------------------------------------------------------

// The buttons that start work on a row, save it and drop it, by name or by
// hint, nearest the box first (a screen may hold one navigator per list).
const QStringList kStartButtons = {QStringLiteral("nbEdit"),  QStringLiteral("Alterar"),
                                   QStringLiteral("ButNovo"), QStringLiteral("ButNovoCred"),
                                   QStringLiteral("Novo"),    QStringLiteral("nbInsert")};
const QStringList kSaveButtons = {QStringLiteral("ButSalvar"), QStringLiteral("Salvar"),
                                  QStringLiteral("nbPost")};
const QStringList kCancelButtons = {QStringLiteral("ButCancelar"), QStringLiteral("Cancelar"),
                                    QStringLiteral("nbCancel")};

enum class Role { Start, Save, Cancel };

QAbstractButton* enabledButton(QWidget* box, QWidget* screen, Role role,
                               const QString& commandButton) {
    QStringList names = role == Role::Start  ? kStartButtons
                        : role == Role::Save ? kSaveButtons
                                             : kCancelButtons;
    if (role == Role::Save && !commandButton.isEmpty()) names.prepend(commandButton);
    for (QWidget* w = box; w; w = w == screen ? nullptr : w->parentWidget()) {
        for (const QString& name : names)
            for (auto* b : w->findChildren<QAbstractButton*>())
                if ((b->objectName() == name || b->toolTip() == name) && b->isEnabled() &&
                    b->isVisible())
                    return b;
    }
    return nullptr;
}

// Shows the tab page that holds the box.
void reveal(QWidget* box) {
    for (QWidget* w = box; w; w = w->parentWidget()) {
        auto* stack = qobject_cast<QStackedWidget*>(w->parentWidget());
        if (stack && qobject_cast<QTabWidget*>(stack->parentWidget()))
            qobject_cast<QTabWidget*>(stack->parentWidget())->setCurrentWidget(w);
    }
    QApplication::processEvents();
}

bool takesInput(QLineEdit* box) {
    return box->isVisible() && box->isEnabled() && !box->isReadOnly();
}

// A box whose text is stored as text (not read as a number or a date).
bool isTextBox(QLineEdit* box) {
    if (auto* d = qobject_cast<DBEdit*>(box)) {
        const FieldDef* def = d->link()->fieldDef();
        return def && (def->type == FieldType::Text || def->type == FieldType::Memo);
    }
    if (qobject_cast<CheckedLineEdit*>(box)) return false;
    if (qobject_cast<QAbstractSpinBox*>(box->parentWidget())) return false;
    // A plain box is a text box unless its validator takes only numbers.
    const QValidator* v = box->validator();
    return !qobject_cast<const QRegularExpressionValidator*>(v) &&
           !qobject_cast<const QIntValidator*>(v) && !qobject_cast<const QDoubleValidator*>(v);
}

// What a one-line text box keeps of a typed text: no control characters, up
// to its length, without half of an emoji that the length cut.
QString keptText(const QString& text, int maxLength) {
    QString kept = text;
    dropControlCharacters(kept, TextLines::One);
    kept.truncate(maxLength);
    dropControlCharacters(kept, TextLines::One);
    return kept;
}

void putText(QLineEdit* box, const Hostile& value) {
    // A list that typing opened is closed first, as a click elsewhere does
    // (the offscreen platform leaves its window active).
    if (QWidget* offered = QApplication::activePopupWidget()) offered->close();
    if (QApplication::activeWindow() != box->window()) QApplication::setActiveWindow(box->window());
    box->setFocus();
    // The text line of a drop-down that takes typing has the focus through its box.
    const QWidget* focused = box->focusProxy() ? box->focusProxy() : box;
    ASSERT_TRUE(focused->hasFocus()) << "the box does not take the focus";
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Delete);
    if (value.paste) {
        QApplication::clipboard()->setText(value.text);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    } else {
        test::typeText(box, value.text);
    }
}

QString describe(const Change& c) {
    return QStringLiteral("%1 #%2: [%3] -> [%4]")
        .arg(c.table)
        .arg(c.rowid)
        .arg(c.before.join(QLatin1Char('|')).left(300), c.after.join(QLatin1Char('|')).left(300));
}

// ---- the test ------------------------------------------------------------------

class HostileInputTest : public ::testing::TestWithParam<QString> {
  protected:
    HostileInputTest() {
        ShopTemplate::instance().copyTo(dir.path());
        settings = std::make_unique<Settings>(dir.path());
        tab = std::make_unique<TTab>(*settings, false);
        harness = std::make_unique<test::MenuHarness>(
            *tab, std::initializer_list<test::MenuHarness::Registration>{registerAreaScreens});
    }
    ~HostileInputTest() override {
        harness.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    ChildScreen* openScreen() {
        ChildScreen* s = harness->registry().open(GetParam());
        EXPECT_TRUE(s && QTest::qWaitForWindowExposed(s));
        s->activateWindow();
        QApplication::setActiveWindow(s);
        return s;
    }

    // Types one value into the box, moves on, saves, drops what is left,
    // and checks the messages and the database.
    void tryValue(ChildScreen* screen, QLineEdit* box, const Hostile& value, Dump& dump,
                  QString& marks) {
        SCOPED_TRACE(value.name);
        reveal(box);
        if (!takesInput(box))
            if (QAbstractButton* start = enabledButton(box, screen, Role::Start, {}))
                QTest::mouseClick(start, Qt::LeftButton);
        reveal(box);
        if (!takesInput(box)) return;
        const CommandSave* command = commandSaveOf(GetParam());
        if (command && command->prepare) command->prepare(screen, box);
        const std::size_t askedBefore = dialogs.asked().size();
        putText(box, value);
        if (HasFatalFailure()) return;
        const QString shown = box->text();
        if (box->hasFocus()) QTest::keyClick(box, Qt::Key_Return);
        if (QAbstractButton* save =
                enabledButton(box, screen, Role::Save,
                              command ? QString::fromLatin1(command->button) : QString()))
            QTest::mouseClick(save, Qt::LeftButton);
        if (QAbstractButton* cancel = enabledButton(box, screen, Role::Cancel, {}))
            QTest::mouseClick(cancel, Qt::LeftButton);
        // A refused text keeps the focus in its box: erased, as the user would.
        if (auto* checked = qobject_cast<CheckedLineEdit*>(QApplication::focusWidget());
            checked && !checked->inputError().isEmpty()) {
            QTest::keyClick(checked, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(checked, Qt::Key_Delete);
        }
        QApplication::processEvents();

        bool refused = false;
        for (std::size_t i = askedBefore; i < dialogs.asked().size(); ++i) {
            const QString& text = dialogs.asked()[i].text;
            if (dialogs.asked()[i].kind == QLatin1String("error")) refused = true;
            for (const char* word : kEngineWords)
                EXPECT_FALSE(text.contains(QLatin1String(word), Qt::CaseInsensitive))
                    << "engine text shown: " << text.toStdString();
        }

        const QString now = writeMarks(tab->connection());
        if (now == marks) return;
        marks = now;
        Dump after = dumpDatabase(tab->connection());
        const std::vector<Change> changes = changesBetween(dump, after);
        dump = std::move(after);
        if (changes.empty()) return;
        // A refused text changes nothing.
        EXPECT_FALSE(refused) << "stored after a refusal: "
                              << describe(changes.front()).toStdString();
        bool holdsShown = false;
        for (const Change& c : changes) {
            EXPECT_FALSE(c.after.isEmpty()) << "removed: " << describe(c).toStdString();
            if (command) {
                EXPECT_TRUE(command->tables.contains(c.table))
                    << "outside the command: " << describe(c).toStdString();
            } else {
                EXPECT_EQ(c.table, changes.front().table)
                    << "more than one table changed: " << describe(c).toStdString();
            }
            // Spaces around a text may be trimmed; nothing else.
            if (c.after.contains(shown) || c.after.contains(shown.trimmed())) holdsShown = true;
        }
        if (!command) {
            EXPECT_EQ(changes.size(), 1u)
                << "rows changed: " << describe(changes.back()).toStdString();
        }
        if (isTextBox(box)) {
            EXPECT_TRUE(holdsShown) << "stored other than shown: " << shown.left(80).toStdString()
                                    << " in " << describe(changes.front()).toStdString();
            const QString kept = keptText(value.text, box->maxLength());
            // Pasted text is cut to the box's length before its control
            // characters go: the box may keep fewer letters, never others.
            const bool asTyped = shown.compare(kept, Qt::CaseInsensitive) == 0 ||
                                 (kept != value.text && !shown.isEmpty() &&
                                  kept.startsWith(shown, Qt::CaseInsensitive));
            EXPECT_TRUE(asTyped) << "the box changed the typed text into "
                                 << shown.left(80).toStdString();
        }
    }

    QTemporaryDir dir;
    std::unique_ptr<Settings> settings;
    std::unique_ptr<TTab> tab;
    AnsweringDialogs dialogs;
    std::unique_ptr<test::MenuHarness> harness;
};

TEST_P(HostileInputTest, EveryBoxRefusesOrStoresHostileTextExactly) {
    ChildScreen* screen = openScreen();
    ASSERT_TRUE(screen);
    Dump dump = dumpDatabase(tab->connection());
    QString marks = writeMarks(tab->connection());
    for (QLineEdit* box : screen->findChildren<QLineEdit*>()) {
        SCOPED_TRACE(box->objectName().toStdString());
        for (const Hostile& value : hostileValues()) {
            QPointer<QLineEdit> alive = box;
            tryValue(screen, box, value, dump, marks);
            ASSERT_TRUE(alive) << "the box went away";
        }
    }
    EXPECT_TRUE(changesBetween(dump, dumpDatabase(tab->connection())).empty());
}

INSTANTIATE_TEST_SUITE_P(Screens, HostileInputTest, ::testing::ValuesIn(registeredScreens()),
                         [](const auto& info) { return info.param.toStdString(); });

}  // namespace
