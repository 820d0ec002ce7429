/*
 * Loads and draws the parts that the coaching screens have in common. The functions keep no state:
 * the caller owns the plane sets, pictures and text and passes them in on each call. A screen
 * opens its sets with OpenSet, draws the panel and then its rows, and places further markers with
 * BandWidth and MarkerX so that they share the rows' scale. A missing plane is skipped and the
 * rest is still drawn.
 */
#include "scenes/training/sidou_panel.h"

#include <algorithm>

#include "game/app.h"
#include "game/chara_manager.h"
#include "game/chara_skill.h"
#include "graphics/geometry.h"
#include "graphics/plane_base.h"
#include "platform/charset.h"

namespace sidou_panel {

namespace {

// Name, low end and high end labels of abilities 1-4 (abilities 3 and 4 share their ends).
constexpr int kLabels[4][3] = {{10, 14, 15}, {11, 16, 17}, {12, 18, 19}, {13, 18, 19}};

}  // namespace

smart_ptr<CPlaneLoader> OpenSet(int index) {
    smart_ptr<CPlaneLoader> set(new CPlaneLoader);
    set->Set(CApp::GetConfigPath(index));
    set->SetColorKey(0, 255, 0);
    return set;
}

void LoadPicture(CDIB32& picture, const std::string& name) {
    // Load answers 0 on success. Both failures release the picture, so one from an earlier call
    // cannot linger.
    if (name.empty() || picture.Load(name.c_str()) != 0) picture.Release();
}

void LoadChara(CCharaManager* db, int chara, CDIB32& tati, CCharaSkill& skill) {
    // Without a database the picture and the skill keep what they held.
    if (!db) return;
    LoadPicture(tati, db->GetTatiFileName(chara, 1));
    skill.Load(db->GetSkillFileName(chara, false));
}

void DrawTati(CPlaneBase* plane, CDIB32& tati) {
    int w = 0, h = 0;
    tati.GetSize(&w, &h);
    if (w > 0) plane->BltNatural(&tati, 480 - w / 2, 0);
}

int BandWidth(CPlaneLoader& status) {
    int w = 0, h = 0;
    if (CDIB32* band = status.GetPlane(26)) band->GetSize(&w, &h);
    return w;
}

// Multiplies before dividing, as value / 100 would round to 0 below 100. With a band 200 wide,
// value 50 gives 227, 4 left of that value's place on the band (231).
int MarkerX(int value, int band_width) { return 127 + value * band_width / 100; }

void DrawPanel(CPlaneBase* plane, CPlaneLoader& status, CPlaneLoader& kazu, int knowledge) {
    if (CDIB32* p = status.GetPlane(25)) plane->BltNatural(p, 8, 184);
    if (CDIB32* p = status.GetPlane(20)) plane->BltNatural(p, 256, 196);
    const int k = std::clamp(knowledge, 0, 10);
    // The ones digit stays at x = 364 in both cases; only 10 adds a digit to its left.
    if (k == 10) {
        if (CDIB32* d = kazu.GetPlane(1)) plane->BltNatural(d, 348, 200);
        if (CDIB32* d = kazu.GetPlane(0)) plane->BltNatural(d, 364, 200);
    } else if (CDIB32* d = kazu.GetPlane(k)) {
        plane->BltNatural(d, 364, 200);
    }
}

void DrawRow(CPlaneBase* plane, CPlaneLoader& status, int row, int base, int lower, int upper) {
    const int y = RowY(row);
    const int* l = kLabels[std::clamp(row, 0, 3)];
    if (CDIB32* p = status.GetPlane(l[0])) plane->BltNatural(p, 8, y);
    if (CDIB32* p = status.GetPlane(l[1])) plane->BltNatural(p, 96, y);
    if (CDIB32* p = status.GetPlane(l[2])) plane->BltNatural(p, 340, y);
    if (CDIB32* p = status.GetPlane(24)) plane->BltNatural(p, 131, y);
    CDIB32* band = status.GetPlane(26);
    if (band) {
        int w = 0, h = 0;
        band->GetSize(&w, &h);
        // The band is cut to the width of the room and shifted to its low end. With w = 200, base
        // 50, lower 10 and upper 20 it is 60 wide and runs from 211 to 271, the places of 40 and
        // 70. Only the width is clamped, not the start.
        const Rect src{0, 0, std::clamp((lower + upper) * w / 100, 0, w), h};
        if (src.right > 0) plane->BltNatural(band, 131 + (base - lower) * w / 100, y, &src);
    }
    if (CDIB32* m = status.GetPlane(22)) plane->BltNatural(m, MarkerX(base, BandWidth(status)), y + 4);
}

std::unique_ptr<CTextDrawDIB32A> LayOutPage(const char* utf8, std::string& text) {
    // The page refers to this buffer, so `text` must not be reused for another page while this one
    // is in use.
    text = platform::Utf8ToSjis(utf8);
    CTextDrawContext c;
    c.SetFontSize(20);
    c.width = 360;
    c.SetText(text.c_str());
    auto page = std::make_unique<CTextDrawDIB32A>();
    page->SetProhibitString(kLineStartProhibited);
    page->page_start = c;
    page->UpdateText(true);
    return page;
}

void DrawPage(CPlaneBase* plane, CPlaneLoader& save, CCharaManager* chara_db, int face_set, CTextDrawDIB32A* page) {
    if (CDIB32* frame = save.GetPlane(0)) plane->BltNatural(frame, 88, 168);
    if (chara_db) chara_db->DrawFaceBySet(plane, 96, 176, face_set, 0, 0, 0);
    if (page && page->GetPlane()) plane->BltNatural(page->GetPlane(), 224, 184);
}

}  // namespace sidou_panel
