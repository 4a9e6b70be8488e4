#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/testing/temp_home.h"

// Each test gets a registry of its own, also when the whole program runs in one process.
class RegistryHome : public ::testing::Test {
protected:
    void SetUp() override {
        const char* old = std::getenv("TORVA_HOME");
        saved_ = old ? old : "";
        setenv("TORVA_HOME", home_.path().c_str(), 1);
    }
    void TearDown() override { setenv("TORVA_HOME", saved_.c_str(), 1); }

    std::filesystem::path RegistryFile() const { return home_.path() / "registry.db"; }

private:
    testing_support::TempDir home_;
    std::string saved_;
};
