/*
 * Merges two sources into one stream of messages: a mutex-guarded queue, filled by PostMessage and
 * the script functions, and SDL events, which Translate turns into messages. PeekMessage tries the
 * queue first and SDL second. GetMessage repeats it and waits in between, on SDL when video is
 * ready and otherwise on the condition variable, which is why Enqueue has to signal both.
 * Translate also carries the held mouse buttons from one event to the next.
 */
#include "platform/events.h"

#include <SDL.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>

#include "platform/charset.h"
#include "platform/keyboard.h"
#include "platform/single_instance.h"
#include "platform/test_support.h"
#include "platform/window.h"
#include "platform/window_internal.h"

namespace platform {
namespace {

// The program's own queue: posted messages (any thread) and, headless, the scripted events.
std::mutex g_mutex;
std::condition_variable g_cv;
std::deque<Message> g_queue;
// Guarded by g_mutex. GetMessage calls it when video is not ready and no message is waiting; a
// false result makes GetMessage return -1.
std::function<bool()> g_wait_hook;
MsgParam g_buttons = 0;  // mouse buttons held, as the events reported them

bool PopQueued(Message& out) {
    std::lock_guard<std::mutex> lock(g_mutex);
    if (g_queue.empty()) return false;
    out = g_queue.front();
    g_queue.pop_front();
    // The text lives inside the Message, so the pointer can be set only after the copy; one made
    // earlier would address the queue's element, which is gone by now.
    if (out.msg == kMsgText) out.lparam = reinterpret_cast<MsgParam>(out.text);
    return true;
}

MsgParam Modifiers(uint16_t mod) {
    MsgParam m = 0;
    if (mod & KMOD_SHIFT) m |= kModShift;
    if (mod & KMOD_CTRL) m |= kModCtrl;
    if (mod & KMOD_ALT) m |= kModAlt;
    return m;
}

MsgParam ButtonFlag(uint8_t button) {
    if (button == SDL_BUTTON_LEFT) return kButtonLeft;
    if (button == SDL_BUTTON_RIGHT) return kButtonRight;
    return 0;
}

// Turns one SDL event into a message; false for events the program does not use.
bool Translate(const SDL_Event& e, Message& out) {
    out = Message();
    switch (e.type) {
    case SDL_QUIT:
        out.window = FirstWindow();
        out.msg = kMsgClose;
        // SDL_QUIT names no window, so the first one gets the close request; with no window left
        // the event is dropped.
        return out.window != nullptr;
    case SDL_WINDOWEVENT:
        out.window = detail::FindBySdlId(e.window.windowID);
        if (!out.window) return false;
        switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE: out.msg = kMsgClose; return true;
        case SDL_WINDOWEVENT_MINIMIZED:
            out.msg = kMsgSize;
            out.wparam = kSizeMinimized;
            return true;
        case SDL_WINDOWEVENT_RESTORED: {
            int w = 0, h = 0;
            GetClientSize(out.window, w, h);
            out.msg = kMsgSize;
            out.wparam = kSizeRestored;
            out.lparam = MakePoint(w, h);
            return true;
        }
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            out.msg = kMsgActivate;
            out.wparam = 1;
            return true;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            out.msg = kMsgActivate;
            out.wparam = 0;
            // A button released while another program has the focus may not be reported here, so
            // none is kept as held.
            g_buttons = 0;
            return true;
        case SDL_WINDOWEVENT_EXPOSED: out.msg = kMsgPaint; return true;
        default: return false;
        }
    case SDL_MOUSEMOTION:
        out.window = detail::FindBySdlId(e.motion.windowID);
        // Mouse, key and text events without a known window go to the first window, whereas window
        // events are dropped in that case.
        if (!out.window) out.window = FirstWindow();
        out.msg = kMsgMouseMove;
        g_buttons = ((e.motion.state & SDL_BUTTON_LMASK) ? kButtonLeft : 0) |
                    ((e.motion.state & SDL_BUTTON_RMASK) ? kButtonRight : 0);
        out.wparam = g_buttons;
        out.lparam = MakePoint(e.motion.x, e.motion.y);
        return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        const MsgParam flag = ButtonFlag(e.button.button);
        if (!flag) return false;
        const bool down = e.type == SDL_MOUSEBUTTONDOWN;
        out.window = detail::FindBySdlId(e.button.windowID);
        if (!out.window) out.window = FirstWindow();
        // The button word is updated before it is copied to wparam: pressing left while right is
        // held gives 3, and releasing left then gives 1.
        if (down)
            g_buttons |= flag;
        else
            g_buttons &= ~flag;
        if (flag == kButtonLeft)
            out.msg = down ? kMsgLButtonDown : kMsgLButtonUp;
        else
            out.msg = down ? kMsgRButtonDown : kMsgRButtonUp;
        out.wparam = g_buttons;
        out.lparam = MakePoint(e.button.x, e.button.y);
        return true;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        // Auto-repeat is no change of key state, so it is not noted. This comes before the
        // accelerator test so that those keys are noted too.
        if (!e.key.repeat) detail::NoteKeyEvent(int(e.key.keysym.scancode), e.type == SDL_KEYDOWN);
        out.window = detail::FindBySdlId(e.key.windowID);
        if (!out.window) out.window = FirstWindow();
        if (e.type == SDL_KEYDOWN) {
            const uint16_t mod = e.key.keysym.mod;
            // The GUI key has no modifier flag of its own. The extra 0x80 makes the exact
            // comparisons in AcceleratorCommand fail: Alt with GUI gives 0x84, not kModAlt.
            const MsgParam mods = Modifiers(mod) | ((mod & KMOD_GUI) ? 0x80 : 0);
            if (const MsgParam cmd = AcceleratorCommand(int(e.key.keysym.scancode), mods,
                                                        IsWindowFullScreen(out.window))) {
                // A held accelerator key sends its command once. Its release still arrives as
                // kMsgKeyUp, since only presses are tested.
                if (e.key.repeat) return false;
                out.msg = kMsgCommand;
                out.wparam = cmd;
                return true;
            }
        }
        out.msg = e.type == SDL_KEYDOWN ? kMsgKeyDown : kMsgKeyUp;
        out.wparam = MsgParam(e.key.keysym.scancode);
        out.lparam = Modifiers(e.key.keysym.mod) | (e.key.repeat ? kKeyRepeat : 0);
        return true;
    }
    case SDL_TEXTINPUT: {
        out.window = detail::FindBySdlId(e.text.windowID);
        if (!out.window) out.window = FirstWindow();
        const std::string sjis = Utf8ToSjis(e.text.text);
        if (sjis.empty()) return false;
        const size_t n = std::min(sjis.size(), sizeof out.text - 1);
        std::memcpy(out.text, sjis.data(), n);
        out.text[n] = 0;
        out.msg = kMsgText;
        out.wparam = MsgParam(n);
        // Points into the caller's Message, so it holds only as long as that object lives and is
        // not filled again.
        out.lparam = reinterpret_cast<MsgParam>(out.text);
        return true;
    }
    default: return false;
    }
}

}  // namespace

// Modifiers must match exactly, so Alt+Shift+W gives 0. The repeat bit is removed first, which
// lets callers pass the lParam of a kMsgKeyDown unchanged.
MsgParam AcceleratorCommand(int key, MsgParam modifiers, bool fullscreen) {
    const MsgParam mods = modifiers & ~kKeyRepeat;
    if (mods == kModAlt) {
        switch (key) {
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER: return fullscreen ? kCmdWindowMode : kCmdFullScreen32;
        case SDL_SCANCODE_1: return kCmdFullScreen16;
        case SDL_SCANCODE_2: return kCmdFullScreen24;
        case SDL_SCANCODE_3: return kCmdFullScreen32;
        case SDL_SCANCODE_W: return kCmdWindowMode;
        default: return 0;
        }
    }
    if (mods == 0 && key == SDL_SCANCODE_F1) return kCmdVersion;
    return 0;
}

namespace detail {
void Enqueue(const Message& m) {
    {
        // The lock ends with this block, so the woken thread can take it at once and SDL is not
        // called while it is held.
        std::lock_guard<std::mutex> lock(g_mutex);
        g_queue.push_back(m);
    }
    g_cv.notify_all();
    if (VideoReady()) {
        SDL_Event e;
        std::memset(&e, 0, sizeof e);
        // The event carries no message; it only ends SDL_WaitEventTimeout, after which GetMessage
        // looks at the queue again.
        e.type = WakeEventType();
        SDL_PushEvent(&e);
    }
}
}  // namespace detail

bool PeekMessage(Message& out) {
    PollActivation();
    if (PopQueued(out)) return true;
    if (!detail::VideoReady()) return false;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (Translate(e, out)) return true;
    }
    return false;
}

int GetMessage(Message& out) {
    for (;;) {
        if (PeekMessage(out)) return out.msg == kMsgQuit ? 0 : 1;
        if (detail::VideoReady()) {
            // Wake at least every 100 ms to serve activation requests.
            SDL_Event e;
            // SDL_WaitEventTimeout removes the event from SDL's queue, so it must be translated
            // here or it would be lost.
            if (SDL_WaitEventTimeout(&e, 100) && Translate(e, out)) return out.msg == kMsgQuit ? 0 : 1;
            continue;
        }
        std::function<bool()> hook;
        {
            std::lock_guard<std::mutex> lock(g_mutex);
            // The hook is copied under the lock but called without it, so it can post messages or
            // replace itself without a deadlock.
            hook = g_wait_hook;
        }
        if (hook) {
            if (!hook()) return -1;
            std::lock_guard<std::mutex> lock(g_mutex);
            if (!g_queue.empty()) continue;
        }
        std::unique_lock<std::mutex> lock(g_mutex);
        // With a hook the wait is 1 ms, so that it soon runs again; without one, 100 ms limits the
        // delay before PeekMessage serves activation requests.
        g_cv.wait_for(lock, std::chrono::milliseconds(hook ? 1 : 100), [] { return !g_queue.empty(); });
    }
}

void PostMessage(WindowHandle window, uint32_t msg, MsgParam wparam, MsgParam lparam) {
    Message m;
    m.window = window;
    m.msg = msg;
    m.wparam = wparam;
    m.lparam = lparam;
    detail::Enqueue(m);
}

void PostQuit(int exit_code) { PostMessage(nullptr, kMsgQuit, exit_code, 0); }

// Empties only the program's own queue; events waiting in SDL and the held buttons stay.
void ClearMessages() {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_queue.clear();
}

void ScriptMessage(WindowHandle window, uint32_t msg, MsgParam wparam, MsgParam lparam) {
    PostMessage(window, msg, wparam, lparam);
}

void ScriptText(WindowHandle window, const char* sjis) {
    Message m;
    m.window = window;
    m.msg = kMsgText;
    const size_t n = std::min(std::strlen(sjis), sizeof m.text - 1);
    std::memcpy(m.text, sjis, n);
    // lparam is left at 0 because PopQueued points it at the text on delivery.
    m.wparam = MsgParam(n);
    detail::Enqueue(m);
}

void SetHeadlessWaitHook(std::function<bool()> hook) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_wait_hook = std::move(hook);
}

}  // namespace platform
