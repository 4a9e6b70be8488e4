// Every test runs in a TORVA_HOME of its own, so that no test sees another's registry or
// networks, and nothing a developer keeps in their own home is touched. ctest runs each test as
// a process of its own; a program run by hand runs them all in one process, so the folder is
// made afresh for each test, not once for the program.
// Qt's settings (among them the columns and folders its file dialogs showed last, which the next
// file dialog of every program takes up) are kept apart too, for the whole program: Qt takes
// their place once, at their first use.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "platform/testing/temp_home.h"

namespace {

class HomePerTest : public testing::EmptyTestEventListener {
  public:
    void OnTestStart(const testing::TestInfo&) override {
        home_ = std::make_unique<testing_support::TempDir>();
        setenv("TORVA_HOME", home_->path().c_str(), 1);
    }
    void OnTestEnd(const testing::TestInfo&) override { home_.reset(); }

  private:
    std::unique_ptr<testing_support::TempDir> home_;
};

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // Set before any test starts, for code that runs outside a test (environments, statics).
    testing_support::TempDir home;
    setenv("TORVA_HOME", home.path().c_str(), 1);
    testing_support::TempDir qt_settings;
    setenv("XDG_CONFIG_HOME", qt_settings.path().c_str(), 1);
    testing::UnitTest::GetInstance()->listeners().Append(new HomePerTest);
    return RUN_ALL_TESTS();
}
