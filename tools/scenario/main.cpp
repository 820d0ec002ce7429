// scenario: plays a scenario file the way the game's talk scene does. Names are relative to the
// current folder (the data tree), loose or in their folder's archive.
//
//   scenario play FILE [--layout FILE] [--click-every N] [--frames N] [--shots DIR]
//                 [--shot-every N] [--start LABEL] [--choose K]
//        opens the window (headless with NUPIRA_HEADLESS=1) and plays FILE in the message window
//        of the layout (default "kelo/cfg/layout_define.txt") until it ends, the window closes
//        or N frames have passed. --click-every N clicks by itself every N frames (on a choice
//        page: choice K, default 0). --shots writes the presented frame as DIR/frameNNNNN.bmp
//        every --shot-every frames (default 10). Prints one line a page and the choice result.
//   scenario samples OUTDIR
//        writes the scenario sample pictures and sounds of the sample tree
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "frame/app_base.h"
#include "frame/file.h"
#include "frame/key.h"
#include "frame/mouse.h"
#include "graphics/dib_draw.h"
#include "graphics/plane_loader.h"
#include "platform/charset.h"
#include "platform/clock.h"
#include "platform/picture.h"
#include "platform/test_support.h"
#include "platform/window.h"
#include "sample_art.h"
#include "sound/bgm_loader.h"
#include "sound/direct_sound.h"
#include "sound/se_loader.h"
#include "text/scenario_draw.h"
#include "text/text_draw.h"
#include "tools/frame_shots.h"

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: scenario play FILE [--layout FILE] [--click-every N] [--frames N] [--shots DIR]\n"
                 "                     [--shot-every N] [--start LABEL] [--choose K]\n"
                 "       scenario samples OUTDIR\n");
    return 2;
}

using tool::Number;

// The defaults switch features off: click_every 0 means no scripted clicks, frames -1 means no
// limit, and an empty shots or start means none was asked for.
struct PlayOptions {
    std::string file;
    std::string layout = "kelo/cfg/layout_define.txt";
    int click_every = 0;
    int frames = -1;
    std::string shots;
    int shot_every = 10;
    std::string start;
    int choose = 0;
};

// The window's mouse, with a scripted left click laid over it on request.
class ToolMouse : public CMouseEx {
public:
    // The real mouse is read first and the scripted click is written over it, so the click wins
    // for this snapshot. The return value stays that of the real read.
    int TakeSnapshot() override {
        const int r = CMouseEx::TakeSnapshot();
        if (click_) {
            m_nX = click_x_;
            m_nY = click_y_;
            m_nButton |= 2;
            m_bLBS = 1;
            m_nGuardTime = 0;
        }
        return r;
    }
    // The setting lasts until the next call, so the play loop calls this every frame; passing
    // false is what lets the button go again.
    void Script(bool click, int x, int y) {
        click_ = click;
        click_x_ = x;
        click_y_ = y;
    }

private:
    bool click_ = false;
    int click_x_ = 0;
    int click_y_ = 0;
};

// The exit code travels through result, because MainThread returns 0 even when playing fails; main
// reads it after Run.
class PlayApp : public CAppBase {
public:
    explicit PlayApp(PlayOptions o) : options_(std::move(o)) {}
    int result = 0;

    // The base class fills in the options first; the caption set afterwards replaces its own.
    int32_t SetWindowOption(SWINDOW_OPTION& option) override {
        CAppBase::SetWindowOption(option);
        option.caption = "scenario";
        return 0;
    }

    int MainThread() override {
        CDIBDraw screen;
        if (screen.SetDisplay(false, 640, 480, 0) != 0) {
            std::fprintf(stderr, "scenario: no display mode\n");
            result = 1;
            return 0;
        }
        // AddUser and RemoveUser enclose the whole of Play. The player and the sound loaders are
        // locals of Play, so they are gone before the user is removed.
        CDirectSoundHolder::AddUser();
        result = Play(screen);
        CDirectSoundHolder::RemoveUser();
        return 0;
    }

private:
    // Connects the player to its text, sound, picture and input objects, loads the layout, opens
    // the scenario and then runs the frame loop. Returns 1 when the layout or scenario cannot be
    // opened, else 0, also when the run is cut off by the window or the frame limit.
    int Play(CDIBDraw& screen) {
        CScenarioDraw player;
        smart_ptr<CTextDrawBase> text(new CTextDrawDIB32A);
        // The smart_ptr owns the mouse; the raw pointer is kept beside it because the loop needs
        // Script, which ToolMouse adds to its base.
        ToolMouse* mouse_p = new ToolMouse;
        smart_ptr<CMouseEx> mouse(mouse_p);
        CKey* keys_p = new CKey;
        keys_p->GetKeyboard().Init();
        smart_ptr<CVirtualKey> keys(keys_p);
        smart_ptr<CSELoader> se(new CSELoader);
        smart_ptr<CBGMLoader> bgm(new CBGMLoader);
        // The five picture kinds each get a loader of their own: background, SC, face, name and
        // button.
        smart_ptr<CPlaneLoaderBasePre> sets[5];
        for (auto& s : sets) s = smart_ptr<CPlaneLoaderBasePre>(new CPlaneLoader);
        player.SetTextDraw(text);
        player.SetSELoader(se);
        player.SetBGMLoader(bgm);
        player.SetBGLoader(sets[0]);
        player.SetSCLoader(sets[1]);
        player.SetFaceLoader(sets[2]);
        player.SetNameLoader(sets[3]);
        player.SetButtonLoader(sets[4]);
        player.SetVirtualKey(keys);
        player.SetMouse(mouse);
        smart_ptr<std::vector<std::string>> replace(new std::vector<std::string>{"\x82\xA0\x82\xC8\x82\xBD"});
        player.SetReplaceStrings(replace);

        // Code 1 is an unreadable file. Other nonzero codes come with a message from the player,
        // which is in Shift-JIS and is converted for the terminal.
        const int layout = player.SetConfigFile(options_.layout);
        if (layout == 1) {
            std::fprintf(stderr, "scenario: cannot read the layout %s\n", options_.layout.c_str());
            return 1;
        }
        if (layout != 0) {
            std::fprintf(stderr, "scenario: %s: %s\n", options_.layout.c_str(),
                         platform::SjisToUtf8(player.GetLastError()).c_str());
            return 1;
        }
        // Has to come before Open, which looks the label up and fails with code 1 when it is
        // missing.
        if (!options_.start.empty()) player.SetStartLabel(options_.start);
        const int open = player.Open(options_.file);
        if (open != 0) {
            std::fprintf(stderr, "scenario: %s: %s\n", options_.file.c_str(),
                         open == 1 ? "cannot be read, or the start label is missing" : "ends before its first page");
            return 1;
        }
        player.SetSkipEnable(true);
        if (!options_.shots.empty()) {
            std::error_code ec;
            std::filesystem::create_directories(options_.shots, ec);
        }

        // Remembers where the last printed page starts in the text. A different start means a new
        // page, and null makes the first one count as new.
        const char* shown_page = nullptr;
        int pages = 0;
        int ended = 0;
        bool click_next = false;
        int frame = 0;
        // A negative limit never ends the loop. Otherwise a limit of 100 plays frames 0 to 99 and
        // leaves frame at 100.
        for (; options_.frames < 0 || frame < options_.frames; ++frame) {
            if (!PumpMessages()) break;
            // A scripted click lands on the chosen choice, else inside the message window.
            int cx = 320, cy = 420;
            // The position is worked out every frame because the glyphs of a choice differ from
            // page to page. If no choice can be located, the default point stays.
            if (player.IsChoicePage()) ChoiceCentre(player, *text, &cx, &cy);
            // Script must come before TakeSnapshot, since the click is laid over the mouse only
            // while the snapshot is taken.
            mouse_p->Script(click_next, cx, cy);
            mouse->TakeSnapshot();
            keys->PollDevices();
            player.SetWindowEnable(player.GetGameOption(1) == 0);
            // Drawing comes before moving, so the picture shows the state that the previous
            // frame's OnMove left; this frame's input shows in the next one.
            player.OnDraw(screen.GetBackBuffer());
            ended = player.OnMove();
            se->UpdateRequests();
            // Checked after OnMove, which may turn the page. On the frame that ends the scenario
            // no page is printed, so the page count covers only pages that were played.
            if (text->page_start.read != shown_page && ended == 0) {
                shown_page = text->page_start.read;
                PrintPage(++pages, frame, player, *text);
            }
            screen.Refresh(nullptr, true);
            // Taken after Refresh, so that the file shows the frame as presented.
            if (!options_.shots.empty() && frame % options_.shot_every == 0) Shot(screen, frame);
            // Decided one frame ahead: with click_every 10, frame 9 sets the flag, frame 10
            // carries the click, and the end of frame 10 clears it. The next click falls on frame
            // 20.
            click_next = options_.click_every > 0 && (frame + 1) % options_.click_every == 0;
            if (ended) break;
            // A headless run does not wait, so it goes as fast as it can; with a window the pause
            // holds it to about 60 frames a second at most.
            if (!platform::IsHeadless()) platform::SleepMs(16);
        }
        // One more shot keeps the last picture whatever shot_every is. After a frame limit of 100
        // it is numbered 100; after a break it carries the number of the frame where the loop
        // stopped.
        if (!options_.shots.empty()) Shot(screen, frame);
        std::printf("end: %s after %d frames, %d pages; choice %d\n",
                    ended == 0 ? "stopped" : ended == 2 ? "the scenario ended" : "stop point reached", frame, pages,
                    player.GetSelectResult());
        return 0;
    }

    // The centre of choice K's glyphs on the screen (choice 0 when K is not on the page).
    void ChoiceCentre(CScenarioDraw& player, CTextDrawBase& text, int* x, int* y) const {
        // Holds two glyph indices for each choice, the first glyph and the one past the last.
        // Choice 2, for example, is in entries 4 and 5.
        const std::vector<int32_t>& ch = text.choices;
        const int glyphs = int(text.glyphs.size());
        // K is tried first, then 0. When neither gives a usable range, x and y are left as the
        // caller set them.
        for (int k : {options_.choose, 0}) {
            if (2 * size_t(k) + 1 >= ch.size()) continue;
            const int first = ch[2 * size_t(k)], end = ch[2 * size_t(k) + 1];
            // An empty range, or one reaching past the glyphs now laid out, is passed over before
            // it is used as an index.
            if (!(first >= 0 && first < end && end <= glyphs)) continue;
            // Grows to the smallest rectangle around all glyphs of the choice, so a choice that
            // runs over two lines is covered too.
            Rect r = text.glyphs[size_t(first)];
            for (int g = first + 1; g < end; ++g) {
                r.left = std::min(r.left, text.glyphs[size_t(g)].left);
                r.top = std::min(r.top, text.glyphs[size_t(g)].top);
                r.right = std::max(r.right, text.glyphs[size_t(g)].right);
                r.bottom = std::max(r.bottom, text.glyphs[size_t(g)].bottom);
            }
            // Glyph rectangles are relative to the message window, so its position is added. With
            // left 10, right 100 and the window at x 40, the click lands at 40 + 55 = 95.
            int mx = 0, my = 0;
            player.GetMessagePos(&mx, &my);
            *x = mx + (r.left + r.right) / 2;
            *y = my + (r.top + r.bottom) / 2;
            return;
        }
    }

    void PrintPage(int n, int frame, CScenarioDraw& p, CTextDrawBase& t) {
        const char* start = t.page_start.read;
        const char* end = t.next_page.read ? t.next_page.read : start;
        int plain = 0;
        for (const char* q = start; q && q < end && plain < 24;) {
            if (*q == '<') {
                while (q < end && *q != '>') ++q;
                ++q;
                continue;
            }
            ++q;
            ++plain;
        }
        // The choice mark is tested first, so a choice page that also has auto frames is printed
        // as a choice page.
        std::printf("page %d (frame %d, offset %d): bg %d, chara %d %d %d, plate %d, face %d, bgm %d, glyphs %zu, "
                    "logged %d%s\n",
                    n, frame, t.page_start.GetReadOffset(), p.GetBG(), p.GetChara(0), p.GetChara(1), p.GetChara(2),
                    p.GetNamePlate(), p.GetFaceMark(), p.GetBGM(), t.glyphs.size(), p.GetBackLogManager()->GetCount(),
                    p.IsChoicePage() ? ", choice page" : (p.GetAutoFrames() ? ", auto" : ""));
    }

    void Shot(CDIBDraw& screen, int frame) { tool::WriteFrameShot(screen, options_.shots, frame, "scenario"); }

    PlayOptions options_;
};

}  // namespace

int main(int argc, char** argv) {
    StoreWinMainArgs(argc, argv);
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) return Usage();
    const std::string cmd = args[0];
    args.erase(args.begin());
    if (cmd == "samples") {
        if (args.size() != 1) return Usage();
        const int r = WriteScenarioSamples(args[0]);
        if (r != 0) std::fprintf(stderr, "scenario: cannot write the samples under %s\n", args[0].c_str());
        return r;
    }
    if (cmd != "play") return Usage();
    PlayOptions o;
    // An option given last, without its value, matches none of the value branches and cannot pass
    // as FILE because of its dash, so "play a.txt --frames" ends in the usage text. So does a
    // second file name.
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool has_value = i + 1 < args.size();
        if (a == "--layout" && has_value) {
            o.layout = args[++i];
        } else if (a == "--click-every" && has_value) {
            if (!Number(args[++i], 1, 1000000, o.click_every)) return Usage();
        } else if (a == "--frames" && has_value) {
            if (!Number(args[++i], 1, 100000000, o.frames)) return Usage();
        } else if (a == "--shots" && has_value) {
            o.shots = args[++i];
        } else if (a == "--shot-every" && has_value) {
            // The lower bound of 1 matters: the play loop takes the frame number modulo this
            // value.
            if (!Number(args[++i], 1, 1000000, o.shot_every)) return Usage();
        } else if (a == "--start" && has_value) {
            o.start = args[++i];
        } else if (a == "--choose" && has_value) {
            if (!Number(args[++i], 0, 63, o.choose)) return Usage();
        } else if (!a.empty() && a[0] != '-' && o.file.empty()) {
            o.file = a;
        } else {
            return Usage();
        }
    }
    if (o.file.empty()) return Usage();
    // One line a page, also when the output is a pipe or a file.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    // Must precede Run, because the layout and scenario names are looked up from this folder.
    CFile::SetStartupDirectory();
    PlayApp app(o);
    app.Run();
    return app.result;
}
