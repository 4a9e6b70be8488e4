// The runtime folder a program gives Qt where the session gives none: private to the user, in the
// program's home or else the temporary folder, never a folder or link someone else put there.
#include "platform/forms/runtime_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/forms/desktop.h"
#include "platform/forms/ui_services.h"
#include "platform/testing/temp_home.h"

namespace {

namespace fs = std::filesystem;

// Keeps the variables the folder is chosen by and puts them back after the test.
class SavedVariable {
public:
    explicit SavedVariable(const char* name) : name_(name) {
        if (const char* value = std::getenv(name)) value_ = value;
    }
    ~SavedVariable() {
        if (value_) {
            setenv(name_, value_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

private:
    const char* name_;
    std::optional<std::string> value_;
};

unsigned Mode(const fs::path& path) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
}

std::string RuntimeVariable() {
    const char* value = std::getenv("XDG_RUNTIME_DIR");
    return value ? value : "(unset)";
}

class RuntimeFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        home = scratch.path() / "home";
        temporary = scratch.path() / "tmp";
        fs::create_directories(temporary);
        in_temporary = temporary / ("torva-runtime-" + std::to_string(::geteuid()));
        setenv("TORVA_HOME", home.c_str(), 1);
        setenv("TMPDIR", temporary.c_str(), 1);
        unsetenv("XDG_RUNTIME_DIR");
    }

    SavedVariable saved_runtime{"XDG_RUNTIME_DIR"}, saved_home{"TORVA_HOME"}, saved_temporary{"TMPDIR"};
    testing_support::TempDir scratch;
    fs::path home, temporary, in_temporary;
};

TEST_F(RuntimeFolderTest, AProgramWithoutOneGetsAPrivateFolder) {
    enum class Expect { Home, Temporary, None };
    const struct {
        const char* name;
        void (*prepare)(const fs::path& home, const fs::path& in_temporary);
        Expect expect;
    } cases[] = {
        {"a fresh home", [](const fs::path&, const fs::path&) {}, Expect::Home},
        {"a runtime folder others may read",
         [](const fs::path& home, const fs::path&) {
             fs::create_directories(home / "runtime");
             fs::permissions(home / "runtime", fs::perms(0755));
         },
         Expect::Home},
        {"a home that is a file", [](const fs::path& home, const fs::path&) { std::ofstream(home) << "x"; },
         Expect::Temporary},
        {"a file where the runtime folder goes",
         [](const fs::path& home, const fs::path&) {
             fs::create_directories(home);
             std::ofstream(home / "runtime") << "x";
         },
         Expect::Temporary},
        {"a link in the temporary folder, the home unusable",
         [](const fs::path& home, const fs::path& in_temporary) {
             std::ofstream(home) << "x";
             fs::create_directories(home.parent_path() / "elsewhere");
             fs::permissions(home.parent_path() / "elsewhere", fs::perms(0755));
             fs::create_directory_symlink(home.parent_path() / "elsewhere", in_temporary);
         },
         Expect::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(home);
        fs::remove_all(in_temporary);
        fs::remove_all(scratch.path() / "elsewhere");
        unsetenv("XDG_RUNTIME_DIR");
        c.prepare(home, in_temporary);

        const fs::path given = forms::ProvideRuntimeFolder();
        switch (c.expect) {
            case Expect::Home:
            case Expect::Temporary: {
                const fs::path wanted = c.expect == Expect::Home ? home / "runtime" : in_temporary;
                EXPECT_EQ(given, wanted);
                EXPECT_EQ(RuntimeVariable(), wanted.string());
                EXPECT_TRUE(fs::is_directory(fs::symlink_status(wanted)));
                EXPECT_EQ(Mode(wanted), 0700u) << std::oct << Mode(wanted);
                break;
            }
            case Expect::None:
                EXPECT_EQ(given, fs::path());
                EXPECT_EQ(RuntimeVariable(), "(unset)");
                EXPECT_EQ(Mode(scratch.path() / "elsewhere"), 0755u) << "the link's target was changed";
                break;
        }
    }
}

TEST_F(RuntimeFolderTest, AFolderTheSessionGivesIsKept) {
    setenv("XDG_RUNTIME_DIR", "/run/user/4242", 1);
    EXPECT_EQ(forms::ProvideRuntimeFolder(), fs::path("/run/user/4242"));
    EXPECT_EQ(RuntimeVariable(), "/run/user/4242");
    EXPECT_FALSE(fs::exists(home / "runtime"));
    // An empty variable is none.
    setenv("XDG_RUNTIME_DIR", "", 1);
    EXPECT_EQ(forms::ProvideRuntimeFolder(), home / "runtime");
}

// The desktop gives the folder before it loads the renderer, and only where windows are wanted:
// a headless start leaves the environment as it found it.
TEST_F(RuntimeFolderTest, TheDesktopGivesItBeforeWindowsOnly) {
    int argc = 1;
    char name[8] = "program";
    char* argv[2] = {name, nullptr};
    SavedVariable saved_display{"DISPLAY"}, saved_wayland{"WAYLAND_DISPLAY"}, saved_platform{"QT_QPA_PLATFORM"};
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) unsetenv(variable);
    { const forms::Desktop headless(argc, argv); }
    EXPECT_EQ(RuntimeVariable(), "(unset)");

    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    testing::internal::CaptureStderr();  // this test has no renderer, which the desktop says
    { const forms::Desktop windowed(argc, argv); }
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(RuntimeVariable(), (home / "runtime").string());
    EXPECT_EQ(Mode(home / "runtime"), 0700u);
    forms::SetUi(nullptr);
}

}  // namespace
