#pragma once
// What the rule screens and the match scenes need of the application: picture sets, input,
// sounds, the play state, faces, transitions and the table talk. Each scene keeps an object over
// its application; tests hand the scenes a scripted one.
#include <cstdint>
#include <string>
#include <vector>

#include "frame/mouse.h"
#include "frame/scene.h"
#include "frame/smart_ptr.h"
#include "graphics/plane_loader.h"

#include "game/scene_ids.h"

class CPlaneBase;
class CSystemFlag;
struct _tagSeat;

// The talk balloons of one match (opening greetings at the start screen).
class IMatchTalk {
public:
    virtual ~IMatchTalk() = default;
    virtual void SetBalloonSet(const smart_ptr<CPlaneLoaderBasePre>& set) = 0;
    virtual void SetReplaceStrings(const std::vector<std::string>& strings) = 0;
    // Talk mode, pair flag and the seat records of the match.
    virtual void SetSpeakers(int mode, bool pair, const _tagSeat* seats) = 0;
    virtual void PushTalkEvent(int code, int flag, int speaker, int target) = 0;
    virtual void UpdateTalk() = 0;
    virtual bool IsFinished() = 0;
    virtual bool IsQueueEmpty() = 0;
    virtual void PopFinished() = 0;
    virtual void Draw(CPlaneBase* target) = 0;
};

// One drawn picture: the set's name ("text" for a laid-out text, "face" for a face), its number
// (a face's character id), the top-left corner.
struct DrawnPicture {
    std::string set;
    int n;
    int x;
    int y;
    bool operator==(const DrawnPicture&) const = default;
};

class IMatchServices {
public:
    virtual ~IMatchServices() = default;

    // The interface picture set of that list name; the colour key (0, 255, 0) when keyed.
    virtual smart_ptr<CPlaneLoaderBasePre> OpenSet(const std::string& name, bool keyed) = 0;
    virtual smart_ptr<CMouseEx> GetMouse() = 0;
    virtual void ResetInput() = 0;
    // Enter on the keyboard device (scan code 0x1C) this frame.
    virtual bool IsEnterPressed() = 0;
    // The virtual Enter key pushed this frame.
    virtual bool IsVKeyEnterPushed() = 0;
    virtual void PlaySystemSE(int n) = 0;
    virtual void PlaySystemSEIfIdle(int n) = 0;
    // Releases every entry of both sound-effect caches and stops the music.
    virtual void Silence() = 0;
    virtual CSystemFlag* GetSystemFlag() = 0;
    // Character face with an expression from a face folder (no special flag).
    virtual void DrawFace(CPlaneBase* target, int x, int y, int chara, int expression, int folder) = 0;
    // The screen into transition slot 1 and transition 18 over 16 frames.
    virtual void BeginLeaveTransition(CPlaneBase* screen) = 0;
    // The factory of the application's scene control.
    virtual smart_ptr<CSceneFactory> GetSceneFactory() = 0;
    virtual uint32_t GetTicks() = 0;
    // A new talk manager for a match.
    virtual IMatchTalk* NewTalk() = 0;
    // The menu background: its still picture from now on, and one frame of it.
    virtual void SetMenuBackgroundStatic() = 0;
    virtual void DrawMenuBackground(CPlaneBase* target) = 0;

    // Every picture drawn through DrawPicture is appended here when set.
    std::vector<DrawnPicture>* draw_log = nullptr;
};

// Draws picture n of a set at (x, y) with the natural blit and logs it under the set's name in the
// services' draw log (when they keep one).
void DrawPicture(IMatchServices* services, CPlaneBase* target, CPlaneLoaderBasePre* set, const char* name, int n,
                 int x, int y);
// Logs a drawing that is not a picture of a set.
void LogDrawing(IMatchServices* services, const char* what, int n, int x, int y);

// The match's talk object passed through a parameter word: an int handle in the word, the
// object in this table (a pointer does not fit a 32-bit word).
namespace match_talk {
int Register(IMatchTalk* talk);  // a handle > 0
void Unregister(int handle);
IMatchTalk* Find(int handle);    // null for an unknown handle
}  // namespace match_talk
