// A screen being deleted: what its children signal on the way out (the data
// source of a table being destroyed) never reaches the slots of the screen, whose
// own part is already gone by then.

#include <gtest/gtest.h>

#include "child_screen.h"
#include "data_source.h"
#include "table.h"
#include "test_database.h"

using namespace morven;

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

}  // namespace
