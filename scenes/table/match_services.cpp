/*
 * Draws set pictures, records drawings in an optional log, and maps int handles to talk objects so
 * that a scene can pass one on in a parameter word.
 */
#include "scenes/table/match_services.h"

#include <map>

#include "graphics/plane_base.h"

namespace {

// The talk objects of the matches being played, by handle, and the next handle.
struct TalkTable {
    std::map<int, IMatchTalk*> talks;
    int next = 1;
};

TalkTable& Talks() {
    static TalkTable table;
    return table;
}

}  // namespace


void DrawPicture(IMatchServices* services, CPlaneBase* target, CPlaneLoaderBasePre* set, const char* name, int n,
                 int x, int y) {
    // Logged before the null checks, so a run without a target or set still records the drawing.
    if (services && services->draw_log) services->draw_log->push_back({name, n, x, y});
    if (!target || !set) return;
    if (CPlaneBase* p = set->GetPlane(n)) target->BltNatural(p, x, y);
}

void LogDrawing(IMatchServices* services, const char* what, int n, int x, int y) {
    if (services && services->draw_log) services->draw_log->push_back({what, n, x, y});
}

namespace match_talk {

int Register(IMatchTalk* talk) {
    // Handle 0 stands for no talk.
    if (!talk) return 0;
    TalkTable& t = Talks();
    if (t.next <= 0) t.next = 1;
    const int h = t.next++;
    t.talks[h] = talk;
    return h;
}

// Removes the entry only; the talk object itself is not deleted, and an unknown handle is ignored.
void Unregister(int handle) { Talks().talks.erase(handle); }

IMatchTalk* Find(int handle) {
    const TalkTable& t = Talks();
    auto it = t.talks.find(handle);
    return it == t.talks.end() ? nullptr : it->second;
}

}  // namespace match_talk
