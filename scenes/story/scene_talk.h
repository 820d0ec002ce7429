#pragma once
// The talk scene: plays one numbered scenario file in the scenario player, with a bar of five
// buttons (message speed, skip, settings, hide the window), a back-log slider and a help line.
// Parameter word 0 is the scenario number on entry and the last event picture shown on return;
// the choice made on the scenario's last choice page goes into the play state's talk answer.
#include <string>

#include "frame/counter.h"
#include "frame/smart_ptr.h"
#include "game/base_scene.h"
#include "graphics/plane_loader.h"
#include "text/gui_button.h"
#include "text/gui_slider.h"
#include "text/scenario_draw.h"
#include "text/text_dib32.h"

// The talk's words: in the scenario and where to start; out the last event picture shown in
// word 0 and words 1-5 cleared.
enum {
    TALK_PARAM_SCENARIO = 0,
    TALK_PARAM_START = 1,
    TALK_PARAM_START_LABEL = 2,
    TALK_PARAM_STOP_LABEL = 3,
    TALK_PARAM_SAVED_STATE = 4,
    TALK_PARAM_CLEARED_LAST = 5,
    TALK_PARAM_DATE_CARD = 6,
};

class CSceneTalk : public CBaseScene {
public:
    static constexpr int kButtons = 5;
    static constexpr int kSliderElement = 5;
    static constexpr int kCommonFolders = 25;  // "common/scn00" to "common/scn24"
    static constexpr const char* kLayoutFile = "kelo/cfg/layout_define.txt";
    static constexpr const char* kSliderFile = "kelo/cfg/slider_define.txt";

    CSceneTalk();
    ~CSceneTalk() override;

    // Reads the scenario number and opens the scenario; builds the bar and the slider.
    void OnInit() override;
    // One frame of the scenario and the bar; returns once the scenario has ended.
    int OnDraw(CPlaneBase* plane) override;

    // Draws the five buttons and the back-log slider and acts on their clicks.
    void DrawButtonBar(CPlaneBase* plane);
    // The help text of a bar element (0-4 the buttons, 5 the slider); empty for any other.
    static std::string GetHelpText(int element);
    // The help line of the element under the pointer.
    void DrawHelpLine(CPlaneBase* plane);
    // The scenario player the scene drives.
    CScenarioDraw* GetScenarioDraw() { return &player_; }

    // The scenario player's text speed for a message speed (0 fastest, 2 slowest).
    static int TextSpeed(int message_speed);
    // "kelo/scn/scn%07d.html", then "common/scn%02d/scn%07d.html" for folders 0-24: the first
    // that opens in the player. Answers the path opened (empty when none did); `misses` counts
    // the names that failed.
    static std::string OpenScenario(CScenarioDraw& player, int n, int* misses);

    // State readers (tools and tests): the scenario number, the file opened and the names missed
    // before it, the end, whether skipping is allowed, the element under the pointer, the
    // back-log row shown, the bar's parts.
    int GetScenarioNo() const { return scenario_; }
    const std::string& GetOpenedPath() const { return opened_path_; }
    int GetMisses() const { return misses_; }
    bool IsEnded() const { return ended_; }
    bool IsSkipAllowed() const { return skip_allowed_; }
    int GetHovered() const { return hovered_; }
    int GetBackLogPosition() const { return backlog_position_; }
    CGUIButton* GetButton(int i) { return i >= 0 && i < kButtons ? &buttons_[i] : nullptr; }
    CGUISlider* GetSlider() { return slider_.Get(); }

private:
    void OnClick(int button);
    void UpdateBackLog();

    int hovered_ = -1;
    std::string help_text_;
    CTextDIB32 help_;
    smart_ptr<CPlaneLoader> cgkaiwa_;
    smart_ptr<CPlaneLoader> common_;
    CScenarioDraw player_;
    CGUIButton buttons_[kButtons];
    smart_ptr<CGUINormalButtonListener> listeners_[kButtons];
    smart_ptr<CGUISlider> slider_;
    smart_ptr<CGUINormalSliderListener> slider_listener_;
    smart_ptr<CPlaneLoader> slider_pictures_;
    CRootCounterS speed_{0, 2, 1};
    bool skip_allowed_ = false;
    int backlog_count_ = -1;
    int backlog_position_ = 0;
    int scenario_ = 0;
    bool ended_ = false;
    bool returned_ = false;
    int answer_ = -1;
    std::string opened_path_;
    int misses_ = 0;
};
