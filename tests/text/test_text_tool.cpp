// The text tool on the sample tree's help talk, driven as a maintainer runs it.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace fs = std::filesystem;

namespace {

const std::string kTool = std::string(NUPIRA_BINARY_DIR) + "/tools/text";
const std::string kSample = std::string(NUPIRA_BINARY_DIR) + "/sample";
// Relative to the sample directory, which Tool enters before it starts the program.
const char kPage[] = "kelo/scn/scn0000900.html";

// status is the exit code, or -1 when the tool did not exit normally.
struct ToolRun {
    int status;
    std::string out;
    std::string err;
};

// Binary mode keeps the bytes exact for the checksum. A file that cannot be opened reads as an
// empty string.
std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// tag names the two capture files, so runs that may overlap need different tags. args goes to the
// shell as written, so the caller quotes paths inside it.
ToolRun Tool(const std::string& args, const std::string& tag) {
    const fs::path out = fs::path(NUPIRA_BINARY_DIR) / ("text_tool_" + tag + ".out");
    const fs::path err = fs::path(NUPIRA_BINARY_DIR) / ("text_tool_" + tag + ".err");
    const std::string cmd = "cd '" + kSample + "' && '" + kTool + "' " + args + " >'" + out.string() + "' 2>'" +
                            err.string() + "'";
    const int raw = std::system(cmd.c_str());
    ToolRun r{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, Slurp(out), Slurp(err)};
    fs::remove(out);
    fs::remove(err);
    return r;
}

// 64-bit FNV-1a: xor first, then multiply. Swapping the two steps would change the pinned
// checksums. The unsigned char keeps bytes from 0x80 up from being sign-extended.
uint64_t Fnv1a(const std::string& bytes) {
    uint64_t h = 0xcbf29ce484222325ull;
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 0x100000001b3ull;
    }
    return h;
}

class TextTool : public ::testing::Test {
protected:
    void SetUp() override {
        // Skipping in SetUp keeps the test bodies from running, so a build without the tool or
        // sample reports no failures.
        if (!fs::exists(kTool) || !fs::exists(fs::path(kSample) / kPage)) GTEST_SKIP() << "tool or sample not built";
    }
};

// The pictures were looked at (they read correctly in Japanese) and are pinned here.
TEST_F(TextTool, RendersTheHelpTalkPages) {
    const struct { int page; uint64_t checksum; const char* head; const char* command; } pages[] = {
        {1, 0xef803302d1c787c3ull, "page 1: 558x305, 106 glyphs, 1 commands\nglyph 0: 100,0-141,45 \xE3\x83\x8C\n",
         "command: NamePlate 0\n"},
        {2, 0x6ee5e75f2ca14b5full, "page 2: 558x272, 79 glyphs, 0 commands\n", nullptr},
    };
    for (const auto& p : pages) {
        const std::string bmp = (fs::path(NUPIRA_BINARY_DIR) / ("text_tool_page" + std::to_string(p.page) + ".bmp")).string();
        const ToolRun r = Tool(std::string("render ") + kPage + " '" + bmp + "' --width 560 --page " + std::to_string(p.page),
                           "page" + std::to_string(p.page));
        ASSERT_EQ(r.status, 0) << r.err;
        // rfind with position 0 matches only at the start, so this is a prefix test; the glyph
        // lines after the head are not compared.
        EXPECT_EQ(r.out.rfind(p.head, 0), 0u) << r.out.substr(0, 200);
        if (p.command) {
            EXPECT_NE(r.out.find(p.command), std::string::npos);
        }
        EXPECT_EQ(Fnv1a(Slurp(bmp)), p.checksum) << "page " << p.page << " changed: look at " << bmp;
        // The picture stays on disk after a failure so it can be looked at. HasFailure covers the
        // whole test, so a mismatch on page 1 keeps page 2's picture too.
        if (!HasFailure()) fs::remove(bmp);
    }
}

TEST_F(TextTool, BadInputGetsOneLineAndAStatus) {
    // Status 1 is for files and pages that cannot be used, 2 for a bad command line. Page 3 begins
    // but has no closing <HR>, while page 9 is never reached, hence two messages.
    const struct { const char* args; int status; const char* err; } cases[] = {
        {"missing.html out.bmp", 1, "text: cannot read missing.html\n"},
        {"kelo/scn/scn0000900.html /tmp/x.bmp --page 3", 1,
         "text: page 3 of kelo/scn/scn0000900.html: the text ends before <HR>, or malformed markup (result 3)\n"},
        {"kelo/scn/scn0000900.html /tmp/x.bmp --page 9", 1, "text: kelo/scn/scn0000900.html has no page 9\n"},
        {"kelo/scn/scn0000900.html /tmp/x.bmp --size 0", 2, "text: bad value for --size: 0\n"},
        {"kelo/scn/scn0000900.html /nonexistent/dir/x.bmp", 1, "text: cannot write /nonexistent/dir/x.bmp\n"},
    };
    int n = 0;
    for (const auto& c : cases) {
        const ToolRun r = Tool(std::string("render ") + c.args, "bad" + std::to_string(n++));
        EXPECT_EQ(r.status, c.status) << c.args;
        // Compares the complete error output, so an extra line fails as well.
        EXPECT_EQ(r.err, c.err) << c.args;
    }
    EXPECT_EQ(Tool("draw", "usage").status, 2);
}

}  // namespace
