#pragma once
// A scratch data tree of its own, set as the startup directory for the length of a test.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "frame/file.h"

class StartupTree : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = CFile::GetStartupDirectory();
        std::random_device rd;
        root_ = std::string(NUPIRA_BINARY_DIR) + "/tree_test_" + std::to_string(rd()) + std::to_string(rd()) + "/";
        std::filesystem::create_directories(root_);
        CFile::SetStartupDirectory(root_);
    }
    void TearDown() override {
        CFile::SetStartupDirectory(saved_);
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    // Writes a file of the tree, making its folders.
    void Put(const std::string& rel, const std::string& content) {
        std::filesystem::create_directories(std::filesystem::path(root_ + rel).parent_path());
        std::ofstream(root_ + rel, std::ios::binary) << content;
    }
    std::string saved_, root_;  // root_ ends with '/'
};
