// gfx: looks at pictures the way the game sees them. Names are relative to the current folder
// (the data tree), loose or in their folder's archive.
//
//   gfx info FILE...                       size, alpha, key and load result of each picture
//   gfx show [--frames N] [--shot OUT.bmp] [--full BPP] [--keyed] [--stats] FILE...
//                                          opens the window and draws the pictures side by side
//                                          with the software cursor (until closed, or N frames):
//                                          pictures with alpha blended, the others as they are
//                                          (keyed on their colour key with --keyed); --stats prints
//                                          the process's CPU milliseconds per frame
//   gfx shot OUT.bmp FILE...               shows the pictures for a few frames and writes the
//                                          presented frame as a BMP
//   gfx sprite FILE                        sprite count, planes and frame rectangles
//   gfx pictures OUTDIR                    writes the sample tree's pictures
//   gfx transition N OLD NEW OUT.bmp [--mode M]
//                                          contact sheet of transition N, phases 0 to 240
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "frame/app_base.h"
#include "frame/file.h"
#include "graphics/dib_draw.h"
#include "graphics/mouse_layer.h"
#include "graphics/sprite.h"
#include "platform/clock.h"
#include "platform/mouse.h"
#include "platform/picture.h"
#include "platform/test_support.h"
#include "platform/window.h"
#include "gallery_pictures.h"
#include "game_pictures.h"
#include "kansen_pictures.h"
#include "menu_pictures.h"
#include "ranking_pictures.h"
#include "rule_pictures.h"
#include "quiz_pictures.h"
#include "sample_pictures.h"
#include "scene_command.h"
#include "status_pictures.h"
#include "story_pictures.h"
#include "export_pictures.h"
#include "coach_pictures.h"
#include "calendar_pictures.h"
#include "staff_pictures.h"
#include "system_pictures.h"
#include "transition_sheet.h"

namespace {

const char kCursorPicture[] = "kelo/interface/common/ic.bmp";

int Usage() {
    std::fprintf(stderr,
                 "usage: gfx info FILE...\n"
                 "       gfx show [--frames N] [--shot OUT.bmp] [--full BPP] [--keyed] [--stats] FILE...\n"
                 "       gfx shot OUT.bmp FILE...\n"
                 "       gfx sprite FILE\n"
                 "       gfx pictures OUTDIR\n"
                 "       gfx transition N OLD NEW OUT.bmp [--mode M]\n");
    return 2;
}

void StartHere() { CFile::SetStartupDirectory(); }

// Why a name that exists on disk may still not load: the game reads every name inside its data
// tree, so a leading "/" or "../" does not leave the current folder.
const char* OutsideHint(const std::string& name) {
    const bool outside = (!name.empty() && (name[0] == '/' || name[0] == '\\')) || name.rfind("..", 0) == 0;
    return outside ? " (names are read inside the current folder; run gfx from the data tree)" : "";
}

int Info(const std::vector<std::string>& files) {
    int failures = 0;
    for (const std::string& f : files) {
        CDIB32 p;
        const int r = p.Load(f.c_str(), false);
        int w = 0, h = 0;
        p.GetSize(&w, &h);
        std::printf("%s: result %d, %dx%d, alpha %s, key #%06X, loaded %s%s\n", f.c_str(), r, w, h,
                    p.HasAlpha() ? "yes" : "no", unsigned(p.GetSurface()->GetColorKey()), p.IsLoaded() ? "yes" : "no",
                    r != 0 ? OutsideHint(f) : "");
        if (r != 0) ++failures;
    }
    return failures ? 1 : 0;
}

int Sprite(const std::string& file) {
    CSpriteChara set;
    const int r = set.Load(file.c_str());
    std::printf("%s: result %d, sprites %d, planes %zu%s\n", file.c_str(), r, set.sprite_count, set.planes.size(),
                r != 0 ? OutsideHint(file) : "");
    for (size_t i = 0; i < set.planes.size(); ++i) {
        CPlaneBase* p = set.planes[i].plane;
        int w = 0, h = 0;
        p->GetSize(&w, &h);
        std::printf("  plane %zu: %dx%d, loaded %s\n", i, w, h, p->IsLoaded() ? "yes" : "no");
    }
    for (int s = 0; s < set.sprite_count; ++s) {
        const auto& frames = set.GetSprite(s)->frames;
        std::printf("  sprite %d: %zu frame(s)\n", s, frames.size());
        for (const SSPRITE_RECT& f : frames) {
            int plane = -1;
            for (size_t i = 0; i < set.planes.size(); ++i)
                if (set.planes[i].plane == f.plane) plane = int(i);
            std::printf("    plane %d rect (%d,%d)-(%d,%d) offset (%d,%d)%s\n", plane, f.rect.left, f.rect.top,
                        f.rect.right, f.rect.bottom, f.offset_x, f.offset_y, f.opaque ? " opaque" : "");
        }
    }
    return r;
}

struct ShowOptions {
    int frames = -1;  // until the window closes
    std::string shot;
    int full_bpp = 0;
    bool keyed = false;
    bool stats = false;
    std::vector<std::string> files;
};

// CPU time of the whole process (every thread), in milliseconds.
double ProcessCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1000.0 + double(t.tv_nsec) / 1e6;
}

class ShowApp : public CAppBase {
public:
    explicit ShowApp(ShowOptions o) : options_(std::move(o)) {}
    int result = 0;

    int32_t SetWindowOption(SWINDOW_OPTION& option) override {
        CAppBase::SetWindowOption(option);
        option.caption = "gfx";
        option.class_name = "ROFUSDKAPPLICATION";
        return 0;
    }

    int MainThread() override {
        CDIBDraw screen;
        if (screen.SetDisplay(options_.full_bpp != 0, 640, 480, options_.full_bpp) != 0) {
            std::fprintf(stderr, "gfx: no display mode\n");
            result = 1;
            return 0;
        }
        std::vector<std::unique_ptr<CDIB32>> pictures;
        for (const std::string& f : options_.files) {
            auto p = std::make_unique<CDIB32>();
            const int r = p->Load(f.c_str(), false);
            if (r != 0) std::fprintf(stderr, "gfx: %s: load result %d%s\n", f.c_str(), r, OutsideHint(f));
            pictures.push_back(std::move(p));
        }
        CMouseLayer cursor;
        auto* arrow = new CDIB32;
        if (arrow->Load(kCursorPicture, false) != 0) {
            // No data tree here: a plain white block stands in for the arrow.
            arrow->CreateSurface(8, 8);
            arrow->GetSurface()->Clear(0x00FFFFFF);
            arrow->SetColorKey(0, 255, 0);
        }
        cursor.SetPlane(smart_ptr<CPlaneBase>(arrow), 1, 1);

        // The pictures side by side, rows wrapping at the screen's width.
        std::vector<std::pair<int, int>> places;
        {
            int x = 0, y = 0, row_h = 0;
            for (size_t i = 0; i < pictures.size(); ++i) {
                int w = 0, h = 0;
                pictures[i]->GetSize(&w, &h);
                if (x > 0 && x + w > 640) {
                    x = 0;
                    y += row_h;
                    row_h = 0;
                }
                places.emplace_back(x, y);
                if (w > 0 && h > 0 && y >= 480) {
                    std::fprintf(stderr, "gfx: %s lies below the screen at (%d, %d); show it alone\n",
                                 options_.files[i].c_str(), x, y);
                }
                x += w;
                if (h > row_h) row_h = h;
            }
        }
        const double cpu_start = ProcessCpuMs();
        const uint32_t wall_start = platform::TickMs();
        int frames = 0;
        for (; options_.frames < 0 || frames < options_.frames; ++frames) {
            if (!PumpMessages()) break;
            screen.Clear(nullptr);
            for (size_t i = 0; i < pictures.size(); ++i) {
                CDIB32* p = pictures[i].get();
                const int x = places[i].first, y = places[i].second;
                if (options_.keyed || p->HasAlpha()) {
                    screen.BltNatural(p, x, y, nullptr, nullptr, nullptr);
                } else {
                    screen.BltOpaque(p, x, y, nullptr, nullptr, nullptr);
                }
            }
            screen.Refresh(nullptr, true);
            platform::SleepMs(33);
        }
        if (options_.stats && frames > 0) {
            const double cpu = ProcessCpuMs() - cpu_start;
            const uint32_t wall = platform::TickMs() - wall_start;
            std::printf("frames %d, cpu %.3f ms per frame (%.1f ms in all, %u ms wall), %s\n", frames, cpu / frames,
                        cpu, unsigned(wall), screen.IsFullScreen() ? "full screen" : "window");
        }
        if (!options_.shot.empty()) {
            int px = 0, py = 0;
            platform::GetMousePosition(GetHWnd(), px, py);
            // Headless, the presenter's last frame; otherwise the back buffer as presented.
            const uint32_t* pixels = nullptr;
            std::vector<uint32_t> frame;
            if (platform::IsHeadless() && platform::HeadlessLastFrame().size() == 640u * 480u) {
                pixels = platform::HeadlessLastFrame().data();
            } else if (screen.GetBackBuffer()) {
                CDIB32Base* s = screen.GetBackBuffer()->GetSurface();
                frame.assign(s->GetPtr(), s->GetPtr() + size_t(s->Width()) * s->Height());
                const bool reduce16 = screen.IsFullScreen() && screen.GetModeBpp() == 16;
                for (uint32_t& v : frame) {
                    v &= 0x00FFFFFFu;
                    if (reduce16) {
                        // As the display shows a 16-bit mode: 5-6-5, widened by repeating the top bits.
                        const uint32_t r = (v >> 19) & 31, g = (v >> 10) & 63, b = (v >> 3) & 31;
                        v = (((r << 3) | (r >> 2)) << 16) | (((g << 2) | (g >> 4)) << 8) | ((b << 3) | (b >> 2));
                    }
                }
                pixels = frame.data();
            }
            if (!pixels || platform::SaveBmp24(options_.shot.c_str(), pixels, 640, 480) != 0) {
                std::fprintf(stderr, "gfx: cannot write %s\n", options_.shot.c_str());
                result = 1;
            } else {
                std::printf("%s: presented frame written; cursor at (%d, %d)\n", options_.shot.c_str(), px, py);
            }
        }
        return 0;
    }

private:
    ShowOptions options_;
};

int Show(ShowOptions options) {
    ShowApp app(std::move(options));
    app.Run();
    return app.result;
}

}  // namespace

int main(int argc, char** argv) {
    StoreWinMainArgs(argc, argv);
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) return Usage();
    const std::string cmd = args[0];
    args.erase(args.begin());
    if (cmd == "pictures") {
        if (args.size() != 1) return Usage();
        // The rule pictures last: they add entries to lists the others write.
        const int r = WriteSamplePictures(args[0]) != 0 || WriteGamePictures(args[0]) != 0 ||
                              WriteMenuPictures(args[0]) != 0 || WriteRulePictures(args[0]) != 0 ||
                              WriteKansenPictures(args[0]) != 0 || WriteStoryPictures(args[0]) != 0 ||
                              WriteSystemPictures(args[0]) != 0 || WriteExportPictures(args[0]) != 0 ||
                              WriteQuizPictures(args[0]) != 0 || WriteGalleryPictures(args[0]) != 0 ||
                              WriteStatusPictures(args[0]) != 0 || WriteCoachPictures(args[0]) != 0 ||
                              WriteRankingPictures(args[0]) != 0 || WriteCalendarPictures(args[0]) != 0 ||
                              WriteStaffPictures(args[0]) != 0
                          ? 1
                          : 0;
        if (r != 0) std::fprintf(stderr, "gfx: cannot write the sample pictures under %s\n", args[0].c_str());
        return r;
    }
    StartHere();
    if (cmd == "info") {
        if (args.empty()) return Usage();
        return Info(args);
    }
    if (cmd == "transition") return TransitionSheet(args);
    if (cmd == "scene") return SceneCommand(args);
    if (cmd == "sprite") {
        if (args.size() != 1) return Usage();
        return Sprite(args[0]);
    }
    if (cmd == "show" || cmd == "shot") {
        ShowOptions o;
        size_t i = 0;
        if (cmd == "shot") {
            if (args.empty()) return Usage();
            o.shot = args[i++];
            o.frames = 15;
        }
        for (; i < args.size(); ++i) {
            if (args[i] == "--frames" && i + 1 < args.size()) {
                o.frames = std::atoi(args[++i].c_str());
            } else if (args[i] == "--shot" && i + 1 < args.size()) {
                o.shot = args[++i];
            } else if (args[i] == "--keyed") {
                o.keyed = true;
            } else if (args[i] == "--stats") {
                o.stats = true;
            } else if (args[i] == "--full" && i + 1 < args.size()) {
                o.full_bpp = std::atoi(args[++i].c_str());
            } else {
                o.files.push_back(args[i]);
            }
        }
        if (o.files.empty()) return Usage();
        return Show(std::move(o));
    }
    return Usage();
}
