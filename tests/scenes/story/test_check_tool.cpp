// gamedata check on the crafted-file table: every refused file names the check it fails, a
// folder and a link are refused, and the status says whether all passed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/frame/startup_tree.h"
#include "tests/scenes/story/exchange_files.h"

namespace {

// Runs the built gamedata program through the shell on files put in a temporary tree and judges it
// by exit status and printed text. Status 0 means that each named file passed, 1 that at least one
// was refused and 2 that no file was named. Tool() leaves the output and the status in two files
// in the tree, and Read() fetches them.
class CheckTool : public StartupTree {
protected:
    std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // The status (a crash shows above 128), with stdout and stderr together.
    int Tool(const std::string& args, std::string& out) {
        const std::string tool = std::string(NUPIRA_BINARY_DIR) + "/tools/gamedata";
        // The cd lets the arguments be paths relative to the tree. The status goes through a file
        // because std::system returns it in a platform-dependent encoding.
        const std::string cmd = "cd '" + root_ + "' && '" + tool + "' check " + args + " >'" + root_ + "out.txt' 2>&1; echo $? >'" +
                                root_ + "rc.txt'";
        if (std::system(cmd.c_str()) == -1) return -1;
        out = Read(root_ + "out.txt");
        return std::atoi(Read(root_ + "rc.txt").c_str());
    }
};

TEST_F(CheckTool, EveryCraftedFileNamesTheCheckItFails) {
    for (const exchange_test::CraftedFile& f : exchange_test::CraftedFiles()) {
        Put("download/" + f.file, f.bytes);
        std::string out;
        const int rc = Tool("download/" + f.file, out);
        if (f.listed) {
            EXPECT_EQ(rc, 0) << f.file << ": " << out;
            EXPECT_NE(out.find("passes every check"), std::string::npos) << out;
        } else {
            EXPECT_EQ(rc, 1) << f.file << ": " << out;
            EXPECT_NE(out.find(std::string("check \"") + f.check + "\""), std::string::npos) << f.file << ": " << out;
        }
    }
    std::filesystem::create_directories(root_ + "download/ic1.dat");
    // The link leads to a file that passes by itself, so it is refused for being a link and not
    // for its content.
    std::filesystem::create_symlink(root_ + "download/ic0001.dat", root_ + "download/ic2.dat");
    std::string out;
    EXPECT_EQ(Tool("download/ic1.dat download/ic2.dat", out), 1);
    size_t refused = 0;
    // Each search starts one past the last hit, which counts both refusals in the joined output.
    for (size_t at = out.find("check \"plain-file\""); at != std::string::npos; at = out.find("check \"plain-file\"", at + 1))
        ++refused;
    EXPECT_EQ(refused, 2u) << out;
    EXPECT_EQ(Tool("download/ic0001.dat download/ir0001.dat", out), 0) << out;
    // One refused file is enough for status 1, even after a good one.
    EXPECT_EQ(Tool("download/ic0001.dat download/ic0002.dat", out), 1) << out;
    EXPECT_EQ(Tool("", out), 2);
}

}  // namespace
