#pragma once
// The export's result screen: whether the exchange file was written and where to upload it,
// with the exported character's face; a left click returns.
#include <memory>
#include <string>

#include "frame/smart_ptr.h"
#include "game/base_scene.h"
#include "graphics/plane_loader.h"

class CCharaManager;
class CTextDrawDIB32A;

class CScenePassInfo : public CBaseScene {
public:
    // Parameter words: kind (0 raised player, 1 replay), character, result (-1 failure).
    static constexpr int kKindChara = 0;
    static constexpr int kKindReplay = 1;
    static constexpr int kReplayFace = 33;

    CScenePassInfo();
    ~CScenePassInfo() override;

    void OnInit() override;
    int OnDraw(CPlaneBase* plane) override;

    // The Shift-JIS text shown for a result (tagged text ending with "<HR>"; empty for an
    // unknown kind).
    static std::string BuildText(CCharaManager* chara, int kind, int chara_no, bool failed);
    const std::string& GetText() const { return text_; }
    bool IsFailed() const { return failed_; }
    int GetKind() const { return kind_; }
    int GetChara() const { return chara_; }

private:
    smart_ptr<CPlaneLoader> koumoku_, bg_, save_;
    std::string text_;
    std::unique_ptr<CTextDrawDIB32A> draw_;
    bool failed_ = false;
    int kind_ = 0;
    int chara_ = -1;
    bool returned_ = false;
};
