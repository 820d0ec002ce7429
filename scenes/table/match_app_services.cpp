/*
 * Backs the match scenes' service interface with the running application, passing input, sound,
 * faces, transitions and backgrounds on to the objects the application holds. A scene asks
 * CSceneServices for its services; unless it was given some, the first request builds an object
 * over the scene's application and later requests return that same one. Talk objects made through
 * the services wrap the character talk and are handed to the caller.
 */
#include "scenes/table/match_app_services.h"

#include <climits>
#include <memory>

#include "frame/clock.h"
#include "frame/key.h"
#include "game/app.h"
#include "game/base_scene.h"
#include "game/bg_changer.h"
#include "game/chara_manager.h"
#include "game/chara_talk.h"
#include "sound/bgm_loader.h"
#include "sound/se_loader.h"

namespace {

// The characters' table talk behind the match scenes' talk interface.
class CMatchTalk : public IMatchTalk {
public:
    explicit CMatchTalk(CCharaManager* charas) { talk_.SetCharaManager(charas); }
    void SetBalloonSet(const smart_ptr<CPlaneLoaderBasePre>& set) override {
        // Only a bare pointer goes to the talk, so this reference keeps the set alive after the
        // caller drops its own.
        set_ = set;
        talk_.SetBalloonPlanes(set_.Get());
    }
    void SetReplaceStrings(const std::vector<std::string>& strings) override {
        // The strings are copied into a vector of their own, so the caller may change or destroy
        // its list afterwards.
        talk_.SetReplaceStrings(smart_ptr<std::vector<std::string>>(new std::vector<std::string>(strings)));
    }
    void SetSpeakers(int mode, bool pair, const _tagSeat* seats) override {
        // Without seat records the call does nothing and the earlier speakers stay.
        if (seats) talk_.SetSpeakers(mode, pair ? 1 : 0, seats);
    }
    void PushTalkEvent(int code, int flag, int speaker, int target) override {
        // The flag is narrowed to eight bits, so 256 would arrive as 0.
        talk_.PushTalkEvent(code, uint8_t(flag), speaker, target);
    }
    void UpdateTalk() override { talk_.UpdateTalk(); }
    bool IsFinished() override { return talk_.IsFinished(); }
    bool IsQueueEmpty() override { return talk_.IsQueueEmpty(); }
    void PopFinished() override { talk_.PopFinished(); }
    void Draw(CPlaneBase* target) override { talk_.Draw(target); }

private:
    CCharaTalk talk_;
    smart_ptr<CPlaneLoaderBasePre> set_;
};

class CAppMatchServices : public IMatchServices {
public:
    explicit CAppMatchServices(CApp* app) : app_(app) {}

    smart_ptr<CPlaneLoaderBasePre> OpenSet(const std::string& name, bool keyed) override {
        auto* set = new CPlaneLoaderBase<CDIB32>;
        // The name becomes a list file path: bg opens kelo/interface/cfg/bg.txt.
        set->Set(("kelo/interface/cfg/" + name + ".txt").c_str());
        if (keyed) set->SetColorKey(0, 255, 0);
        return smart_ptr<CPlaneLoaderBasePre>(set);
    }
    smart_ptr<CMouseEx> GetMouse() override { return app_->GetMouseShared(); }
    void ResetInput() override { app_->ResetInput(); }
    bool IsEnterPressed() override {
        // A missing keyboard device counts as Enter not pressed.
        CKeyBase* keyboard = app_->GetKey().GetDevice(0);
        return keyboard && keyboard->KeyPressed(0x1C);
    }
    bool IsVKeyEnterPushed() override { return app_->GetKey().IsVKeyPush(CKey::VKEY_ENTER); }
    void PlaySystemSE(int n) override { app_->GetSystemSELoader()->RequestPlay(n); }
    void PlaySystemSEIfIdle(int n) override { app_->GetSystemSELoader()->RequestPlayIfIdle(n); }
    void Silence() override {
        app_->GetSystemSELoader()->ReleaseAll(INT_MAX);
        app_->GetSELoader()->ReleaseAll(INT_MAX);
        app_->GetBGMLoader()->Stop();
    }
    CSystemFlag* GetSystemFlag() override { return app_->GetSystemFlag(); }
    void DrawFace(CPlaneBase* target, int x, int y, int chara, int expression, int folder) override {
        if (CCharaManager* m = app_->GetCharaManager().Get()) m->DrawFace(target, x, y, chara, expression, 0, folder);
    }
    void BeginLeaveTransition(CPlaneBase* screen) override {
        app_->GetTransiter()->BackupScreen(screen, 1);
        app_->GetTransiter()->BeginTransition(18, 16, 0, 256);
    }
    smart_ptr<CSceneFactory> GetSceneFactory() override { return app_->GetSceneControl()->GetSceneFactory(); }
    uint32_t GetTicks() override { return ClockNow(); }
    // The caller owns the new object and has to delete it.
    IMatchTalk* NewTalk() override { return new CMatchTalk(app_->GetCharaManager().Get()); }
    void SetMenuBackgroundStatic() override {
        if (CBGChanger* bg = app_->GetBGChanger()) bg->SetStatic(1);
    }
    void DrawMenuBackground(CPlaneBase* target) override {
        if (CBGChanger* bg = app_->GetBGChanger()) bg->OnDraw(target);
    }

private:
    CApp* app_;
};

}  // namespace

std::unique_ptr<IMatchServices> MakeAppMatchServices(CApp* app) {
    if (!app) return nullptr;
    return std::make_unique<CAppMatchServices>(app);
}

IMatchServices* CSceneServices::For(CBaseScene* scene) {
    // Given services win on each call, even after own_ was built.
    if (given_) return given_;
    // A null scene or application leaves own_ empty, so this call returns null and a later one
    // tries again.
    if (!own_) own_ = MakeAppMatchServices(scene ? scene->GetApp() : nullptr);
    return own_.get();
}
