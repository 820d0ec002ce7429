/*
 * Connects the table scenes to the application's sounds, music, talk, table pictures and character
 * skills. The functions keep no state: the sound and music helpers ask the scene for its loader on
 * each call and do nothing without one, while the two loading functions fill objects their caller
 * owns.
 */
#include "scenes/table/table_app.h"

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "frame/file.h"
#include "frame/rand.h"
#include "game/base_scene.h"
#include "game/chara_manager.h"
#include "game/chara_status.h"
#include "game/chara_talk.h"
#include "game/system_flag.h"
#include "graphics/dib32.h"
#include "mahjong/chara_skill.h"
#include "sound/bgm_loader.h"
#include "sound/se_loader.h"

namespace table_app {

void PlaySE(const CBaseScene& scene, int n) {
    if (CSELoader* se = scene.GetSystemSELoader()) se->RequestPlay(n);
}
void PlaySEIfIdle(const CBaseScene& scene, int n) {
    if (CSELoader* se = scene.GetSystemSELoader()) se->RequestPlayIfIdle(n);
}
void PlaySELoop(const CBaseScene& scene, int n) {
    if (CSELoader* se = scene.GetSystemSELoader()) se->RequestPlayLoop(n);
}
void StopSE(const CBaseScene& scene, int n) {
    if (CSELoader* se = scene.GetSystemSELoader()) se->Stop(n);
}
// Without a loader the answer is false, so a caller waiting for a sound to end is not held up.
bool IsSEPlaying(const CBaseScene& scene, int n) {
    CSELoader* se = scene.GetSystemSELoader();
    return se && se->IsPlaying(n);
}
void FlushSE(const CBaseScene& scene) {
    if (CSELoader* se = scene.GetSystemSELoader()) se->FlushRequests();
}
void ReleaseSE(const CBaseScene& scene) {
    if (CSELoader* se = scene.GetSystemSELoader()) se->ReleaseAll(0x7FFFFFFF);
}
void PlayBGM(const CBaseScene& scene, int n) {
    if (CBGMLoader* bgm = scene.GetBGMLoader()) bgm->PlayLoop(n);
}
void StopBGM(const CBaseScene& scene) {
    if (CBGMLoader* bgm = scene.GetBGMLoader()) bgm->Stop();
}

// The observer is called even when there is no talk, and gets the flag unnarrowed: 256 reaches it
// as 256 but is queued as 0.
void PushTalk(CCharaTalk* talk, const TalkObserver& observer, int event, int flag, int speaker, int target) {
    if (observer) observer(event, flag, speaker, target);
    if (talk) talk->PushTalkEvent(event, uint8_t(flag), speaker, target);
}

void LoadTablePicture(CDIB32& picture, int mode, const char* suffix, uint32_t seed) {
    char name[48] = "";
    if (mode == 0 || mode == 1) {
        std::snprintf(name, sizeof name, "kelo/interface/taku/taku%02d%s.bmp", mode + 1, suffix);
    } else {
        // Each number is probed by opening its file, so gaps in the numbering do no harm. The same
        // seed with the same files picks the same picture.
        std::vector<std::string> found;
        for (int i = 1; i <= 19; ++i) {
            std::snprintf(name, sizeof name, "kelo/interface/taku/taku%02d%s.bmp", i, suffix);
            CFile f;
            if (f.Open(name, "rb") == 0) found.push_back(name);
        }
        // The loop leaves the last probed name behind; without this reset, finding no file would
        // still try to load number 19.
        name[0] = 0;
        if (!found.empty()) {
            CRand r;
            r.SetSeed(seed);
            std::snprintf(name, sizeof name, "%s", found[r.Get(uint32_t(found.size()))].c_str());
        }
    }
    int w = 0, h = 0;
    // Load and GetSize return 0 on success, and the chain stops at the first failure, so the size
    // is compared only once it has been read.
    if (name[0] == 0 || picture.Load(name, false) != 0 || picture.GetSize(&w, &h) != 0 || w != 640 || h != 480)
        picture.CreateSurface(640, 480);
}

// ApplyGrowth runs in every case; unless all the conditions below hold and a record is found, it
// gets a default growth and direction 0. The growth is a copy, so the status record is not
// touched.
void LoadSeatSkill(CCharaSkill& skill, const _tagSeat& seat, bool grown, CCharaManager& db,
                   CCharaStatusManager* status) {
    skill.Load(db.GetSkillFileName(seat.chara, seat.alt_skill != 0));
    _tagGrowth growth;
    int direction = 0;
    const _tagChara* entry = db.GetChara(seat.chara);
    if (grown && entry && entry->nKind != 0 && seat.alt_skill == 0 && status) {
        if (_tagCharaStatus* rec = status->GetStatus(seat.chara, seat.variant)) {
            growth = rec->growth;
            direction = rec->nBonusDirection;
        }
    }
    skill.ApplyGrowth(&growth, direction);
}

}  // namespace table_app
