/*
 * Keeps one running copy per name by holding a flock, and lets a second copy ask the first to show
 * its window. AcquireInstanceLock takes the lock and then opens a listening socket whose address
 * comes from the same name; SendActivate in the other process connects to it, and PollActivation
 * accepts the request and raises the first window. Both processes must pass the same name, and the
 * descriptors are process-wide state without locking.
 */
#include "platform/single_instance.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>

#include "platform/test_support.h"
#include "platform/window.h"

namespace platform {
namespace {

// Both descriptors are -1 while not held, which ReleaseInstanceLock and PollActivation test for.
int g_lock_fd = -1;
int g_listen_fd = -1;
int g_activations = 0;
constexpr char kActivate[] = "activate";

// Names too long for a file name or a socket address are shortened to a hash.
std::string ShortName(const std::string& name, size_t limit) {
    if (name.size() <= limit) return name;
    const size_t h = std::hash<std::string>{}(name);
    // The prefix and 16 hex digits take 23 characters plus the terminator.
    char buf[32];
    std::snprintf(buf, sizeof buf, "nupira-%016zx", h);
    return buf;
}

std::string LockPath(const std::string& name) {
    const char* dir = std::getenv("XDG_RUNTIME_DIR");
    std::string path = (dir && *dir) ? dir : "/tmp";
    if (path.back() != '/') path += '/';
    // The 5 leaves room for ".lock" within the longest file name.
    return path + ShortName(name, NAME_MAX - 5) + ".lock";
}

// Abstract socket address "\0<name>.<uid>": the uid keeps users of a shared binary apart.
socklen_t SocketAddress(const std::string& name, sockaddr_un& addr) {
    std::memset(&addr, 0, sizeof addr);
    addr.sun_family = AF_UNIX;
    const std::string uid = "." + std::to_string(getuid());
    // The limit leaves room for the leading zero byte and the uid suffix.
    const std::string full = ShortName(name, sizeof addr.sun_path - 2 - uid.size()) + uid;
    std::memcpy(addr.sun_path + 1, full.data(), full.size());
    // Abstract names are compared over their full length, so trailing zero bytes must not be
    // counted.
    return socklen_t(offsetof(sockaddr_un, sun_path) + 1 + full.size());
}

void StartListening(const std::string& name) {
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return;
    sockaddr_un addr;
    const socklen_t len = SocketAddress(name, addr);
    // On failure the lock stays held; only activation requests are lost.
    if (bind(fd, reinterpret_cast<sockaddr*>(&addr), len) != 0 || listen(fd, 8) != 0) {
        close(fd);
        return;
    }
    g_listen_fd = fd;
}

}  // namespace

std::string ExecutablePath() {
    char buf[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return {};
    // readlink adds no terminator, so the length comes from its result.
    return std::string(buf, size_t(n));
}

std::string InstanceName(const std::string& path) {
    std::string name = path;
    for (char& c : name)
        if (c == '/' || c == '\\') c = '+';
    return name;
}

int AcquireInstanceLock(const std::string& name) {
    // A flock belongs to the opened file, so a lock this process already holds on the same name
    // would make the new attempt fail.
    ReleaseInstanceLock();
    // O_CLOEXEC keeps programs started from here from inheriting the descriptor and holding the
    // lock after this process ends.
    const int fd = open(LockPath(name).c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return 0;
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        close(fd);
        return 1;
    }
    g_lock_fd = fd;
    StartListening(name);
    return 0;
}

void ReleaseInstanceLock() {
    if (g_listen_fd >= 0) close(g_listen_fd);
    g_listen_fd = -1;
    if (g_lock_fd >= 0) close(g_lock_fd);  // closing drops the flock
    g_lock_fd = -1;
}

int SendActivate(const std::string& name) {
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return 1;
    sockaddr_un addr;
    const socklen_t len = SocketAddress(name, addr);
    int result = 1;
    // MSG_NOSIGNAL turns a closed connection into an error instead of SIGPIPE. Success means the
    // bytes were queued, not that the window was raised.
    if (connect(fd, reinterpret_cast<sockaddr*>(&addr), len) == 0 &&
        send(fd, kActivate, sizeof kActivate - 1, MSG_NOSIGNAL) == ssize_t(sizeof kActivate - 1))
        result = 0;
    close(fd);
    return result;
}

int PollActivation() {
    if (g_listen_fd < 0) return 0;
    int served = 0;
    for (;;) {
        const int fd = accept4(g_listen_fd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) break;
        // Only a copy run by the same user may raise the window.
        ucred cred{};
        socklen_t cred_len = sizeof cred;
        if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &cred_len) != 0 || cred.uid != geteuid()) {
            close(fd);
            continue;
        }
        // The sender writes its request before closing; wait briefly for it to arrive.
        char buf[16] = {};
        ssize_t got = 0;
        // The request may arrive in pieces, so got accumulates them. Up to 50 waits of about 1 ms
        // bound the delay for each connection, as the event queue is held up meanwhile.
        for (int tries = 0; tries < 50 && got < ssize_t(sizeof kActivate - 1); ++tries) {
            const ssize_t n = recv(fd, buf + got, sizeof kActivate - 1 - size_t(got), 0);
            if (n > 0) {
                got += n;
            } else if (n == 0) {
                break;
            } else {
                usleep(1000);
            }
        }
        close(fd);
        if (got == ssize_t(sizeof kActivate - 1) && std::memcmp(buf, kActivate, size_t(got)) == 0) {
            ++served;
            ++g_activations;
            RaiseWindow(FirstWindow());
        }
    }
    return served;
}

int ActivationCount() { return g_activations; }

}  // namespace platform
