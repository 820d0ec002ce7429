#pragma once
// The export: a raised player or a stored replay written into a file of fixed name in "passwd/"
// for upload. Its own scene control runs the export menu, the character selection, the replay
// slot list and the result screen.
#include <cstdint>
#include <initializer_list>

#include "frame/scene.h"
#include "game/base_scene.h"

class CCharaManager;
class CCharaStatusManager;

class CScenePasswd : public CBaseScene {
public:
    // States (nested word 10); any other value is the export menu.
    enum { EXPORT_CHARA = 0, EXPORT_REPLAY = 1, EXPORT_MENU = 10 };
    static constexpr int kMenuPage = 13;      // the menu's export page
    static constexpr int kSelectMode = 4;     // the character selection's export mode
    static constexpr int kDataMode = 4;       // the data slots' replay export mode
    static constexpr int kReplaySlots = 20;

    CScenePasswd();
    ~CScenePasswd() override;

    void OnInit() override;
    int OnDraw(CPlaneBase* plane) override;

    // One step of the running export (called while the nested control is empty).
    void ExportChara();
    void ExportReplay();
    // Writes the raised player of `chara` to "passwd/ikuseipasswd.dat": 0; -1 when the character
    // is not available or its status file cannot be read or is no whole status file; else the
    // CFile::Write code. The old export stays as it was on any failure.
    int WriteCharaFile(int chara);
    // Writes replay slot `slot` (0-19) to "passwd/replaydata.dat": 0; the CFile::Read code when
    // the slot file cannot be read; -1 when it is no whole replay; else the CFile::Write code.
    int WriteReplayFile(int slot);

    CSceneControl& GetNestedControl() { return control_; }
    int GetState() const { return state_; }

private:
    // The first step of an export (its chooser started with `words`), or the way back to the
    // menu when the chooser was left: true when either was done.
    bool StartOrCancel(int scene, std::initializer_list<int32_t> words);

    bool entry_ = false;
    CCharaStatusManager* status_ = nullptr;
    CCharaManager* chara_ = nullptr;
    CSceneControl control_;
    int step_ = 0;
    int state_ = -1;
    bool returned_ = false;
};
