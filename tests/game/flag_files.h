/*
 * Adds the save and replay folders to the startup tree and collects message boxes in boxes_ for
 * the length of one test. Tests read and write files there as raw bytes, and the static helpers
 * convert between such bytes and little-endian 32-bit words. A derived fixture calls this SetUp
 * before its own steps and this TearDown after them.
 */
#pragma once
// Helpers of the flag-file tests: a scratch startup tree with the game's data folders, file
// bytes, and a record of the error boxes shown.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game/game_flag_base.h"
#include "platform/test_support.h"
#include "platform/window.h"
#include "tests/frame/startup_tree.h"

class FlagTree : public StartupTree {
protected:
    void SetUp() override {
        StartupTree::SetUp();
        for (const char* d : {"kelo/data/save", "common/data/replay"})
            std::filesystem::create_directories(root_ + d);
        // The record of reported files outlives a single fixture, so it is emptied on both sides
        // of a test.
        CGameFlagBase::ForgetReportedFiles();
        platform::SetMessageBoxHook([this](const std::string& caption, const std::string& text) {
            boxes_.push_back(caption + "|" + text);
        });
    }
    void TearDown() override {
        // The hook captures this, so it has to be gone before the fixture is destroyed.
        platform::SetMessageBoxHook(nullptr);
        CGameFlagBase::ForgetReportedFiles();
        StartupTree::TearDown();
    }
    std::string Path(const std::string& rel) const { return root_ + rel; }
    bool Exists(const std::string& rel) const { return std::filesystem::exists(root_ + rel); }
    // A file that cannot be opened reads as an empty string, just like an empty file; Exists tells
    // the two apart.
    std::string Bytes(const std::string& rel) const {
        std::ifstream in(root_ + rel, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    void PutBytes(const std::string& rel, const std::string& bytes) {
        std::ofstream(root_ + rel, std::ios::binary | std::ios::trunc) << bytes;
    }
public:
    static int32_t WordAt(const std::string& bytes, size_t offset) {
        uint32_t v = 0;
        // The uint8_t cast keeps bytes from 0x80 up from being sign-extended over the higher ones.
        // A word that runs past the end makes at() throw.
        for (int b = 0; b < 4; ++b) v |= uint32_t(uint8_t(bytes.at(offset + b))) << (8 * b);
        return int32_t(v);
    }
    static std::string LeWords(const std::vector<int32_t>& words) {
        std::string s;
        for (int32_t w : words)
            for (int b = 0; b < 4; ++b) s.push_back(char((uint32_t(w) >> (8 * b)) & 0xFF));
        return s;
    }
protected:
    std::vector<std::string> boxes_;
};
