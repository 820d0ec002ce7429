#include "scenes/table/match_services.h"

#include <map>

#include "graphics/plane_base.h"

namespace {
IMatchServices* g_services = nullptr;
std::map<int, IMatchTalk*> g_talks;
int g_next_handle = 1;
}  // namespace

void SetMatchServices(IMatchServices* services) { g_services = services; }
IMatchServices* GetMatchServices() { return g_services; }

void DrawPicture(CPlaneBase* target, CPlaneLoaderBasePre* set, const char* name, int n, int x, int y) {
    if (g_services && g_services->draw_log) g_services->draw_log->push_back({name, n, x, y});
    if (!target || !set) return;
    if (CPlaneBase* p = set->GetPlane(n)) target->BltNatural(p, x, y);
}

void LogDrawing(const char* what, int n, int x, int y) {
    if (g_services && g_services->draw_log) g_services->draw_log->push_back({what, n, x, y});
}

namespace match_talk {

int Register(IMatchTalk* talk) {
    if (!talk) return 0;
    if (g_next_handle <= 0) g_next_handle = 1;
    const int h = g_next_handle++;
    g_talks[h] = talk;
    return h;
}

void Unregister(int handle) { g_talks.erase(handle); }

IMatchTalk* Find(int handle) {
    auto it = g_talks.find(handle);
    return it == g_talks.end() ? nullptr : it->second;
}

}  // namespace match_talk
