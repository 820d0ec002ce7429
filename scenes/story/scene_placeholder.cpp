/*
 * Two lines of text are rendered once on entry and then drawn over a darkened band each frame
 * until a mouse press ends the scene. The press jumps to the title at the top level. Otherwise the
 * parameter words are filled by scene id and the scene returns. The words are written before
 * ReturnScene so that the caller finds the answer already in place.
 */
#include "scenes/story/scene_placeholder.h"

#include <cstdio>

#include "game/app.h"
#include "game/bg_changer.h"
#include "game/scene_ids.h"
#include "game/scene_words.h"

namespace {

void Render(CTextDIB32& text, const char* sjis, int size, uint32_t color) {
    CFont* font = text.GetFont();
    font->SetFace(1);
    font->SetSize(size);
    font->SetColor(color);
    font->SetShadowColor(0x202020);
    font->SetText(sjis);
    text.UpdateTextAA();
}

// Centres on a width of 640: a text 200 wide starts at x 220. A text wider than 640 gets a
// negative x and runs off both sides equally.
void DrawCentred(CPlaneBase* plane, CTextDIB32& text, int y) {
    int w = 0, h = 0;
    text.GetSize(&w, &h);
    plane->BltNatural(&text, (640 - w) / 2, y);
}

}  // namespace

void WriteUnansweredWords(int id, int32_t* words) {
    switch (id) {
    case SCENE_DATA: words[DATA_PARAM_SLOT] = -1; break;
    case SCENE_CGMODE: words[PARAM_GALLERY_GROUP] = -1; break;
    case SCENE_SAVE:
        // Its back keeps word 0.
        words[PARAM_BACK] = PARAM_CANCEL;
        break;
    case SCENE_GAKUSIDOU:
    case SCENE_GAKUSIDOUSELECT:
        // No way back of their own: no level, no answers, cancelled.
        words[QUIZ_PARAM_LEVEL] = -1;
        words[PARAM_BACK] = PARAM_CANCEL;
        break;
    case SCENE_SYSCONFIG:
    case SCENE_REGIST: words[PARAM_SETTINGS_RESULT] = 0; break;
    default:
        // The results, the status and data screens, the galleries' other screens, the staff
        // roll and the preview write nothing.
        break;
    }
}

void CScenePlaceholder::OnInit() {
    if (GetApp()) GetApp()->ResetInput();
    char line[96];
    std::snprintf(line, sizeof line, "%s (%d)", SceneName(id_) ? SceneName(id_) : "?", id_);
    Render(title_, line, 32, 0xFFFFFF);
    // 準備中の画面です　クリックで戻ります
    Render(hint_,
           "\x8F\x80\x94\xF5\x92\x86\x82\xCC\x89\xE6\x96\xCA\x82\xC5\x82\xB7\x81\x40"
           "\x83\x4E\x83\x8A\x83\x62\x83\x4E\x82\xC5\x96\xDF\x82\xE8\x82\xDC\x82\xB7",
           20, 0xD0F0FF);
}

int CScenePlaceholder::OnDraw(CPlaneBase* plane) {
    ++frames_;
    CApp* app = GetApp();
    if (app && app->GetBGChanger()) {
        app->GetBGChanger()->OnDraw(plane);
    } else {
        plane->Clear();
    }
    if (CDIB32Base* s = plane->GetDIB32Base()) {
        // The band spans y 180 to 300, around both lines at 196 and 256. It has to be darkened
        // before they are drawn, or they would be darkened too.
        const Rect band{0, 180, 640, 300};
        s->SubColor(0x505050, &band);
    }
    DrawCentred(plane, title_, 196);
    DrawCentred(plane, hint_, 256);
    if (!app) return 0;
    CMouseEx* mouse = app->GetMouse();
    if (!mouse->IsPushLButton() && !mouse->IsPushRButton()) return 0;
    // Drops the press so that the scene shown next does not take it for a click of its own.
    mouse->ResetButton();
    CSceneControl* control = GetSceneControl();
    if (!control) return 0;
    // An empty stack alone is not enough: a control other than the application's own still returns
    // to whoever runs it.
    if (control->GetStackSize() == 0 && control == app->GetSceneControl()) {
        control->JumpScene(SCENE_TITLE);
    } else {
        WriteUnansweredWords(id_, GetSceneParam());
        ReturnScene();
    }
    return 0;
}
