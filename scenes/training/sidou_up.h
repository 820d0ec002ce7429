#pragma once
// The knowledge bonus choice: a presenter congratulates in two pages, then the player points at
// the low or high side of one of the four style gauges and clicks; that direction (1-8) becomes
// the raised character's bonus direction. Word 0 is the character.
#include <memory>
#include <string>

#include "game/base_scene.h"
#include "game/chara_skill.h"
#include "graphics/dib32.h"
#include "graphics/plane_loader.h"
#include "text/text_dib32.h"
#include "text/text_draw.h"

class CCharaManager;
class CCharaStatusManager;

class CSceneSidouUp : public CBaseScene {
public:
    static constexpr int kPages = 2;
    static constexpr int kPresenterFaceSet = 32;

    CSceneSidouUp();
    ~CSceneSidouUp() override;
    void OnInit() override;
    int OnDraw(CPlaneBase* plane) override;

    // The caption of a direction 0-8 (UTF-8); direction 0's for any other.
    static const char* CaptionOf(int direction);

    int GetPhase() const { return phase_; }
    int GetPage() const { return page_; }
    int GetPointed() const { return pointed_; }
    const std::string& GetCaptionShown() const { return caption_shown_; }
    bool HasLeft() const { return left_; }

private:
    void DrawGauges(CPlaneBase* plane, int mx, int my);
    void DrawCaption(CPlaneBase* plane);

    smart_ptr<CPlaneLoader> koumoku_, common_, status_set_, kazu_, save_;
    int chara_ = 0;
    CCharaManager* chara_db_ = nullptr;
    CCharaStatusManager* status_ = nullptr;
    std::unique_ptr<CCharaSkill> skill_;
    std::string page_text_;
    std::unique_ptr<CTextDrawDIB32A> page_picture_;
    int page_ = 0;
    int page_laid_out_ = -1;
    int phase_ = 0;
    bool choosing_ = false;
    int pointed_ = 0;
    int captioned_ = 0;
    CTextDIB32 caption_;
    std::string caption_shown_;
    CDIB32 tati_;
    bool left_ = false;
};
