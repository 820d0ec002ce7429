#pragma once
// What the two tables ask of the application besides pictures: the system sound effects, the
// music and the talk events, each a no-op when the scene has no application (tools, tests).
#include <cstdint>
#include <functional>
#include <vector>

class CBaseScene;
class CCharaManager;
struct CCharaSkill;
class CCharaStatusManager;
class CCharaTalk;
class CDIB32;
struct _tagSeat;

// What a table scene is given besides its application (tools and tests set them).
struct TableSceneOptions {
    // The millisecond clock that seeds the table's generators; the system clock when empty.
    std::function<uint32_t()> ticks;
    // Sees every talk event the table queues.
    std::function<void(int event, int flag, int speaker, int target)> on_talk;
    // The watching table plays this replay image in table mode 5 instead of its slot.
    std::vector<uint8_t> replay_image;
    // Seat 0 of the playing table is played by the computer too (scripted runs).
    bool computer_seat0 = false;
};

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

// Sees every talk event a table queues, in order (tests compare a game and its replay).
using TalkObserver = std::function<void(int event, int flag, int speaker, int target)>;
// Queues a talk event (event, flag, speaker seat, target) on a table's talk, shown first to the
// observer when there is one.
void PushTalk(CCharaTalk* talk, const TalkObserver& observer, int event, int flag, int speaker, int target);

// The table picture of the table mode: "kelo/interface/taku/taku01<suffix>.bmp" in mode 0,
// "taku02<suffix>.bmp" in mode 1, else one of the existing "taku01"-"taku19" picked by `seed`;
// none, or one not 640 x 480, gives an empty 640 x 480 picture.
void LoadTablePicture(CDIB32& picture, int mode, const char* suffix, uint32_t seed);

// A seat's skill from its character's skill file; with `grown`, a raised character on its own
// file also gets the growth of its status record.
void LoadSeatSkill(CCharaSkill& skill, const _tagSeat& seat, bool grown, CCharaManager& db,
                   CCharaStatusManager* status);

}  // namespace table_app
