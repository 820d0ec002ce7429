#include "scenes/table/table_app.h"

#include <utility>

#include "game/base_scene.h"
#include "game/chara_talk.h"
#include "sound/bgm_loader.h"
#include "sound/se_loader.h"

namespace table_app {

namespace {
TalkObserver g_observer;
}  // namespace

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

void PushTalk(CCharaTalk* talk, int event, int flag, int speaker, int target) {
    if (g_observer) g_observer(event, flag, speaker, target);
    if (talk) talk->PushTalkEvent(event, uint8_t(flag), speaker, target);
}

void SetTalkObserver(TalkObserver observer) { g_observer = std::move(observer); }

}  // namespace table_app
