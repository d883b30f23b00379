#pragma once

// The main window with some areas' screens registered, for the tests that
// open screens from the menu, the tool bar or the "+" labels. For test
// programs that link the application library.

#include <QTest>
#include <functional>
#include <initializer_list>

#include "screen_registry.h"
#include "startup.h"
#include "tab.h"
#include "tf_menu.h"

namespace morven::test {

class MenuHarness {
  public:
    using Registration = std::function<void(ScreenRegistry&, TTab&)>;

    // The given areas' screens.
    MenuHarness(TTab& tab, std::initializer_list<Registration> areas)
        : menu_(withResources(tab), settings()) {
        for (const auto& area : areas) area(menu_.registry(), tab);
        menu_.updateActions();
        menu_.resize(1100, 760);
        menu_.show();
        exposed_ = QTest::qWaitForWindowExposed(&menu_);
    }
    ~MenuHarness() { menu_.registry().closeAll(); }

    TFMenu& menu() { return menu_; }
    ScreenRegistry& registry() { return menu_.registry(); }
    bool exposed() const { return exposed_; }

  private:
    static TTab& withResources(TTab& tab) {
        initAppResources();  // the icons, before the first window is built
        return tab;
    }
    static ShellSettings settings() {
        ShellSettings s;
        s.makerName = QStringLiteral("Trelvan");
        return s;
    }

    TFMenu menu_;
    bool exposed_ = false;
};

}  // namespace morven::test
