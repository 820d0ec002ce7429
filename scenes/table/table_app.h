#pragma once
// What the two tables ask of the application besides pictures: the system sound effects, the
// music and the talk events, each a no-op when the scene has no application (tools, tests).
#include <functional>

class CBaseScene;
class CCharaTalk;

namespace table_app {

void PlaySE(const CBaseScene& scene, int n);
void PlaySEIfIdle(const CBaseScene& scene, int n);
void PlaySELoop(const CBaseScene& scene, int n);
void StopSE(const CBaseScene& scene, int n);
bool IsSEPlaying(const CBaseScene& scene, int n);
void FlushSE(const CBaseScene& scene);
// Frees every cached system sound (the watching table's unseen frames).
void ReleaseSE(const CBaseScene& scene);
void PlayBGM(const CBaseScene& scene, int n);
void StopBGM(const CBaseScene& scene);

// Queues a talk event (event, flag, speaker seat, target) on a table's talk.
void PushTalk(CCharaTalk* talk, int event, int flag, int speaker, int target);
// Sees every talk event either table queues, in order (tests compare a game and its replay).
using TalkObserver = std::function<void(int event, int flag, int speaker, int target)>;
void SetTalkObserver(TalkObserver observer);

}  // namespace table_app
