/*
 * Shows one of four fixed explanations chosen by a scene word. OnInit brings the number into range
 * and lays the text out once; OnDraw repaints that finished page with the matching face until a
 * left press returns to the calling scene.
 */
#include "scenes/training/sidou_setumei.h"

#include <algorithm>

#include "frame/mouse.h"
#include "game/app.h"
#include "game/bg_changer.h"
#include "game/chara_manager.h"
#include "game/scene_words.h"
#include "scenes/training/sidou_panel.h"

namespace {

// One explanation: the face set handed to DrawPage and the text handed to LayOutPage, markup
// included. Keeping them in one entry stops face and text from drifting apart.
struct Explanation {
    int face_set;
    const char* text;
};

const Explanation kExplanations[CSceneSidouSetumei::kTexts] = {
    {27, "学習指導で出題される問題は１０問。初級・中級・上級と、好きな難易度を自由に設定できるよって、楽しさもクレイモアだ！"
         "じっくりと学習してくれたまえっ！<HR>"},
    {33, "学習指導で出題される問題は１０問。初級・中級・上級と、お好きな難易度を自由に設定できるから、楽しさも３倍満。"
         "がんばってね、指導してあげてね。<HR>"},
    {27, "実践指導は、育成キャラに自分の打ち筋を覚えさせられる。諸君の打ち方によって色々なタイプにすることが可能だぞっ！<HR>"},
    {33, "実践指導は、育成キャラに自分の打ち筋を覚えさせられる。プレイヤーの打ち方によって、色々なタイプに育成することが"
         "可能なので色々試してみるといいわ。<HR>"},
};

// Keeps any number inside the table: -1 becomes 0 and 7 becomes 3. Both lookups and OnInit go
// through it.
int Clamp(int n) { return std::clamp(n, 0, CSceneSidouSetumei::kTexts - 1); }

}  // namespace

CSceneSidouSetumei::CSceneSidouSetumei() = default;
CSceneSidouSetumei::~CSceneSidouSetumei() = default;

int CSceneSidouSetumei::FaceSetOf(int n) { return kExplanations[Clamp(n)].face_set; }
const char* CSceneSidouSetumei::TextOf(int n) { return kExplanations[Clamp(n)].text; }

void CSceneSidouSetumei::OnInit() {
    using namespace sidou_panel;
    CApp* app = GetApp();
    if (app) app->ResetInput();
    koumoku_ = sidou_panel::OpenSet(kSetKoumoku);
    save_ = sidou_panel::OpenSet(kSetSave);
    if (app && app->GetBGChanger()) app->GetBGChanger()->SetStatic(1);
    number_ = Clamp(GetSceneParam()[EXPLAIN_PARAM_NUMBER]);
    // The layout is kept in page_, so drawing does not repeat it; a change of number_ would need a
    // new layout here.
    page_ = LayOutPage(TextOf(number_), text_);
    left_ = false;
}

int CSceneSidouSetumei::OnDraw(CPlaneBase* plane) {
    if (left_) return 0;
    CApp* app = GetApp();
    if (app && app->GetBGChanger()) app->GetBGChanger()->OnDraw(plane);
    if (CDIB32* t = koumoku_->GetPlane(21)) plane->BltNatural(t, 8, 8);
    sidou_panel::DrawPage(plane, *save_, app ? app->GetCharaManager().Get() : nullptr, FaceSetOf(number_), page_.get());
    CMouseEx* mouse = app ? app->GetMouse() : nullptr;
    if (mouse && mouse->IsPushLButton()) {
        // Makes later calls return at once, so the scene is not returned from twice.
        left_ = true;
        ReturnScene();
    }
    return 0;
}
