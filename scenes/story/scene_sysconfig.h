#pragma once
// The settings screen: display mode, message speed, music and sound effects, each change
// written into the system data and applied at once; actions open the replay browser and, in
// free play, the import, deletion and export screens, or leave. Music 4 plays while it is open;
// the music of entry comes back when it is left.
#include <array>
#include <string>

#include "frame/counter.h"
#include "game/base_scene.h"
#include "graphics/plane_loader.h"
#include "scenes/story/system_parts.h"
#include "text/text_dib32.h"

class CSceneSysConfig : public CBaseScene {
public:
    static constexpr int kGroups = 4;
    static constexpr int kOptions = 11;
    static constexpr int kActions = 5;
    static constexpr int kMusic = 4;

    // The group and value of option button i (0-10).
    static int OptionGroup(int i);
    static int OptionValue(int i);
    // The top-left corner of option button i and of action k.
    static void OptionXY(int i, int& x, int& y);
    static void ActionXY(int k, int& x, int& y);
    // The help text of a hovered item (groups 0-3, actions 4-8; empty for -1), Shift-JIS.
    static std::string GetHelpText(int item);

    CSceneSysConfig();
    ~CSceneSysConfig() override;
    void OnInit() override;
    int OnDraw(CPlaneBase* plane) override;

    // The value of group g as the screen holds it.
    int GetValue(int g) const { return values_[size_t(g & 3)]; }
    int GetHovered() const { return hovered_; }
    int GetPressed() const { return pressed_; }
    bool IsBusy() const { return busy_; }
    // Whether action k can be used now (1-3 only in free play).
    bool IsActionEnabled(int k) const;

protected:
    // Applies the system data's display, music and effect words (CApp::ApplySystemConfig).
    virtual void ApplyConfig();

private:
    void Choose(int group, int value);
    void DrawOptions(CPlaneBase* plane);
    void DrawActions(CPlaneBase* plane);
    void DrawHelpLine(CPlaneBase* plane);
    void Finish();

    smart_ptr<CPlaneLoader> settei_, koumoku_, common_;
    std::array<system_parts::OffsetButton, kOptions> options_;
    std::array<system_parts::OffsetButton, kActions> actions_;
    std::array<int, kGroups> values_ = {};
    CTextDIB32 help_;
    std::string help_text_;
    CRootCounter close_{0, 24, 1};
    int hovered_ = -1;
    int pressed_ = -1;
    bool busy_ = false;
    bool display_changed_ = false;
    bool free_play_ = false;
    bool left_ = false;
};
