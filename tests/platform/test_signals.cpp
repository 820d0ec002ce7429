// The end signals: each one caught is noted and wakes the message loop; the game sent one while it
// runs ends with status 0 and its system data written.
#include <gtest/gtest.h>

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "platform/events.h"
#include "platform/signals.h"
#include "platform/test_support.h"

namespace {

using namespace platform;

struct SignalCase {
    const char* name;
    int number;
};

const SignalCase kSignals[] = {{"SIGTERM", SIGTERM}, {"SIGINT", SIGINT}, {"SIGHUP", SIGHUP}};

class EndSignals : public ::testing::Test {
protected:
    void SetUp() override {
        ClearMessages();
        SetHeadlessWaitHook({});
        ASSERT_TRUE(CatchEndSignals());
        ClearEndSignal();
    }
    void TearDown() override {
        SetEndSignalWindow(nullptr);
        ClearEndSignal();
        ClearMessages();
    }
};

TEST_F(EndSignals, EachIsNotedAndPostsTheWakeUpToTheWindow) {
    const WindowHandle window = reinterpret_cast<WindowHandle>(uintptr_t(77));
    for (const SignalCase& c : kSignals) {
        SCOPED_TRACE(c.name);
        ClearEndSignal();
        SetEndSignalWindow(window);
        ASSERT_EQ(kill(getpid(), c.number), 0);
        Message m;
        // The watcher thread posts it; GetMessage waits for it.
        ASSERT_EQ(GetMessage(m), 1);
        EXPECT_EQ(m.window, window);
        EXPECT_EQ(m.msg, uint32_t(kMsgUser));
        EXPECT_EQ(m.wparam, kWakeEndSignal);
        EXPECT_EQ(m.lparam, c.number);
        EXPECT_EQ(EndSignalNumber(), c.number);
    }
}

TEST_F(EndSignals, ALaterOneKeepsTheFirstNumber) {
    const WindowHandle window = reinterpret_cast<WindowHandle>(uintptr_t(78));
    SetEndSignalWindow(window);
    ASSERT_EQ(kill(getpid(), SIGHUP), 0);
    Message m;
    ASSERT_EQ(GetMessage(m), 1);
    ASSERT_EQ(kill(getpid(), SIGTERM), 0);
    ASSERT_EQ(GetMessage(m), 1);
    EXPECT_EQ(m.lparam, SIGHUP);
    EXPECT_EQ(EndSignalNumber(), SIGHUP);
}

// Whether the process has a handler for the signal (its caught mask in /proc).
bool Catches(pid_t pid, int sig) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("SigCgt:", 0) != 0) continue;
        const unsigned long long mask = std::stoull(line.substr(7), nullptr, 16);
        return (mask >> (sig - 1)) & 1;
    }
    return false;
}

// The game in a scratch tree, headless; a signal once it runs; its status and the files left.
TEST(GameEndSignals, EndTheRunningGameWithStatusZeroAndItsSystemDataWritten) {
    const std::string game = std::string(NUPIRA_BINARY_DIR) + "/nupira";
    ASSERT_TRUE(std::filesystem::exists(game));
    const std::filesystem::path root =
        std::filesystem::path(NUPIRA_BINARY_DIR) / "test_tmp" / ("signals-" + std::to_string(getpid()));
    // One game at a time, and from a path of its own: a second copy of a program path would only
    // wake the first (a game the developer plays meanwhile, say).
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root);
    const std::string copy = (root / "nupira").string();
    std::error_code linked;
    std::filesystem::create_hard_link(game, copy, linked);
    if (linked) std::filesystem::copy_file(game, copy);
    for (const SignalCase& c : kSignals) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(root / "kelo");
        std::filesystem::create_directories(root / "kelo/data");
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            if (chdir(root.c_str()) != 0) _exit(126);
            setenv("NUPIRA_HEADLESS", "1", 1);
            setenv("SDL_VIDEODRIVER", "dummy", 1);
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            execl(copy.c_str(), "nupira", static_cast<char*>(nullptr));
            _exit(127);
        }
        // Until the handler is in place, then a little more so that frames run.
        bool caught = false;
        for (int i = 0; i < 2000 && !(caught = Catches(pid, c.number)); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        EXPECT_TRUE(caught);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        ASSERT_EQ(kill(pid, c.number), 0);
        int status = -1;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
        EXPECT_EQ(WEXITSTATUS(status), 0);
        const std::filesystem::path system = root / "kelo/data/system.dat";
        ASSERT_TRUE(std::filesystem::exists(system));
        EXPECT_EQ(std::filesystem::file_size(system), 88000u);
    }
    std::filesystem::remove_all(root);
}

}  // namespace
