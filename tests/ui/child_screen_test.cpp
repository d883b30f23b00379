// A screen being deleted: what its children signal on the way out (the data
// source of a table being destroyed) never reaches the slots of the screen, whose
// own part is already gone by then. Esc, and closing the main window, on a
// screen holding typed changes that are not stored ask before dropping them.

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QCompleter>
#include <QLineEdit>
#include <QPointer>
#include <QStringListModel>
#include <QVBoxLayout>
#include <functional>

#include "child_screen.h"
#include "data_source.h"
#include "db_check_box.h"
#include "db_date_edit.h"
#include "db_edit.h"
#include "db_grid.h"
#include "db_lookup_combo_box.h"
#include "form_builder.h"
#include "screen_registry.h"
#include "table.h"
#include "ui_test_util.h"
#include "widget_find.h"
#include "widget_input.h"

using namespace morven;
using namespace morven::test;

namespace {

class WatchingScreen : public ChildScreen {
  public:
    WatchingScreen(Connection* connection, int* lateCalls) : lateCalls_(lateCalls) {
        // Deleted in this order: the source tells of its table going away.
        auto* table = new Table(connection, QStringLiteral("Bairro"), this);
        auto* source = new DataSource(table, this);
        connect(table, &Dataset::stateChanged, this, &WatchingScreen::tableStateChanged);
        connect(source, &DataSource::stateChanged, this, &WatchingScreen::tableStateChanged);
        table->open();
    }
    ~WatchingScreen() override { alive_ = false; }

    void tableStateChanged() {
        if (!alive_) ++*lateCalls_;
    }

  private:
    bool alive_ = true;
    int* lateCalls_;
};

TEST(ChildScreenTest, ChildrenDeletedWithTheScreenDoNotCallItsSlots) {
    test::TestDatabase db;
    int lateCalls = 0;
    delete new WatchingScreen(&db.connection(), &lateCalls);
    EXPECT_EQ(lateCalls, 0);
}

// A customer form: its boxes, a list of districts, a check box, a date with
// its calendar, an editable grid and a search box with a completer. A new
// customer gets its defaults from the code, before and after the new row.
class CustomerScreen : public ChildScreen {
  public:
    explicit CustomerScreen(Connection* connection)
        : customers(new Table(connection, QStringLiteral("Clientes"), this)),
          districts(new Table(connection, QStringLiteral("Bairro"), this)) {
        customers->setSort(QStringLiteral("Cod"));
        customers->onNewRecord = [](Dataset& d) {
            d.field(QStringLiteral("Ativo")).setAsBoolean(true);
        };
        customers->afterInsert = [](Dataset& d) {
            d.field(QStringLiteral("DataCadastro")).setAsDateTime(QDateTime(QDate(2024, 5, 2), {}));
        };
        districts->setSort(QStringLiteral("Nome"));
        auto* source = new DataSource(customers, this);
        FormBuilder form(this, source);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(form.edit("Nome", "Nome"));
        layout->addWidget(form.lookup("Bairro", "CdBairro", new DataSource(districts, this)));
        layout->addWidget(form.checkBox("Ativo", "Ativo", "Ativo"));
        layout->addWidget(form.dateEdit("Cadastro", "DataCadastro"));
        auto* grid = new DBGrid(this);
        grid->setObjectName(QStringLiteral("Grid"));
        grid->setDataSource(source);
        grid->addColumn(QStringLiteral("Fone"));
        layout->addWidget(grid);
        auto* search = new QLineEdit(this);
        search->setObjectName(QStringLiteral("Busca"));
        search->setCompleter(
            new QCompleter(QStringList{QStringLiteral("Maria"), QStringLiteral("Marta")}, search));
        layout->addWidget(search);
        districts->open();
        customers->open();
    }

    Table* customers;
    Table* districts;
};

class TypedChangesTest : public ControlTest {
  protected:
    TypedChangesTest() {
        exec("Insert Into Bairro (Nome) Values ('Centro')");
        exec("Insert Into Bairro (Nome) Values ('Vila Nova')");
        exec("Insert Into Clientes (Nome, CdBairro, Ativo, Fone) Values ('Maria', 1, 0, '1111')");
    }
    ~TypedChangesTest() override {
        if (screen) {
            screen->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

    CustomerScreen* open() {
        screen = new CustomerScreen(&db.connection());
        screen->show();
        activate(screen);
        return screen;
    }
    void escape() {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : screen.data();
        QTest::keyClick(target, Qt::Key_Escape);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QString storedName() {
        return db.connection()
            .scalar(QStringLiteral("Select Nome From Clientes Where Cod = 1"))
            .toText();
    }
    int customerCount() {
        return static_cast<int>(
            db.connection().scalar(QStringLiteral("Select count(*) From Clientes")).toInteger());
    }
    const QString question = u8("Descartar as alterações não gravadas?");
    QPointer<CustomerScreen> screen;
};

// How the user changes the current customer, through the screen's controls.
const struct {
    const char* how;
    std::function<void(CustomerScreen*)> change;
} kTyping[] = {
    {"a box typed into",
     [](CustomerScreen* s) { retype(child(s, "Nome"), QStringLiteral("Marina")); }},
    {"an entry picked",
     [](CustomerScreen* s) { pick(child<QComboBox>(s, "Bairro"), QStringLiteral("Vila Nova")); }},
    {"a box checked",
     [](CustomerScreen* s) {
         QWidget* box = child(s, "Ativo");
         box->setFocus();
         QTest::keyClick(box, Qt::Key_Space);
     }},
    {"a grid cell edited",
     [](CustomerScreen* s) {
         auto* grid = child<DBGrid>(s, "Grid");
         grid->setFocus();
         grid->setCurrentIndex(grid->model()->index(0, 0));
         QTest::keyClick(grid, Qt::Key_F2);
         QWidget* editor = QApplication::focusWidget();
         ASSERT_NE(editor, grid);
         retype(editor, QStringLiteral("2222"));
         QTest::keyClick(editor, Qt::Key_Tab);
     }},
};

TEST_F(TypedChangesTest, EscAsksBeforeDroppingTypedChangesNaoKeepsThemSimDropsThem) {
    for (const auto& typing : kTyping) {
        SCOPED_TRACE(typing.how);
        open();
        typing.change(screen);
        ASSERT_TRUE(screen->customers->isEditing());
        const Value typed = screen->customers->field(QStringLiteral("Nome")).value();

        dialogs.answer(false);
        escape();
        ASSERT_TRUE(screen);
        EXPECT_TRUE(screen->customers->isEditing());
        EXPECT_TRUE(screen->customers->field(QStringLiteral("Nome")).value().sameAs(typed));

        dialogs.answer(true);
        escape();
        EXPECT_FALSE(screen);
        EXPECT_EQ(dialogs.texts(), (QStringList{question, question}));
        EXPECT_EQ(storedName(), QStringLiteral("Maria"));
        dialogs.clear();
    }
}

TEST_F(TypedChangesTest, EscWithoutTypedChangesClosesAtOnce) {
    const struct {
        const char* what;
        std::function<void(CustomerScreen*)> prepare;
    } cases[] = {
        {"browsing", [](CustomerScreen* s) { child(s, "Nome")->setFocus(); }},
        {"a new row with its defaults only", [](CustomerScreen* s) { s->customers->append(); }},
        {"a row changed by the code",
         [](CustomerScreen* s) {
             s->customers->edit();
             s->customers->field(QStringLiteral("Fone")).setAsString(QStringLiteral("3333"));
         }},
        {"typed changes stored",
         [](CustomerScreen* s) {
             retype(child(s, "Nome"), QStringLiteral("Marina"));
             s->customers->post();
         }},
        {"typed changes cancelled",
         [](CustomerScreen* s) {
             retype(child(s, "Nome"), QStringLiteral("Mara"));
             s->customers->cancel();
             s->customers->edit();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        open();
        c.prepare(screen);
        escape();
        EXPECT_FALSE(screen);
        EXPECT_TRUE(dialogs.asked().empty());
        EXPECT_EQ(customerCount(), 1);
    }
}

TEST_F(TypedChangesTest, EscWithAPopupOpenClosesOnlyThePopup) {
    const struct {
        const char* popup;
        std::function<QWidget*(CustomerScreen*)> open;
    } popups[] = {
        {"drop-down",
         [](CustomerScreen* s) -> QWidget* {
             auto* box = child<QComboBox>(s, "Bairro");
             box->setFocus();
             box->showPopup();
             return box->view()->window();
         }},
        {"calendar",
         [](CustomerScreen* s) -> QWidget* {
             auto* box = child<DBDateEdit>(s, "Cadastro");
             box->setFocus();
             box->showCalendar();
             return box->calendar();
         }},
        {"completer",
         [](CustomerScreen* s) -> QWidget* {
             auto* box = child<QLineEdit>(s, "Busca");
             box->setFocus();
             QTest::keyClicks(box, "Mar");
             return box->completer()->popup();
         }},
    };
    for (const auto& p : popups) {
        SCOPED_TRACE(p.popup);
        open();
        retype(child(screen, "Nome"), QStringLiteral("Marina"));  // typed changes too
        QPointer<QWidget> popup = p.open(screen);
        ASSERT_TRUE(popup && QTest::qWaitFor([&] { return popup->isVisible(); }));
        // The key as the window system delivers it, to whatever takes it.
        QTest::keyClick(screen->windowHandle(), Qt::Key_Escape);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !popup || !popup->isVisible(); }));
        ASSERT_TRUE(screen);
        EXPECT_TRUE(screen->customers->isEditing());
        EXPECT_TRUE(dialogs.asked().empty());
        screen->customers->cancel();
        screen->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(TypedChangesTest, TheMainWindowClosesWhenNoScreenHoldsTypedChangesOrSimDropsThem) {
    ScreenRegistry registry;
    for (const char* name : {"TFClientes", "TFVendedor"})
        registry.registerScreen(QString::fromLatin1(name),
                                [this] { return new CustomerScreen(&db.connection()); });
    auto* first = static_cast<CustomerScreen*>(registry.open(QStringLiteral("TFClientes")));
    auto* second = static_cast<CustomerScreen*>(registry.open(QStringLiteral("TFVendedor")));
    ASSERT_TRUE(first && second);
    second->customers->append();  // defaults only
    EXPECT_TRUE(mayCloseScreens(registry, nullptr));
    EXPECT_TRUE(dialogs.asked().empty());

    activate(first);
    retype(child(first, "Nome"), QStringLiteral("Marina"));
    dialogs.answer(false);
    EXPECT_FALSE(mayCloseScreens(registry, nullptr));
    EXPECT_TRUE(first->customers->isEditing());
    EXPECT_EQ(first->customers->field(QStringLiteral("Nome")).asString(), QStringLiteral("Marina"));

    dialogs.answer(true);
    EXPECT_TRUE(mayCloseScreens(registry, nullptr));
    EXPECT_FALSE(first->customers->isEditing());
    EXPECT_EQ(dialogs.texts(), (QStringList{question, question}));
    registry.closeAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(storedName(), QStringLiteral("Maria"));
    EXPECT_EQ(customerCount(), 1);
}

}  // namespace
