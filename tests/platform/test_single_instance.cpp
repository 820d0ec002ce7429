// Activation requests: only a copy run by the same user may raise the running window.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "platform/single_instance.h"
#include "platform/test_support.h"

namespace {

// Sends "activate" from a child process, optionally as another user (only the effective ids
// change, so the child still addresses this user's socket).
int SendFromChild(const std::string& name, bool other_user) {
    const pid_t pid = fork();
    if (pid == 0) {
        if (other_user && (setegid(65534) != 0 || seteuid(65534) != 0)) _exit(3);
        _exit(platform::SendActivate(name));
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int PollFor(int expected_total) {
    for (int i = 0; i < 100 && platform::ActivationCount() < expected_total; ++i) {
        platform::PollActivation();
        usleep(2000);
    }
    return platform::ActivationCount();
}

TEST(SingleInstancePeer, OnlyTheSameUserActivates) {
    const std::string name = "+nupira-test-peer+" + std::to_string(getpid());
    ASSERT_EQ(platform::AcquireInstanceLock(name), 0);
    const int before = platform::ActivationCount();

    EXPECT_EQ(SendFromChild(name, false), 0);
    EXPECT_EQ(PollFor(before + 1), before + 1);

    if (geteuid() == 0) {
        // The request is delivered, but the first copy ignores it.
        EXPECT_EQ(SendFromChild(name, true), 0);
        platform::PollActivation();
        usleep(20000);
        platform::PollActivation();
        EXPECT_EQ(platform::ActivationCount(), before + 1);
    }
    platform::ReleaseInstanceLock();
}

}  // namespace
