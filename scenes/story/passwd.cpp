/*
 * Drives the export of a character or a replay by running other scenes one after another inside
 * its own scene control. OnDraw lets the current inner scene run and, once none is left, reads the
 * state word to choose the next step: menu, export or leaving. Each export first opens a selection
 * scene, then writes the file and shows the result, using entry_ and step_ to remember how far it
 * has come between calls.
 */
#include "scenes/story/passwd.h"

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "frame/file.h"
#include "game/app.h"
#include "game/chara_manager.h"
#include "game/chara_status.h"
#include "game/replay_data.h"
#include "game/scene_ids.h"
#include "game/system_flag.h"
#include "scenes/story/exchange_file.h"
#include "scenes/story/passinfo.h"

namespace {

constexpr int kStateWord = 10;
constexpr int kLeaveEffect = 18;

// The whole file as the game reads it (loose or archive member); false when it cannot be read.
int ReadWhole(const std::string& name, std::vector<uint8_t>& out) {
    // Returns 0 on success and the reader's own code on failure, with out left untouched. The
    // bytes are copied because the CFile object ends with this function.
    CFile file;
    const int r = file.Read(name);
    if (r != CFile::kReadOk) return r;
    const uint8_t* p = static_cast<const uint8_t*>(file.GetMemory());
    out.assign(p, p + file.GetSize());
    return 0;
}

}  // namespace

// The inner control starts without a scene factory; OnInit lends it the outer control's factory
// before any scene is opened.
CScenePasswd::CScenePasswd() : control_(smart_ptr<CSceneFactory>()) {}
CScenePasswd::~CScenePasswd() = default;

void CScenePasswd::OnInit() {
    CApp* app = GetApp();
    if (app) app->ResetInput();
    if (GetSceneControl()) control_.SetSceneFactory(GetSceneControl()->GetSceneFactory());
    status_ = app ? app->GetCharaStatusManager().Get() : nullptr;
    chara_ = app ? app->GetCharaManager().Get() : nullptr;
    state_ = -1;
    int32_t* w = control_.GetSceneParam();
    // The state word and state_ start out equal, and word 1 holds no cancel, so the first pass
    // opens the menu.
    w[kStateWord] = -1;
    step_ = 0;
    w[1] = 0;
    entry_ = true;
}

int CScenePasswd::OnDraw(CPlaneBase* plane) {
    if (returned_) return 0;
    control_.OnDraw(plane);
    int32_t* w = control_.GetSceneParam();
    // Acts only when no inner scene is open and none is requested. The guard limits one frame to
    // 32 passes should a scene close again at once.
    for (int guard = 0; guard < 32 && control_.IsEmpty() && control_.GetRequest() == CSceneControl::kNone; ++guard) {
        if (w[kStateWord] != state_) {
            state_ = w[kStateWord];
            // A changed state counts as a fresh entry. Since each export ends by going to
            // EXPORT_MENU, choosing the same export twice starts it anew.
            entry_ = true;
        }
        if (state_ == EXPORT_CHARA) {
            ExportChara();
            return 0;
        }
        if (state_ == EXPORT_REPLAY) {
            ExportReplay();
            return 0;
        }
        // Tested after the export states, because a cancel there belongs to the selection scene
        // and leads back to the menu, not out of this one.
        if (w[1] == PARAM_CANCEL) {
            if (CApp* app = GetApp()) {
                app->GetTransiter()->BackupScreen(plane, 1);
                app->GetTransiter()->BeginTransition(kLeaveEffect, 16, 0, 256);
            }
            returned_ = true;
            ReturnScene();
            return 0;
        }
        w[0] = kMenuPage;
        w[1] = 1;
        control_.JumpScene(SCENE_MENU);
        control_.OnDraw(plane);
    }
    return 0;
}

// Returns true when the caller has nothing more to do in this call. On entry it writes the words
// from index 0 upward, so four values fill words 0 to 3, and opens the scene; afterwards it deals
// with a cancel.
bool CScenePasswd::StartOrCancel(int scene, std::initializer_list<int32_t> words) {
    int32_t* w = control_.GetSceneParam();
    if (entry_) {
        entry_ = false;
        step_ = 0;
        int i = 0;
        for (int32_t v : words) w[i++] = v;
        control_.JumpScene(scene);
        return true;
    }
    if (w[1] != PARAM_CANCEL) return false;
    // Without clearing this word OnDraw would read the cancel a second time and leave the whole
    // export.
    w[1] = 0;
    w[kStateWord] = EXPORT_MENU;
    return true;
}

// Called again each time an inner scene closes: first it opens the selection, then it writes the
// file and opens the result screen, and last it returns to the menu.
void CScenePasswd::ExportChara() {
    int32_t* w = control_.GetSceneParam();
    if (StartOrCancel(SCENE_SELECTCHARA, {0, kSelectMode, 1, 1})) return;
    if (step_ == 0) {
        CApp* app = GetApp();
        const int chara = app ? app->GetSystemFlag()->seats[0].chara : -1;
        const int result = WriteCharaFile(chara);
        w[0] = CScenePassInfo::kKindChara;
        w[1] = chara;
        w[2] = result == 0 ? 0 : -1;
        control_.JumpScene(SCENE_PASSINFO);
        step_ = 1;
        return;
    }
    w[kStateWord] = EXPORT_MENU;
}

void CScenePasswd::ExportReplay() {
    int32_t* w = control_.GetSceneParam();
    if (StartOrCancel(SCENE_DATA, {kDataMode})) return;
    if (step_ == 0) {
        // Set before the slot is examined, so every path out of this block leads to the menu on a
        // later call. A slot number past the last one therefore ends there without a result
        // screen.
        step_ = 10;
        const int slot = w[0];
        if (slot < 0) {
            w[kStateWord] = EXPORT_MENU;
            return;
        }
        if (slot >= kReplaySlots) return;
        const int result = WriteReplayFile(slot);
        w[0] = CScenePassInfo::kKindReplay;
        if (result == 0) {
            // Word 1 is not set on success because the result screen shows a fixed face and a text
            // without a name for replays.
            w[2] = 0;
        } else {
            w[1] = -1;
            w[2] = -1;
        }
        control_.JumpScene(SCENE_PASSINFO);
        return;
    }
    w[kStateWord] = EXPORT_MENU;
}

// Returns 0 on success, going by the test in ExportChara. The record is read back from its file,
// converted in memory and written under the export name, so the character's own file is not
// changed here.
int CScenePasswd::WriteCharaFile(int chara) {
    if (!chara_ || !chara_->IsCharaEnabled(chara)) return -1;
    const std::string name = chara_->GetStatusFileName(chara, 0);
    if (name.empty()) return -1;
    // Every record held in memory goes to its file first, so that the export carries it.
    if (status_) status_->SaveAll();
    std::vector<uint8_t> image;
    if (ReadWhole(name, image) != 0) return -1;
    if (exchange::MakeCharaExport(image) != exchange::Check::kOk) return -1;
    CFile file;
    return file.Write(exchange::kCharaExportFile, image.data(), image.size());
}

// A read failure passes on the reader's code and a failed conversion gives -1; ExportReplay
// distinguishes only zero from nonzero.
int CScenePasswd::WriteReplayFile(int slot) {
    std::vector<uint8_t> image;
    if (const int r = ReadWhole(CReplayData::GetSlotFileName(slot), image); r != 0) return r;
    if (exchange::MakeReplayExport(image) != exchange::Check::kOk) return -1;
    CFile file;
    return file.Write(exchange::kReplayExportFile, image.data(), image.size());
}
