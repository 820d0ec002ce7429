/*
 * Checks that a second start of the same executable gives way to the running one and activates it.
 * The test program starts itself again as a child process, marked by an environment variable, and
 * the child reports the guard's decision through its exit status. The guard's name comes from the
 * full path, so a copy in another folder counts as a different program.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "frame/single_instance.h"
#include "platform/events.h"
#include "platform/single_instance.h"
#include "platform/test_support.h"
#include "platform/window.h"

namespace {

TEST(SingleInstance, MutexNameTable) {
    const struct {
        const char* path;
        const char* name;
    } cases[] = {
        {"C:\\Games\\X\\game.exe", "C:+Games+X+game.exe"},
        {"/opt/g/game", "+opt+g+game"},
        {"/a\\b/c", "+a+b+c"},
        {"game", "game"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(MakeMutexName(c.path), c.name) << c.path;
    // The path has 301 characters and is cut to 260.
    EXPECT_EQ(MakeMutexName("/" + std::string(300, 'x')).size(), 260u) << "at most 260 characters";
}

// The wait status holds the exit code in bits 8 to 15: an exit with 3 arrives as 0x0300.
int ExitCode(int status) { return (status >> 8) & 0xFF; }

std::string Command(const std::string& exe) {
    // The variable is set for this one child only, and the quotes allow spaces in the path.
    return "NUPIRA_SINGLE_INSTANCE_CHILD=1 '" + exe + "' >/dev/null 2>&1";
}

// In a child process started by the test below: exits 0 when it must not start, 3 when it may.
const bool g_child_mode = [] {
    if (std::getenv("NUPIRA_SINGLE_INSTANCE_CHILD")) {
        CSingleInstanceGuard guard;
        // This runs while globals are initialised, so the child ends before any test starts. _Exit
        // also skips the destructors of static objects.
        std::_Exit(guard.CanStart() ? 3 : 0);
    }
    return false;
}();

TEST(SingleInstance, SecondCopyActivatesTheFirstAndEnds) {
    const std::string exe = platform::ExecutablePath();
    ASSERT_FALSE(exe.empty());
    CSingleInstanceGuard guard;
    ASSERT_TRUE(guard.CanStart());
    platform::WindowDesc desc;
    const platform::WindowHandle window = platform::CreateWindow(desc);
    platform::Headless().raises = 0;
    // The count may already include earlier activations, so the checks below compare against this
    // value.
    const int before = platform::ActivationCount();

    EXPECT_EQ(ExitCode(std::system(Command(exe).c_str())), 0) << "the second copy ends with status 0";
    platform::Message m;
    // Drains the message queue so that the first copy handles the activation before the counts are
    // checked.
    while (platform::PeekMessage(m)) {
    }
    EXPECT_EQ(platform::ActivationCount(), before + 1) << "the first copy records the activation";
    EXPECT_EQ(platform::Headless().raises, 1) << "and raises its window";

    // A copy of the program in another folder has another name and starts.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("nupira-si-" + std::to_string(std::hash<std::string>{}(exe)));
    std::filesystem::create_directories(dir);
    // The file name stays the same, so only the folder can make the difference.
    const std::filesystem::path copy = dir / std::filesystem::path(exe).filename();
    std::filesystem::copy_file(exe, copy, std::filesystem::copy_options::overwrite_existing);
    EXPECT_EQ(ExitCode(std::system(Command(copy.string()).c_str())), 3);
    std::filesystem::remove_all(dir);
    // The child from the other folder must not have activated this process.
    EXPECT_EQ(platform::ActivationCount(), before + 1);
    platform::DestroyWindow(window);
}

TEST(SingleInstance, ActivationWithoutARunningCopyFails) {
    EXPECT_EQ(ActivatePreviousInstance("/nonexistent/nupira-test-copy"), 1);
}

}  // namespace
