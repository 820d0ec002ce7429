#include "game/app_main_window.h"

#include <vector>

#include "platform/clock.h"
#include "platform/window.h"

int32_t CAppMainWindow::SetWindowOption(SWINDOW_OPTION& option) {
    option.caption = "\x83\x6B\x83\x73\x83\x89";  // ヌピラ
    option.class_name = "ROFUSDKAPPLICATION";
    option.width = 640;
    option.height = 480;
    option.style = kWsDefault;
    return 0;
}

// The close box ends the program.
int32_t CAppMainWindow::OnPreClose() { return 0; }

// A minimal frame loop until the application object takes over: pump, present a black
// frame, 30 frames per second.
int CAppMainWindow::MainThread() {
    SetStopWhenMinimized(true);
    std::vector<uint32_t> back(640 * 480, 0);
    constexpr uint32_t kStep = 65536000u / 30u;  // one frame in 16.16 ms
    uint32_t next = platform::TickMs() << 0;
    uint32_t frac = 0;
    while (PumpMessages()) {
        platform::Present(GetWindow().GetHandle(), back.data(), 640, 480, 640 * 4, 32);
        frac += kStep;
        next += frac >> 16;
        frac &= 0xFFFF;
        const uint32_t now = platform::TickMs();
        const int32_t early = int32_t(next - now);
        if (early > 0)
            platform::SleepMs(uint32_t(early));
        else if (early < -7)
            next = now - 7;
    }
    return 0;
}
