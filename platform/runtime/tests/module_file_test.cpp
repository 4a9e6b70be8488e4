#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/runtime/module_folder.h"
#include "platform/testing/temp_home.h"

namespace {

namespace fs = std::filesystem;

// A program's folder in an installed layout (<prefix>/bin), with the module laid in some of the
// places it is looked for: the first place that holds it wins, in the order beside the code,
// the installed modules' folder, the build's own file.
TEST(ModuleFile, TheFirstPlaceThatHoldsTheModuleWins) {
    enum Place { kBeside, kInstalled, kBuilt };
    struct Case {
        std::vector<Place> laid;
        Place expected;
    };
    const Case cases[] = {
        {{kBeside, kInstalled, kBuilt}, kBeside},
        {{kInstalled, kBuilt}, kInstalled},
        {{kBuilt}, kBuilt},
        {{}, kBeside},  // nowhere: the failure names the place beside
    };
    for (const auto& c : cases) {
        testing_support::TempDir prefix;
        const fs::path bin = prefix.path() / "bin";
        const fs::path installed = bin / runtime::kModulesFromPrograms;
        const fs::path build = prefix.path() / "build";
        for (const auto& folder : {bin, installed, build}) fs::create_directories(folder);
        const fs::path places[] = {bin / "module.so", (installed / "module.so").lexically_normal(),
                                   build / "module.so"};
        for (Place place : c.laid) std::ofstream(places[place]) << "module";

        const std::string built = places[kBuilt].string();
        EXPECT_EQ(runtime::ModuleFile(bin, "module.so", built.c_str()), places[c.expected])
            << "case expecting place " << c.expected;
    }
}

// Without a file of the build (an installed program that is not beside its modules), or without
// a folder of its own, nothing else is tried: never a bare name the loader would look up on its
// search path.
TEST(ModuleFile, NoPlaceFallsBackOnABareName) {
    testing_support::TempDir prefix;
    const auto found = runtime::ModuleFile(prefix.path() / "bin", "module.so", nullptr);
    EXPECT_EQ(found, prefix.path() / "bin" / "module.so");
    EXPECT_TRUE(found.is_absolute());

    EXPECT_EQ(runtime::ModuleFile({}, "module.so", "/build/module.so"), "/build/module.so");
    EXPECT_EQ(runtime::ModuleFile({}, "module.so", nullptr), fs::path());
}

}  // namespace
