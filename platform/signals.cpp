#include "platform/signals.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <mutex>

#include "platform/thread.h"

namespace platform {
namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

static_assert(std::atomic<int>::is_always_lock_free, "the signal handler needs a lock-free flag");

std::atomic<int> g_signal{0};
std::atomic<WindowHandle> g_window{nullptr};
int g_pipe[2] = {-1, -1};  // the handler writes a byte, the watcher thread reads it
std::once_flag g_once;
bool g_caught = false;

// Async-signal-safe: an atomic store and a write.
void OnSignal(int sig) {
    const int saved = errno;
    int none = 0;
    g_signal.compare_exchange_strong(none, sig);
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = write(g_pipe[1], &byte, 1);
    errno = saved;
}

// Turns each byte of the pipe into a wake-up of the message loop.
void Watch(void*) {
    for (;;) {
        char byte = 0;
        const ssize_t n = read(g_pipe[0], &byte, 1);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        const int sig = g_signal.load();
        if (WindowHandle window = g_window.load(); window && sig != 0) PostMessage(window, kMsgUser, kWakeEndSignal, sig);
    }
}

bool Install() {
    if (pipe2(g_pipe, O_CLOEXEC) != 0) return false;
    // A full pipe must not block the handler: the byte already there wakes the watcher.
    fcntl(g_pipe[1], F_SETFL, fcntl(g_pipe[1], F_GETFL) | O_NONBLOCK);
    if (!StartDetachedThread(Watch, nullptr)) return false;
    // SDL would make SIGINT and SIGTERM a quit event, which the game reads as the close box.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int sig : kSignals)
        if (sigaction(sig, &action, nullptr) != 0) return false;
    return true;
}

}  // namespace

bool CatchEndSignals() {
    std::call_once(g_once, [] { g_caught = Install(); });
    return g_caught;
}

void SetEndSignalWindow(WindowHandle window) { g_window = window; }

int EndSignalNumber() { return g_signal.load(); }

void ClearEndSignal() { g_signal = 0; }

}  // namespace platform
