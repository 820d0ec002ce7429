/*
 * Runs the screen on which characters are picked from a carousel and put into places, and writes
 * the finished line-up into the system flag's seats. OnInit loads the pictures, BuildPages turns
 * the scene parameters and game mode into carousel pages, and CreateButtons then lays out the
 * controls. After that OnDraw paints each frame and passes clicks on to the placing, tool and
 * scrolling methods. These share places_, the active tool_ and the busy_ flag, which holds back
 * most input during a scroll or the closing delay. Confirming locks the screen, stores the seats
 * and returns after a short countdown, while a cancel only reports itself through the scene
 * parameters.
 */
#include "scenes/training/select_chara.h"

#include <algorithm>
#include <map>

#include "frame/app_base.h"
#include "game/app.h"
#include "game/bg_changer.h"
#include "game/chara_manager.h"
#include "game/chara_skill.h"
#include "game/chara_status.h"
#include "game/game_flag.h"
#include "game/game_flag_base.h"
#include "game/scene_ids.h"
#include "game/scene_words.h"
#include "game/sound_effects.h"
#include "game/system_flag.h"
#include "graphics/scene_transiter.h"

namespace {

// The order must match the enum below. The literals are split after some hex escapes because a
// following letter such as C or f would otherwise be read as part of the escape.
const char* const kTexts[] = {
    "\x83v\x83\x8C\x83""C\x83\x84\x81[\x82\xCC\x91\xCE\x8B\xC7\x83""f\x81[\x83^\x81""A\x88\xE7\x90\xAC\x90\x9D\x8Em\x82\xCC\x8Ew\x93\xB1\x83""f\x81[\x83^\x82\xCC\x8Am\x94""F\x82\xC5\x82\xAB\x82\xE9\x81""B",  // プレイヤーの対局データ、育成雀士の指導データの確認できる。
    "\x83L\x83\x83\x83\x89\x83N\x83^\x81[\x91I\x91\xF0\x89\xE6\x96\xCA\x82\xF0\x8FI\x97\xB9\x82\xB7\x82\xE9\x81""B",  // キャラクター選択画面を終了する。
    "\x83y\x83""A\x91\xCE\x8B\xC7\x8E\x9E\x82\xCC\x90M\x97\x8A\x93x\x82\xF0\x8Am\x94""F\x82\xC5\x82\xAB\x82\xE9\x81""B",  // ペア対局時の信頼度を確認できる。
    "\x83y\x83""A\x82\xCC\x91g\x82\xDD\x8D\x87\x82\xED\x82\xB9\x82\xF0\x90\xDD\x92\xE8\x82\xB7\x82\xE9\x81""B",  // ペアの組み合わせを設定する。
    "\x91I\x91\xF0\x89\xC2\x94\x5C\x82\xC9\x82\xC8\x82\xE9\x83L\x83\x83\x83\x89\x83N\x83^\x81[\x82\xF0\x90\xD8\x82\xE8\x91\xD6\x82\xA6\x82\xE9\x81""B",  // 選択可能になるキャラクターを切り替える。
    "\x8C\xC2\x90l\x83""f\x81[\x83^\x82\xF0\x8Am\x94""F\x82\xB7\x82\xE9\x90\x9D\x8Em\x82\xF0\x91I\x91\xF0\x82\xB5\x82\xC4\x89\xBA\x82\xB3\x82\xA2\x81""B",  // 個人データを確認する雀士を選択して下さい。
    "\x8A""e\x90\x9D\x8Em\x82\xC6\x82\xCC\x90M\x97\x8A\x93x\x82\xF0\x8Am\x94""F\x82\xB5\x82\xBD\x82\xA2\x90\x9D\x8Em\x82\xF0\x91I\x91\xF0\x82\xB5\x82\xC4\x89\xBA\x82\xB3\x82\xA2\x81""B",  // 各雀士との信頼度を確認したい雀士を選択して下さい。
    "\x81u\x83y\x83""A\x8Ew\x92\xE8\x81v\x82\xC5\x83y\x83""A\x82\xCC\x8Ew\x92\xE8\x82\xF0\x82\xB5\x82\xC4\x89\xBA\x82\xB3\x82\xA2\x81""B",  // 「ペア指定」でペアの指定をして下さい。
    "\x83p\x83X\x83\x8F\x81[\x83h\x89\xBB\x82\xB7\x82\xE9\x90\x9D\x8Em\x82\xF0\x91I\x91\xF0\x82\xB5\x82\xC4\x89\xBA\x82\xB3\x82\xA2\x81""B",  // パスワード化する雀士を選択して下さい。
    "\x83""f\x81[\x83^\x82\xF0\x8F\x89\x8A\xFA\x89\xBB\x82\xB7\x82\xE9\x90\x9D\x8Em\x82\xF0\x91I\x91\xF0\x82\xB5\x82\xC4\x89\xBA\x82\xB3\x82\xA2\x81""B",  // データを初期化する雀士を選択して下さい。
    "\x91\xCE\x8B\xC7\x82\xB7\x82\xE9\x90\x9D\x8Em\x82\xF0\x91I\x91\xF0\x82\xB5\x82\xC4\x89\xBA\x82\xB3\x82\xA2\x81""B",  // 対局する雀士を選択して下さい。
    "\x8F\x80\x94\xF5\x82\xAA\x8BX\x82\xB5\x82\xAF\x82\xEA\x82\xCE\x81g\x8C\x88\x92\xE8\x81h\x82\xF0\x91I\x91\xF0\x82\xB5\x82\xC4\x82\xAD\x82\xBE\x82\xB3\x82\xA2\x81""B",  // 準備が宜しければ“決定”を選択してください。
    "\x91I\x91\xF0\x82\xC5\x82\xAB\x82\xE9\x83L\x83\x83\x83\x89\x83N\x83^\x81[\x82\xAA\x82\xA2\x82\xDC\x82\xB9\x82\xF1\x81""B",  // 選択できるキャラクターがいません。
};

// Indexes into kTexts. They are not the help numbers used by ComputeHelp, which GetHelpText maps
// onto these.
enum {
    kTextData = 0,
    kTextOk,
    kTextTrust,
    kTextPair,
    kTextPage,
    kTextDataTool,
    kTextTrustTool,
    kTextDesignate,
    kTextExport,
    kTextClear,
    kTextChoose,
    kTextReady,
    kTextNoChara,
};

// Interface sets.
constexpr int kSetBg = 0, kSetChara = 3, kSetCommon = 4, kSetKazu = 13, kSetKoumoku = 16, kSetSentaku = 24,
              kSetStatus = 31;
// Character number of the hero. Zero is also the value of an empty entry in the club standings,
// which BuildPages has to tell apart.
constexpr int kHero = 0;
constexpr int kToolPictures[4] = {19, 16, 22, 13};
// Indexed by tool number, like kToolPictures and the restricted table.
constexpr int kToolXY[4][2] = {{528, 248}, {528, 296}, {528, 344}, {528, 392}};
// A negative x hides a tool, since OnDraw skips it. In this layout only tools 1 and 2 remain.
constexpr int kToolXYRestricted[4][2] = {{-200, -200}, {368, 392}, {512, 392}, {-200, -200}};
constexpr int kVariantPicture = 28;  // variant k: 28 + 3k (normal, lit, on)
// Three status pictures for each of the four preview rows: the heading above the bar, then the
// pictures at its left and right ends.
constexpr int kStatusRows[12] = {10, 14, 15, 11, 16, 17, 12, 18, 19, 13, 18, 19};
// Transition for calling another screen or cancelling; a confirmed line-up uses kEndEffect.
constexpr int kLeaveEffect = 18;
constexpr int kEndEffect = 21;

bool Contains(const std::vector<int>& v, int x) { return std::find(v.begin(), v.end(), x) != v.end(); }

}  // namespace

CSceneSelectChara::CSceneSelectChara() = default;
CSceneSelectChara::~CSceneSelectChara() = default;

// Returns -1 when there is no page or the page is empty, which callers take as nobody to place or
// preview.
int CSceneSelectChara::GetCurrentChara() const {
    if (page_ < 0 || page_ >= int(pages_.size()) || pages_[size_t(page_)].empty()) return -1;
    const std::vector<int>& list = pages_[size_t(page_)];
    return list[size_t(item_) % list.size()];
}

// The full layout applies only to mode 0 with an unrestricted list. The result depends on mode_
// and restricted_, so BuildPages must have run before.
void CSceneSelectChara::GetToolXY(int tool, int& x, int& y) const {
    const bool wide = mode_ == 0 && !restricted_;
    x = wide ? kToolXY[tool & 3][0] : kToolXYRestricted[tool & 3][0];
    y = wide ? kToolXY[tool & 3][1] : kToolXYRestricted[tool & 3][1];
}

// Variant 0 is in the result for every character. Further ones follow in ascending order because
// the map is sorted, and PlaceCurrent relies on this to hand out the lowest free variant.
std::vector<int> CSceneSelectChara::GetVariants(int chara) const {
    std::vector<int> out = {0};
    if (!chara_) return out;
    std::map<int, bool> found;
    chara_->GetAppendVariants(chara, found);
    for (const auto& [v, ok] : found)
        if (ok && v > 0 && v < kVariants) out.push_back(v);
    return out;
}

// The order matters: the managers are fetched before BuildPages asks them for members, and the
// pages are built before CreateButtons, which needs the mode to position the tools.
void CSceneSelectChara::OnInit() {
    CApp* app = GetApp();
    if (app) app->ResetInput();
    smart_ptr<CPlaneLoader>* sets[7] = {&sentaku_, &chara_set_, &common_, &koumoku_, &status_set_, &kazu_, &bg_set_};
    const int numbers[7] = {kSetSentaku, kSetChara, kSetCommon, kSetKoumoku, kSetStatus, kSetKazu, kSetBg};
    for (int i = 0; i < 7; ++i) {
        *sets[i] = smart_ptr<CPlaneLoader>(new CPlaneLoader);
        (*sets[i])->Set(CApp::GetConfigPath(numbers[i]));
        // The background set comes last in the array so that it alone is left without the green
        // colour key.
        if (i < 6) (*sets[i])->SetColorKey(0, 255, 0);
    }
    chara_ = app ? app->GetCharaManager().Get() : nullptr;
    status_ = app ? app->GetCharaStatusManager().Get() : nullptr;
    for (Place& p : places_) p = Place();
    pair_list_.clear();
    hero_placed_ = pairs_designated_ = locked_ = busy_ = ended_ = returned_ = false;
    tool_ = kNoTool;
    help_ = -1;
    preview_skill_.reset(new CCharaSkill);
    // Differs from every character number and from the -1 for nobody, so the first UpdatePreview
    // does not mistake the state for an already loaded character.
    preview_chara_ = -2;
    preview_valid_ = false;
    end_counter_.Set(0, 30, 2);
    end_counter_.Reset();

    BuildPages();
    if (pages_.empty()) {
        // Nobody to choose: say so and answer as a cancel; the game (and an unsaved story) goes on.
        ShowMessageBox("Error", kTexts[kTextNoChara]);
        if (int32_t* w = GetSceneParam()) w[PARAM_BACK] = PARAM_CANCEL;
        ReturnScene();
        // With both flags set OnDraw returns at once. It has to, because no buttons were created
        // and there is no page for the carousel to index.
        ended_ = true;
        returned_ = true;
        return;
    }
    CreateButtons();
}

// Copies the scene parameters into members and builds the character lists. Story modes give at
// most one page, free play one page per pair of groups. If pages_ stays empty, OnInit ends the
// screen with a cancel.
void CSceneSelectChara::BuildPages() {
    pages_.clear();
    page_groups_.clear();
    page_ = item_ = prev_item_ = 0;
    restricted_ = false;
    CApp* app = GetApp();
    const int32_t* w = GetSceneParam();
    // Without parameters the screen falls back to mode 0, unpaired, with one place and no
    // cancelling.
    single_ = !w || w[SELECT_PARAM_PAIR] == 0;
    mode_ = w ? w[SELECT_PARAM_MODE] : 0;
    // The clamp keeps later loops over places_count_ inside the places_ array, whatever the caller
    // passed.
    places_count_ = std::clamp(w ? w[SELECT_PARAM_PLACES] : 1, 1, kPlaces);
    cancel_allowed_ = w && w[SELECT_PARAM_CANCEL] != 0;
    const int game_mode = app ? app->GetSystemFlag()->GetGameMode() : CSystemFlag::kFreePlayMode;
    story_ = game_mode == CSystemFlag::kFirstStoryMode || game_mode == CSystemFlag::kSecondStoryMode;
    CGameFlagBase* save = app ? app->GetCurrentFlag() : nullptr;
    if (!chara_) return;

    std::vector<int> list;
    if (story_) {
        if (mode_ == 0) {
            places_count_ = kPlaces;
            list.push_back(kHero);
            chara_->GetGroupMembers(game_mode == CSystemFlag::kFirstStoryMode ? 10 : 12, list, true);
            chara_->GetGroupMembers(game_mode == CSystemFlag::kFirstStoryMode ? 11 : 13, list, false);
        } else if (mode_ == 1) {
            restricted_ = true;
            // A request for exactly one place leaves the hero out of the choice.
            if (!w || w[SELECT_PARAM_PLACES] != 1) list.push_back(kHero);
            if (save) {
                const int round = save->GetWord(CGameFlag::kRoundWord);
                // Only characters standing behind the hero can be picked. Standings of 5, 0, 7, 0
                // skip the 5, take the first 0 as the hero and list 7.
                bool after_hero = false;
                for (int p = 1; p <= 8; ++p) {
                    const int c = save->GetWord(CGameFlag::ClubStandingWord(round, p));
                    if (!after_hero) {
                        after_hero = c == 0;
                        continue;
                    }
                    // Later zeros are empty entries, not the hero again.
                    if (c != 0 && chara_->IsCharaEnabled(c)) list.push_back(c);
                }
            }
        } else if (mode_ == 88) {
            // The scenario word picks a fixed set of candidates for a single place. Any other word
            // leaves the list empty and so leads to the cancel in OnInit.
            single_ = true;
            restricted_ = true;
            places_count_ = 1;
            switch (save ? save->GetWord(CGameFlag::kScenarioWord) : 0) {
            case 8: list = {1, 2}; break;
            case 10: list = {1, 2, 4}; break;
            case 159: list = {23, 24, 25}; break;
            case 162: list = {23, 24, 25, 26}; break;
            default: break;
            }
        }
        // A page without characters is no page.
        if (!list.empty()) {
            pages_.push_back(list);
            page_groups_.push_back(game_mode == 0 ? 10 : 12);
        }
        return;
    }
    // Other modes have no lists in free play and leave pages_ empty.
    if (mode_ != 0 && mode_ != 1 && mode_ != 2 && mode_ != 4 && mode_ != 5) return;
    if (mode_ == 1) restricted_ = true;
    std::vector<int> groups;
    chara_->GetGroups(groups);
    for (int g : groups) {
        // Each even group number from 10 up makes one page together with the odd number after it.
        // Groups 10 and 11 share the page of group 10, so 11 itself is skipped here.
        if (g < 10 || g % 2 != 0) continue;
        std::vector<int> members;
        chara_->GetGroupMembers(g, members, true);
        chara_->GetGroupMembers(g + 1, members, true);
        // The hero is taken out of every group first, so that the code below can add him once, at
        // a position that depends on the mode.
        members.erase(std::remove(members.begin(), members.end(), kHero), members.end());
        if (members.empty()) continue;
        pages_.push_back(members);
        page_groups_.push_back(g);
    }
    if (mode_ == 0) {
        // In mode 0 the hero opens the first page and is the character shown at the start. Without
        // any other character the page list stays empty, so he is not offered alone.
        if (!pages_.empty()) pages_[0].insert(pages_[0].begin(), kHero);
        return;
    }
    // Mode 4 and a single place in mode 1 do not offer the hero at all.
    const bool hero = !(mode_ == 4 || (mode_ == 1 && places_count_ == 1));
    if (!hero) return;
    // Unlike mode 0, these modes still work when the hero is the only character.
    if (pages_.empty()) {
        pages_.push_back({kHero});
        page_groups_.push_back(10);
    } else {
        pages_[0].push_back(kHero);
    }
}

// Binds every button to a picture listener and sets its position. The listeners_ vector keeps the
// listeners alive and the buttons hold plain references, so after the clear each button must be
// bound again before it is used.
void CSceneSelectChara::CreateButtons() {
    CApp* app = GetApp();
    listeners_.clear();
    auto make = [&](CGUIButton& b, smart_ptr<CPlaneLoader>& set, int base, int type, int x, int y) {
        if (app) b.SetMouse(app->GetMouseShared());
        smart_ptr<CGUINormalButtonListener> l(new CGUINormalButtonListener);
        l->SetPlaneLoader(smart_ptr<CPlaneLoaderBasePre>(set.Get(), false), base);
        l->SetType(type);
        b.SetListener(smart_ptr<CGUIButtonEventListener>(l.Get(), false));
        b.SetXY(x, y);
        listeners_.push_back(l);
    };
    const int on_off = CGUINormalButtonListener::kOnOff;
    make(arrows_[0], common_, 3, 1, 176, 24);
    make(arrows_[1], common_, 7, 1, 336, 24);
    make(scroll_[0], sentaku_, 0, 1, 168, 160);
    make(scroll_[1], sentaku_, 2, 1, 168, 272);
    for (int t = 0; t < 4; ++t) {
        int x = 0, y = 0;
        GetToolXY(t, x, y);
        make(tools_[t], sentaku_, kToolPictures[t], on_off, x, y);
    }
    for (int p = 0; p < kPlaces; ++p) {
        make(place_buttons_[p], sentaku_, 4, 1, kPlaceX[p], kPlaceY[p]);
        // Variant buttons lie in one flat array, place by place: variant k of place p is at p *
        // kVariants + k. Places 0 and 1 have their column at x 208, the others at 496.
        for (int k = 0; k < kVariants; ++k)
            make(variant_buttons_[p * kVariants + k], sentaku_, kVariantPicture + 3 * k, on_off, p < 2 ? 208 : 496,
                 kPlaceY[p] + 24 * k);
    }
}

// Looks only at the first places_count_ places, the ones this screen has to fill.
int CSceneSelectChara::UsedPlaces() const {
    int n = 0;
    for (int p = 0; p < places_count_; ++p)
        if (places_[p].used) ++n;
    return n;
}

bool CSceneSelectChara::IsPlacedAnyVariant(int chara) const {
    for (int p = 0; p < places_count_; ++p)
        if (places_[p].used && places_[p].chara == chara) return true;
    return false;
}

// With if_idle set the request goes to RequestPlayIfIdle instead of RequestPlay. Without an
// application object nothing is played.
void CSceneSelectChara::PlaySe(int n, bool if_idle) {
    CApp* app = GetApp();
    if (!app) return;
    if (if_idle)
        app->GetSystemSELoader()->RequestPlayIfIdle(n);
    else
        app->GetSystemSELoader()->RequestPlay(n);
}

// Puts the carousel's character into the lowest free place. It fails without side effects when
// there is nobody to place, all places are taken, or the character may not be used again.
bool CSceneSelectChara::PlaceCurrent() {
    const int c = GetCurrentChara();
    if (c < 0 || UsedPlaces() >= places_count_) return false;
    // The hero sits at most once, even where other characters may repeat with another variant.
    if (hero_placed_ && c == kHero) return false;
    int variant = 0;
    if (story_ || restricted_ || mode_ == 2) {
        if (IsPlacedAnyVariant(c)) return false;
    } else {
        variant = -1;
        // The same character may take several places as long as the variants differ. With variants
        // 0 and 2, the first placing gets 0, the second 2, and a third is refused.
        for (int v : GetVariants(c)) {
            bool held = false;
            for (int p = 0; p < places_count_; ++p)
                if (places_[p].used && places_[p].chara == c && places_[p].variant == v) held = true;
            if (!held) {
                variant = v;
                break;
            }
        }
        if (variant < 0) return false;
    }
    for (int p = 0; p < places_count_; ++p) {
        if (places_[p].used) continue;
        places_[p] = Place{true, c, variant, false};
        if (c == kHero) hero_placed_ = true;
        PlaySe(se::kSelect, true);
        return true;
    }
    return false;
}

// Clears the marks of all places, not just this one, because pair_list_ holds place numbers and
// the marks must agree with it.
void CSceneSelectChara::RemovePlace(int p) {
    if (places_[p].chara == kHero) hero_placed_ = false;
    places_[p] = Place();
    for (Place& q : places_) q.mark = false;
    pair_list_.clear();
    // A pairing made before the removal no longer holds.
    pairs_designated_ = false;
}

// What a click on a filled place does depends on the active tool: mark it for a pair, open one of
// the two information screens, or with no tool empty the place.
bool CSceneSelectChara::ClickPlace(int p) {
    if (p < 0 || p >= places_count_ || !places_[p].used || locked_) return false;
    CApp* app = GetApp();
    switch (tool_) {
    case kToolPair:
        // A second click on a marked place adds nothing, so two entries in pair_list_ are always
        // two different places.
        if (!places_[p].mark) {
            places_[p].mark = true;
            pair_list_.push_back(p);
        }
        // Two marks settle both pairs, since the unmarked places form the other one. The marks
        // stay set because WriteSeats reads them.
        if (pair_list_.size() >= 2) {
            pairs_designated_ = true;
            if (app) app->SetCursorImage(0);
            tool_ = kNoTool;
        }
        PlaySe(se::kPoint, false);
        return true;
    case kToolData:
    case kToolTrust: {
        if (tool_ == kToolData && (!chara_ || !chara_->IsCharaEnabled(places_[p].chara))) return false;
        const bool data = tool_ == kToolData;
        tool_ = kNoTool;
        // The parameters must be written before the scene call below. This screen's own settings
        // were copied into members by BuildPages and are not read from here again.
        int32_t* w = GetSceneParam();
        if (data) {
            w[CHARA_VIEW_PARAM_CHARA] = places_[p].chara;
            w[CHARA_VIEW_PARAM_PAIR] = 0;
            w[CHARA_VIEW_PARAM_VARIANT] = places_[p].variant;
        } else {
            w[TRUST_PARAM_CHARA] = places_[p].chara;
            w[TRUST_PARAM_VARIANT] = places_[p].variant;
        }
        if (app) {
            // The current picture is saved first so that the transition has something to start
            // from.
            app->GetTransiter()->BackupScreen(&app->GetScreen(), 1);
            app->GetTransiter()->BeginTransition(kLeaveEffect, 16, 0, 256);
        }
        GetSceneControl()->CallSceneFast(data ? SCENE_PERSONALDATA : SCENE_SINRAI);
        PlaySe(se::kDecide, false);
        return true;
    }
    case kNoTool:
        RemovePlace(p);
        PlaySe(se::kCancel, false);
        return true;
    default: return false;
    }
}

// Two places may not hold the same character in the same variant. The place's own variant does not
// count against it, so choosing it again is allowed.
bool CSceneSelectChara::CanChooseVariant(int p, int k) const {
    if (p < 0 || p >= places_count_ || !places_[p].used) return false;
    if (!Contains(GetVariants(places_[p].chara), k)) return false;
    for (int q = 0; q < places_count_; ++q)
        if (q != p && places_[q].used && places_[q].chara == places_[p].chara && places_[q].variant == k) return false;
    return true;
}

bool CSceneSelectChara::ChooseVariant(int p, int k) {
    if (!CanChooseVariant(p, k)) return false;
    places_[p].variant = k;
    PlaySe(se::kPoint, true);
    return true;
}

// Refuses every tool while a pair is being marked, during a scroll and after confirmation. An
// active pair tool ends only by the second mark or by a right click.
bool CSceneSelectChara::ClickTool(int tool) {
    if (locked_ || tool_ == kToolPair || busy_) return false;
    CApp* app = GetApp();
    switch (tool) {
    case kToolOk:
        // Confirming needs every place filled and, in a pair game, the pairs designated.
        if (!(single_ || pairs_designated_) || UsedPlaces() < places_count_) return false;
        tool_ = kToolOk;
        PlaySe(se::kDecide, true);
        locked_ = true;
        // Here busy_ does not mean a scroll. OnDraw tells the two apart by tool_ being kToolOk,
        // and nothing clears the flag again before the screen ends.
        busy_ = true;
        WriteSeats();
        return true;
    case kToolPair:
        // At least two filled places are needed, since a pair takes two marks.
        if (single_ || UsedPlaces() <= 1) return false;
        tool_ = kToolPair;
        if (app) app->SetCursorImage(1);
        PlaySe(se::kSelect, false);
        for (Place& q : places_) q.mark = false;
        pair_list_.clear();
        return true;
    case kToolData:
        tool_ = kToolData;
        PlaySe(se::kSelect, false);
        return true;
    case kToolTrust: {
        CGameFlagBase* save = app ? app->GetCurrentFlag() : nullptr;
        // In a story the trust screen opens only once the round word is above 3.
        if (story_ && !(save && save->GetWord(CGameFlag::kRoundWord) > 3)) return false;
        tool_ = kToolTrust;
        PlaySe(se::kSelect, false);
        return true;
    }
    default: return false;
    }
}

// Steps back one level at a time: it drops an active tool first, and only with no tool active does
// it leave the screen, if the caller allowed cancelling.
bool CSceneSelectChara::RightClick() {
    CApp* app = GetApp();
    if (busy_) return false;
    if (app) app->ResetInput();
    if (tool_ == kToolPair) {
        for (Place& q : places_) q.mark = false;
        pair_list_.clear();
        tool_ = kNoTool;
        // The pair tool changed the cursor picture when it started, so it must be put back here.
        if (app) app->SetCursorImage(0);
        return true;
    }
    if (tool_ == kToolData || tool_ == kToolTrust) {
        tool_ = kNoTool;
        return true;
    }
    if (!cancel_allowed_) return false;
    // The caller learns of the cancel only through this parameter, and the seats are left
    // untouched.
    GetSceneParam()[PARAM_BACK] = PARAM_CANCEL;
    if (app) Leave(&app->GetScreen(), kLeaveEffect);
    ReturnScene();
    returned_ = true;
    return true;
}

// Arranges a copy of the places into seat order and writes it to the system flag, so the places on
// screen keep their order while the closing frames are drawn.
void CSceneSelectChara::WriteSeats() {
    CApp* app = GetApp();
    Place seats[kPlaces];
    for (int p = 0; p < kPlaces; ++p) seats[p] = places_[p];
    // The hero moves to seat 0. His mark travels with him, so this swap has to come before the
    // pairs are arranged.
    if (mode_ == 0 || mode_ == 2 || hero_placed_) {
        for (int p = 1; p < places_count_; ++p)
            if (seats[p].used && seats[p].chara == kHero) {
                std::swap(seats[0], seats[p]);
                break;
            }
    }
    // Partners must sit two seats apart. Marks on 0 and 1 swap seats 1 and 2, marks on 0 and 3
    // swap seats 2 and 3, and marks on 0 and 2 already fit.
    if (!single_) {
        if (seats[1].mark == seats[0].mark)
            std::swap(seats[1], seats[2]);
        else if (seats[1].mark == seats[2].mark)
            std::swap(seats[2], seats[3]);
    }
    if (!app) return;
    CSystemFlag* sys = app->GetSystemFlag();
    sys->ResetSeats();
    for (int k = 0; k < places_count_; ++k) {
        _tagSeat& s = sys->seats[k];
        s.used = 1;
        s.chara = seats[k].chara;
        s.variant = seats[k].variant;
        s.seat_no = k;
        if (single_) {
            s.pair = 0;
        } else {
            s.pair = 1;
            // Seats 0 and 2 are partners, as are 1 and 3, which holds because of the swaps above.
            s.partner = k < 2 ? k + 2 : k - 2;
        }
    }
}

// Picks the help number by priority: none while busy, then the hovered control, then the active
// tool, then the state of the places. An incomplete line-up gives 9, a full one 8 if its pairs are
// still open and 10 if it is ready.
int CSceneSelectChara::ComputeHelp(int hover_help) const {
    if (busy_) return -1;
    if (hover_help >= 0) return hover_help;
    if (tool_ == kToolData) return 6;
    if (tool_ == kToolTrust) return 7;
    if (tool_ != kNoTool) return -1;
    if (UsedPlaces() >= places_count_) return !single_ && !pairs_designated_ ? 8 : 10;
    return 9;
}

// Numbers without a text, such as -1 and 4, give an empty string, and DrawHelpLine then paints no
// bar.
std::string CSceneSelectChara::GetHelpText(int index) const {
    switch (index) {
    case 0: return kTexts[kTextData];
    case 1: return kTexts[kTextOk];
    case 2: return kTexts[kTextTrust];
    case 3: return kTexts[kTextPair];
    case 5: return kTexts[kTextPage];
    case 6: return kTexts[kTextDataTool];
    case 7: return kTexts[kTextTrustTool];
    case 8: return kTexts[kTextDesignate];
    case 9: return kTexts[mode_ == 4 ? kTextExport : mode_ == 5 ? kTextClear : kTextChoose];
    case 10: return kTexts[kTextReady];
    default: return std::string();
    }
}

// The new item becomes current at once and only the picture lags behind. busy_ blocks further
// scrolling until OnDraw sees the counter end.
void CSceneSelectChara::Scroll(bool forward) {
    if (page_ >= int(pages_.size())) return;
    const int n = int(pages_[size_t(page_)].size());
    if (n == 0) return;
    busy_ = true;
    PlaySe(se::kScroll, true);
    scroll_counter_.Set(0, 128, 12);
    scroll_counter_.Reset();
    prev_item_ = item_;
    scroll_dir_ = forward ? 1 : -1;
    // Adding n before the modulo lets a step back from item 0 wrap to the last item.
    item_ = forward ? (item_ + 1) % n : (item_ + n - 1) % n;
}

// Wraps around at both ends and restarts at the first item, because an item number from the old
// page may not exist on the new one.
void CSceneSelectChara::ChangePage(bool next) {
    const int n = int(pages_.size());
    if (n == 0) return;
    if (GetApp()) GetApp()->ResetInput();
    PlaySe(se::kScroll, true);
    page_ = next ? (page_ + 1) % n : (page_ + n - 1) % n;
    item_ = prev_item_ = 0;
}

void CSceneSelectChara::SetCarousel(int page, int item) {
    if (page < 0 || page >= int(pages_.size())) return;
    page_ = page;
    const int n = int(pages_[size_t(page)].size());
    // The double modulo also accepts negative items: -1 on a page of five becomes 4.
    item_ = prev_item_ = n > 0 ? ((item % n) + n) % n : 0;
}

// Pages, places and carousel position survive a called screen unchanged; only the input state is
// reset.
void CSceneSelectChara::OnReturn(int) {
    if (GetApp()) GetApp()->ResetInput();
}

// The screen has to be backed up before the transition begins. Callers follow this with
// ReturnScene, which is not done here.
void CSceneSelectChara::Leave(CPlaneBase* plane, int effect) {
    CApp* app = GetApp();
    if (!app) return;
    app->GetTransiter()->BackupScreen(plane, 1);
    app->GetTransiter()->BeginTransition(effect, 16, 0, 256);
}

// Loads skill data only when the carousel's character changes, as OnDraw calls this every frame.
void CSceneSelectChara::UpdatePreview() {
    const int c = GetCurrentChara();
    if (c == preview_chara_) return;
    // Noted before the checks below, so a character that is not enabled or fails to load is not
    // tried again on each frame.
    preview_chara_ = c;
    preview_valid_ = false;
    if (!chara_ || c < 0 || !chara_->IsCharaEnabled(c)) return;
    *preview_skill_ = CCharaSkill();
    // A nonzero result means the load failed, and the preview stays invalid and unpainted.
    if (preview_skill_->Load(chara_->GetSkillFileName(c, false)) != 0) return;
    _tagCharaStatus* record = status_ ? status_->GetStatus(c, 0) : nullptr;
    // A character without a record shows its values without growth.
    _tagGrowth none;
    preview_skill_->ApplyGrowth(record ? &record->growth : &none, record ? record->nBonusDirection : 0);
    preview_valid_ = true;
}

void CSceneSelectChara::DrawPreview(CPlaneBase* plane) {
    if (!preview_valid_) return;
    CDIB32* panel = status_set_->GetPlane(20);
    if (panel) plane->BltNatural(panel, 368, 362);
    // Limited to two digits, the room the panel has; the tens digit is painted only from 10 up.
    const int level = std::clamp(int(chara_skill::Growth(*preview_skill_).nKnowledge), 0, 99);
    if (level >= 10)
        if (CDIB32* d = kazu_->GetPlane(level / 10)) plane->BltNatural(d, 476, 366);
    if (CDIB32* d = kazu_->GetPlane(level % 10)) plane->BltNatural(d, 488, 366);
    CDIB32* bar = status_set_->GetPlane(54);
    int bw = 0, bh = 0;
    if (bar) bar->GetSize(&bw, &bh);
    for (int r = 0; r < 4; ++r) {
        const int y = 176 + 52 * r;
        if (CDIB32* p = status_set_->GetPlane(kStatusRows[3 * r])) plane->BltNatural(p, 368, y - 24);
        if (CDIB32* p = status_set_->GetPlane(kStatusRows[3 * r + 1])) plane->BltNatural(p, 368, y);
        if (CDIB32* p = status_set_->GetPlane(kStatusRows[3 * r + 2])) plane->BltNatural(p, 588, y);
        if (CDIB32* p = status_set_->GetPlane(53)) plane->BltNatural(p, 403, y);
        const int k = r + 1;
        // All four values are percentages of the bar's width: the base, the room below and above
        // it, and the shift from growth.
        const int b = chara_skill::Base(*preview_skill_, k), lo = chara_skill::LowerRoom(*preview_skill_, k),
                  hi = chara_skill::UpperRoom(*preview_skill_, k), d = chara_skill::Delta(*preview_skill_, k);
        if (bar) {
            // The bar covers the range from b - lo to b + hi. With a width of 200, base 50, lo 10
            // and hi 20, a strip of 60 pixels starts 80 pixels in.
            const Rect src{0, 0, std::clamp((lo + hi) * bw / 100, 0, bw), bh};
            if (src.right > 0) plane->BltNatural(bar, 407 + (b - lo) * bw / 100, y, &src);
        }
        // The marks come after the bar so that they lie on top of it: first the base value, then
        // the value with its shift.
        if (CDIB32* m = status_set_->GetPlane(22)) plane->BltNatural(m, 403 + b * bw / 100, y + 4);
        if (CDIB32* m = status_set_->GetPlane(21)) plane->BltNatural(m, 403 + (b + d) * bw / 100, y + 4);
    }
}

void CSceneSelectChara::DrawHelpLine(CPlaneBase* plane) {
    const std::string text = GetHelpText(help_);
    // The text picture is redrawn only when the wording changes, since the line itself is painted
    // every frame.
    if (text != help_shown_) {
        help_shown_ = text;
        help_text_.GetFont()->SetSize(20);
        help_text_.GetFont()->SetText(text);
        if (!text.empty()) help_text_.UpdateTextAA();
    }
    if (text.empty()) return;
    if (CDIB32* bar = common_->GetPlane(45)) plane->BltNatural(bar, 0, 448);
    plane->BltNaturalPos(&help_text_, 320, 464, 0, 256);
}

// Paints the frame from back to front and handles the input of each control right after drawing
// it. State changed by a click therefore already shows in the parts drawn later in the same frame.
int CSceneSelectChara::OnDraw(CPlaneBase* plane) {
    if (ended_) {
        if (!returned_) ReturnScene();
        returned_ = true;
        return 0;
    }
    if (returned_) return 0;
    CApp* app = GetApp();
    CMouseEx* mouse = app ? app->GetMouse() : nullptr;
    const bool right = mouse && mouse->IsPushRButton();
    const bool left_press = mouse && mouse->IsPushLButton();
    int mx = -1, my = -1;
    if (mouse) mouse->GetXY(mx, my);

    if (app && app->GetBGChanger()) app->GetBGChanger()->OnDraw(plane);
    if (CDIB32* p = koumoku_->GetPlane(28)) plane->BltNatural(p, 408, 8);
    if (CDIB32* p = sentaku_->GetPlane(12)) plane->BltNatural(p, 16, 0);
    int hover_help = -1;

    // Page header and arrows.
    if (CDIB32* p = common_->GetPlane(32)) plane->BltNatural(p, 224, 24);
    // Story modes show the plate of group 10, whatever group the page was stored under.
    const int group = story_ ? 10 : (page_ < int(page_groups_.size()) ? page_groups_[size_t(page_)] : 10);
    if (chara_)
        if (CDIB32* g = chara_->GetGroupPlane(group, 1)) plane->BltNatural(g, 216, 16);
    if (!story_) {
        for (int a = 0; a < 2; ++a) {
            arrows_[a].OnDraw(plane);
            // The arrows are still painted but do not react while the screen is not idle.
            if (!Idle()) continue;
            if (arrows_[a].IsHover()) hover_help = 5;
            if (arrows_[a].GetListener()->IsLClick()) ChangePage(a == 1);
        }
    }

    // Carousel.
    const std::vector<int>& list = pages_[size_t(std::min(page_, int(pages_.size()) - 1))];
    const int n = int(list.size());
    int shift = 0;
    // busy_ is also set after confirmation, when the carousel must stand still.
    if (busy_ && tool_ != kToolOk) {
        scroll_counter_.IncLoop();
        if (scroll_counter_.IsEnd()) {
            busy_ = false;
        } else {
            // item_ already names the new character, so the column starts 128 pixels off and
            // closes in on its place. At counter 48 after a forward scroll the faces stand 80
            // pixels lower.
            shift = scroll_dir_ * (128 - scroll_counter_.Get());
        }
    }
    for (int k = -2; k <= 2; ++k) {
        // Wraps in both directions, so a list shorter than five repeats its faces. With three
        // items, two above item 0 is item 1.
        const int c = list[size_t(((item_ + k) % n + n) % n)];
        if (chara_) chara_->DrawFace(plane, kCarouselX, kCarouselY + 128 * k + shift, c, 0, 0, 0);
    }
    if (CDIB32* frame = sentaku_->GetPlane(26)) plane->BltNatural(frame, kCarouselX, kCarouselY);
    for (int s = 0; s < 2; ++s) {
        scroll_[s].OnDraw(plane);
        if (Idle() && scroll_[s].GetListener()->IsLClick()) Scroll(s == 0);
    }

    UpdatePreview();
    DrawPreview(plane);

    // Placing from the carousel.
    const bool over = mx >= kCarouselX && mx < kCarouselX + kCellW && my >= kCarouselY && my < kCarouselY + kCellH;
    if (over && Idle() && !locked_) {
        // The sound plays only on entering the cell; carousel_hover_ remembers the state of the
        // last frame.
        if (!carousel_hover_) PlaySe(se::kPoint, false);
        if (left_press) {
            // app cannot be null here, because left_press is set only when a mouse was obtained
            // from it.
            app->ResetInput();
            PlaceCurrent();
        }
    }
    carousel_hover_ = over;

    // Places.
    for (int p = 0; p < places_count_; ++p) {
        place_buttons_[p].OnDraw(plane);
        // Places are not tied to Idle(), so they also react during a scroll. ClickPlace does its
        // own checks on use and locking.
        if (place_buttons_[p].GetListener()->IsLClick()) ClickPlace(p);
        if (returned_ || GetSceneControl()->GetRequest() == CSceneControl::kCallFast) {
            // The called screen starts in this frame; the rest is drawn when it returns.
        }
        // Read after the click was handled, so a place that was just emptied is no longer painted.
        const Place& pl = places_[p];
        if (!pl.used) continue;
        if (chara_) chara_->DrawFace(plane, kPlaceX[p], kPlaceY[p], pl.chara, 0, 0, 0);
        if (pl.mark)
            if (CDIB32* m = sentaku_->GetPlane(27)) plane->BltNatural(m, kPlaceX[p], kPlaceY[p]);
        // Variants can be changed only in free play's mode 0 and only for enabled characters.
        if (!story_ && mode_ == 0 && chara_ && chara_->IsCharaEnabled(pl.chara)) {
            for (int k = 0; k < kVariants; ++k) {
                CGUIButton& b = variant_buttons_[p * kVariants + k];
                auto* l = static_cast<CGUINormalButtonListener*>(b.GetListener().Get());
                l->SetOn(pl.variant == k);
                // Variants the character does not have get listener type 0 instead of the on and
                // off type. A variant held by another place keeps its normal type, and
                // ChooseVariant refuses it.
                l->SetType(Contains(GetVariants(pl.chara), k) ? CGUINormalButtonListener::kOnOff : 0);
                b.OnDraw(plane);
                if (b.GetListener()->IsLClick()) ChooseVariant(p, k);
            }
        }
    }

    // Tool buttons.
    for (int t = 0; t < 4; ++t) {
        if (t == kToolPair && single_) continue;
        int x = 0, y = 0;
        GetToolXY(t, x, y);
        if (x < 0) continue;
        if (CDIB32* o = sentaku_->GetPlane(25)) plane->BltNatural(o, x + 8, y + 8);
        auto* l = static_cast<CGUINormalButtonListener*>(tools_[t].GetListener().Get());
        l->SetOn(tool_ == t);
        // While busy, only the plain picture is painted and the button is reset, so no hover or
        // click is taken from it.
        if (busy_) {
            tools_[t].Reset();
            if (CPlaneBase* pic = l->GetMyPlane(false)) plane->BltNatural(pic, x, y);
            continue;
        }
        tools_[t].OnDraw(plane);
        if (tools_[t].IsHover()) hover_help = t;
        if (l->IsLClick()) ClickTool(t);
    }

    // Comes after all controls because each of them may have set hover_help; the last one hovered
    // wins.
    help_ = ComputeHelp(hover_help);
    DrawHelpLine(plane);

    // The countdown runs at the end of the frame so that Leave backs up a completely painted
    // picture.
    if (tool_ == kToolOk) {
        end_counter_.IncLoop();
        if (end_counter_.IsEnd()) {
            Leave(plane, kEndEffect);
            ReturnScene();
            returned_ = true;
            return 0;
        }
    }
    // Handled last, after the frame is painted. During the closing countdown RightClick refuses
    // because busy_ is set, so a confirmed line-up can no longer be cancelled.
    if (right) RightClick();
    return 0;
}
