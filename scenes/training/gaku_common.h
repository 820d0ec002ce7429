#pragma once
// What the quiz lesson and the question viewer share: the table background, the time limit, the
// question and explanation views with the four choice renderers, and the choice layout.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "frame/smart_ptr.h"
#include "graphics/dib32.h"
#include "graphics/geometry.h"
#include "graphics/plane_loader.h"
#include "scenes/training/gaku_view.h"
#include "text/text_draw.h"

class CApp;
class CRand;

namespace gaku {

constexpr const char* kTimeFile = "kelo/cfg/gakkatime.txt";
constexpr const char* kLayoutFile = "kelo/cfg/sidou_layout.txt";
constexpr const char* kLayoutFile2 = "kelo/cfg/sidou_layout2.txt";
constexpr const char* kGlyphFile = "kelo/cfg/hai_define.txt";
constexpr int kDefaultTimeLimit = 60;  // seconds, when the time file cannot be read
constexpr int kSetGsidou = 6;          // interface set "gsidou"
constexpr int kSetSave = 23;           // interface set "save"
constexpr int kTables = 19;            // taku01-taku19
constexpr int kChoiceW = 240, kChoiceH = 48;
constexpr int kChoiceFontSize = 20;
constexpr int kLeaveEffect = 18;

// A seed for a random choice: the application's, else the tick count.
uint32_t NewSeed(CApp* app);

// Leaving a quiz screen: the screen into transition slot 1 and the transition begun.
void BeginLeave(CApp* app, CPlaneBase* plane);

// Top-left corner of display slot k's choice rectangle.
Point ChoiceXY(int k);
// Whether (x, y) lies inside slot k's rectangle.
bool InChoice(int k, int x, int y);

// The first number of the first line of the time file in seconds: at least 1, the default
// when the file cannot be read or holds no number.
int ReadTimeLimit(const std::string& name = kTimeFile);

// One picture chosen by the generator among the names that can be opened, into `out`; an empty
// 640 x 480 surface when none opens or the one chosen is not 640 x 480. True when loaded.
bool LoadRandomTable(CDIB32& out, const std::vector<std::string>& names, CRand& rand);
// The lesson's table: word 10 = 0 taku01, 1 taku02, else one of taku01-19.
bool LoadLessonTable(CDIB32& out, int game_mode, uint32_t seed);
// The viewer's table: one of taku01b-19b.
bool LoadViewerTable(CDIB32& out, uint32_t seed);

// The question view, the explanation view and the four choice renderers of a quiz screen.
class CGakuPanel {
public:
    // Typing steps of the two views.
    static constexpr int kQuestionStep = 20, kExplanationStep = 5;

    CGakuPanel();
    // Renderers, tile glyphs and layouts of both views, the choice renderers at size 20.
    void Init();
    // Renders the four choice texts in display order: true when one is wider than `limit`.
    bool SetChoices(const std::array<std::string, 4>& texts, int limit);
    // The question and explanation views' texts.
    void SetQuestion(const std::string& question, const std::string& explanation);
    // The rendered picture of slot k (null before SetChoices).
    CPlaneBase* GetChoicePlane(int k);
    // Draws choice k: in the grid centred in its rectangle, else at its long-layout line with
    // the numbered button `button` (null: none) at its rectangle.
    void DrawChoice(CPlaneBase* target, int k, bool long_layout, CPlaneBase* button);

    CGakuView question;
    CGakuView explanation;

private:
    smart_ptr<CSpriteChara> glyphs_[3];
    std::array<CTextDrawContext, 4> choice_contexts_;
    std::array<smart_ptr<CTextDrawDIB32A>, 4> choice_draws_;
    std::array<std::string, 4> choice_texts_;
};

}  // namespace gaku
