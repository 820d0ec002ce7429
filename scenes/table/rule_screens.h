#pragma once
// The rule preset screen, the rule switches screen and the tournament choice.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "frame/counter.h"
#include "game/base_scene.h"
#include "graphics/dib32.h"
#include "scenes/table/match_app_services.h"
#include "scenes/table/match_services.h"
#include "text/gui_button.h"
#include "text/text_draw.h"

// A button of the screens: the polled part and its standard listener.
struct CRuleButton {
    CGUIButton button;
    smart_ptr<CGUINormalButtonListener> listener;
    // Picture set and base, on / off type, position, the screens' mouse.
    void Setup(const smart_ptr<CPlaneLoaderBasePre>& set, int base, int x, int y, IMatchServices* s);
    // Polls and draws: true in the frame of a completed left click.
    bool Poll(CPlaneBase* target);
    // Draws without polling (while busy or read-only).
    void Draw(CPlaneBase* target);
    void SetOn(bool on) { listener->SetOn(on); }
    bool IsHover() const { return button.IsHover(); }
};

// A laid-out Shift-JIS text drawn antialiased.
class CRuleText {
public:
    void Set(const std::string& sjis, int width, int size);
    void Draw(CPlaneBase* target, int x, int y);
    bool IsEmpty() const { return text_.empty(); }
    // Width of the laid-out page (0 when empty).
    int GetWidth() const;

private:
    std::string text_;
    std::unique_ptr<CTextDrawDIB32A> draw_;
};

class CSceneConfigRule : public CBaseScene, public IMatchServicesUser {
public:
    static constexpr int kButtonBase[13] = {2, 8, 11, 14, 17, 20, 23, 26, 29, 32, 35, 38, 41};
    // Commenting faces by game mode and preset (-1: the mode's default face).
    static constexpr int kFaces[3][13] = {
        {-1, 28, 28, -1, 28, -1, -1, 28, 28, -1, -1, 28, 28},
        {34, 33, 33, 34, 33, 34, 34, 34, 33, 34, 34, 33, 33},
        {-1, 33, 28, 34, 28, -1, 34, 28, 33, -1, 34, 33, 33},
    };
    static constexpr const char* kDescriptionFile = "kelo/interface/rsettei/Tutorial.txt";

    void OnInit() override;
    void UseServices(IMatchServices* services) override { services_.Use(services); }
    int OnDraw(CPlaneBase* plane) override;

    int GetChosen() const { return chosen_; }
    int GetShown() const { return shown_; }
    // The face drawn for the shown preset: -2 none yet, else a character id.
    int GetFace() const { return face_; }
    bool IsBusy() const { return busy_; }

private:
    CSceneServices services_;
    IMatchServices* s_ = nullptr;
    smart_ptr<CPlaneLoaderBasePre> rsettei_, bg_, common_;
    CDIB32 kou46_;
    int mode_ = 0;
    std::array<CRuleButton, 13> presets_;
    CRuleButton ok_;
    int chosen_ = -1;
    int shown_ = -1;
    int face_ = -2;
    int default_face_ = 27;
    bool busy_ = false;
    CRootCounter wait_{0, 24, 1};
    std::array<CRuleText, 13> descriptions_;
};

class CSceneCheckRule : public CBaseScene, public IMatchServicesUser {
public:
    void OnInit() override;
    void UseServices(IMatchServices* services) override { services_.Use(services); }
    int OnDraw(CPlaneBase* plane) override;

    // Label kind of a row: 1 for row 3, 3 for row 20, 0 for the others.
    static int GetLabelKind(int row);
    // The "rule" picture of a row's label.
    static int LabelPicture(int row);
    // Top-left corner of a row's label, "on" and "off" buttons.
    static void RowPosition(int row, int& label_x, int& on_x, int& y);

    const std::vector<uint8_t>& GetSwitches() const { return switches_; }
    bool IsEditable() const { return editable_; }
    bool IsBusy() const { return busy_; }

private:
    CSceneServices services_;
    IMatchServices* s_ = nullptr;
    smart_ptr<CPlaneLoaderBasePre> rule_, bg_, common_;
    int preset_ = 0;
    bool editable_ = false;
    std::vector<uint8_t> switches_;
    std::array<CRuleButton, 22> labels_;
    std::array<CRuleButton, 22> on_;
    std::array<CRuleButton, 22> off_;
    CRuleButton ok_;
    bool busy_ = false;
    CRootCounter wait_{0, 24, 1};
    std::vector<std::string> help_;  // one line per row
    int help_row_ = -1;
    CRuleText help_text_;
};

class CSceneSelectTour : public CBaseScene, public IMatchServicesUser {
public:
    static constexpr int kTournaments = 9;
    static constexpr int kPresets[kTournaments] = {0, 1, 4, 5, 7, 8, 9, 10, 11};
    static constexpr int kFaces[kTournaments] = {27, 33, 28, 27, 28, 33, 27, 34, 33};
    static void ButtonPosition(int i, int& x, int& y);

    void OnInit() override;
    void UseServices(IMatchServices* services) override { services_.Use(services); }
    int OnDraw(CPlaneBase* plane) override;

    int GetChosen() const { return chosen_; }
    int GetShown() const { return shown_; }
    int GetFace() const { return face_; }

private:
    CSceneServices services_;
    IMatchServices* s_ = nullptr;
    smart_ptr<CPlaneLoaderBasePre> koumoku_, bg_, taikai_, common_;
    bool pair_ = false;
    std::array<CRuleButton, kTournaments> buttons_;
    CRuleButton ok_;
    std::array<CRuleText, kTournaments> descriptions_;
    int chosen_ = -1;
    int shown_ = -1;
    int face_ = -2;
    int default_face_ = 33;
    int decided_ = -1;
    bool busy_ = false;
    CRootCounter wait_{0, 24, 1};
};
