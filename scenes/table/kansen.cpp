/*
 * Shows a match that is only watched, either played live or run from a recording, as the table
 * mode word decides. OnInit builds the table, fills the seats from the replay or the system flags,
 * adds talk and buttons and starts the game last, when everything it uses is in place. From then
 * on RunTable passes the scene's parameter words to the table once a call and reports when it is
 * over, and the canvas calls back into DrawFace for the faces.
 */
#include "scenes/table/kansen.h"

#include <string>
#include <utility>
#include <vector>

#include "frame/clock.h"
#include "frame/rand.h"
#include "game/app.h"
#include "game/bg_changer.h"
#include "game/chara_manager.h"
#include "game/chara_status.h"
#include "game/scene_factory.h"
#include "game/scene_ids.h"
#include "graphics/scene_transiter.h"
#include "scenes/table/table_app.h"
#include "scenes/table/taikyoku.h"

CSceneKansen::CSceneKansen(TableSceneOptions options) : CTableScene(std::move(options)) {}
CSceneKansen::~CSceneKansen() = default;

void CSceneKansen::AskSkip() {
    CApp* app = GetApp();
    // CSceneYesNo2 takes its background from slot 0, so the copy has to be made before the call.
    if (app && target_) app->GetTransiter()->BackupScreen(target_, 0);
    // Cleared first, so a value left from earlier is not taken for an answer.
    if (int32_t* w = GetSceneParam()) w[CKansenControls::kSkipWord] = 0;
    if (GetSceneControl()) GetSceneControl()->CallSceneFast(SCENE_YESNO2);
}

void CSceneKansen::DrawFace(CPlaneBase* target, int seat, int expression, int x, int y, bool result_page) {
    CApp* app = GetApp();
    CCharaManager* db = app ? app->GetCharaManager().Get() : nullptr;
    if (!db || !target || !table_) return;
    const _tagSeat& s = table_->Seat(seat & 3);
    // The result page uses frame 0, the table itself frame 1. Live seats are then drawn by
    // character number, recorded ones by the face set stored with the seat.
    const int frame = result_page ? 0 : 1;
    if (!replaying_) {
        db->DrawFace(target, x, y, s.chara, expression, frame, s.variant);
        return;
    }
    db->DrawFaceBySet(target, x, y, s.face_set, expression, frame, s.variant);
    // The recorded hero's name where the face set draws no plate of its own.
    if (result_page && s.chara == 0 && s.face_set != 1) target->BltNaturalPos(&names_[seat & 3], x + 55, y + 112, 0, 256);
}

void CSceneKansen::OnInit() {
    CApp* app = GetApp();
    if (app) app->ResetInput();
    LoadSets(kConfigSets, new CLoadCacheListenerYakuK);
    // The callback captures this scene, so the canvas must not ask for a face after the scene is
    // gone.
    canvas_->SetFaceDrawer([this](CPlaneBase* target, int seat, int expression, int x, int y, bool result_page) {
        DrawFace(target, seat, expression, x, y, result_page);
    });
    if (app && app->GetBGChanger()) app->GetBGChanger()->SetStatic(1);
    int32_t* words = GetSceneParam();
    const int mode = words ? words[MATCH_PARAM_TABLEMODE] : 0;
    table_ = std::make_unique<CKansenTable>(static_cast<ITableHost*>(this), canvas_.get());
    CKansenTable& t = *table_;
    t.SetPairPlay(words && words[MATCH_PARAM_PAIR] != 0);
    t.SetCaption(KansenCaption(words ? words[MATCH_PARAM_CAPTIONKIND] : 0,
                               words ? words[MATCH_PARAM_CAPTIONINDEX] : 0, mode == kReplayMode));
    t.SetMusicSet(MusicSetOfTableMode(mode));

    std::string hero;
    if (mode == kReplayMode) {
        replaying_ = true;
        // An image given in the options goes before a saved slot; without parameter words the slot
        // is -1.
        const std::vector<uint8_t>& image = options_.replay_image;
        const bool loaded = image.empty() ? replay_.LoadSlot(words ? words[MATCH_PARAM_REPLAYSLOT] : -1)
                                          : replay_.LoadImage(image.data(), image.size());
        if (!loaded) {
            // A recording that fails to load ends the scene here, before any seat is filled, talk
            // is created or the game started.
            Leave();
            return;
        }
        t.PlayReplay(&replay_);
        // Replaces the music set chosen from the table mode above; a replay uses set 1.
        t.SetMusicSet(1);
        for (int s = 0; s < 4; ++s) {
            t.SetUpSeat(s, replay_.GetSeat(s));
            CFont* f = names_[s].GetFont();
            f->SetFace(1);
            f->SetSize(20);
            f->SetColor(0xFFFFFF);
            f->SetText(t.Seat(s).name.empty() ? std::string(" ") : t.Seat(s).name);
            // The name pictures are rendered once here, and DrawFace only blits them on the result
            // page. An empty name is rendered as a single space.
            names_[s].UpdateTextAA();
        }
        hero = t.Seat(0).name;
    } else if (app) {
        CSystemFlag* sys = app->GetSystemFlag();
        t.SetUpSeats(sys->seats);
        hero = sys->hero_name;
    }
    CTableScene::LoadTablePicture("b", Ticks());

    if (app) {
        talk_ = std::make_unique<CCharaTalk>();
        CCharaManager* db = app->GetCharaManager().Get();
        talk_->SetCharaManager(db);
        talk_->SetBalloonPlanes(&sets_[TSET_SERIFU]);
        // The hero's name comes from seat 0 of the replay or from the system flags; the character
        // manager's name is used only when that is empty.
        if (hero.empty() && db) hero = db->GetHeroName();
        talk_->SetReplaceStrings(smart_ptr<std::vector<std::string>>(new std::vector<std::string>{hero}));
        // Pair play may be set by the parameter word or by the recording; either one selects 1.
        talk_->SetSpeakers(CCharaTalk::kModeWatch, t.PairPlay() || (replaying_ && replay_.IsPairPlay()) ? 1 : 0,
                           t.Seats());
        SetCompatibility(t);
    }
    if (!replaying_) {
        LoadSkills(skills_, t.Seats(), 0, true);
        CSystemFlag* sys = app ? app->GetSystemFlag() : nullptr;
        // Handed over before StartGame, as the table runs it for live play. The players receive
        // pointers into skills_, so that array must stay in place as long as the table uses them.
        t.SetLiveSetUp([this, sys](CKansenTable& table) {
            // The play state's rule choice, as the playing table takes it.
            if (sys) table.ApplyRules(sys->rule_preset, sys->rule_switches);
            for (int s = 0; s < 4; ++s) table.Game().player[s].skill.SetSkill(&skills_[s]);
        });
    }

    ButtonPlace controls[3];
    for (int i = 0; i < 3; ++i)
        controls[i] = {CKansenControls::kButtonPicture[i], CKansenControls::kButtonX[i], CKansenControls::kButtonY};
    CreateButtons(TSET_KANSEN, controls, 3, 0);
    t.StartGame();
    // Comes after the entry words have been read, so the first RunTable starts with no skip
    // pending.
    if (words) words[CKansenControls::kSkipWord] = 0;
}

void CSceneKansen::StoreResults() {
    CApp* app = GetApp();
    if (!app) return;
    table_->StoreResults(app->GetSystemFlag()->results);
}

bool CSceneKansen::RunTable() {
    if (!table_) return false;
    // The frame runs before the question, so a match that ends in this frame is reported at once.
    table_->OnFrame(GetSceneParam());
    return table_->IsOver();
}

namespace {
CBaseScene* Kansen(int) { return new CSceneKansen; }
}  // namespace

// Has to run before the scene is asked for by its number, since the factory learns of the creator
// only here.
void RegisterKansenScene() { CMySceneFactory::SetCreator(SCENE_KANSEN, Kansen); }
