/*
 * Supplies the lesson screens with table backgrounds, the time limit, choice geometry and a panel
 * that renders question, explanation and four choices. The panel's Init has to run before texts
 * are set, because it creates the text drawers. SetChoices then renders each choice into its own
 * plane, and DrawChoice only copies that plane to the target. Table loading falls back to a blank
 * picture when no usable file is found.
 */
#include "scenes/training/gaku_common.h"

#include <cstdio>

#include "frame/clock.h"
#include "frame/file.h"
#include "game/app.h"
#include "graphics/scene_transiter.h"
#include "frame/rand.h"
#include "frame/scan.h"
#include "graphics/plane_base.h"
#include "scenes/training/gaku_question.h"

namespace gaku {

namespace {

// Choices 0 and 1 stand in the left column, 2 and 3 in the right.
constexpr Point kChoiceXY[4] = {{64, 320}, {64, 374}, {340, 320}, {340, 374}};
constexpr int kLongX = 48, kLongY = 176, kLongPitch = 36;

std::vector<std::string> TableNames(const char* suffix) {
    std::vector<std::string> names;
    for (int n = 1; n <= kTables; ++n) {
        char name[64];
        std::snprintf(name, sizeof name, "kelo/interface/taku/taku%02d%s.bmp", n, suffix);
        names.push_back(name);
    }
    return names;
}

}  // namespace

uint32_t NewSeed(CApp* app) { return app ? app->NewSeed() : ClockNow(); }

void BeginLeave(CApp* app, CPlaneBase* plane) {
    if (!app) return;
    app->GetTransiter()->BackupScreen(plane, 1);
    app->GetTransiter()->BeginTransition(kLeaveEffect, 16, 0, 256);
}

Point ChoiceXY(int k) { return kChoiceXY[k & 3]; }

bool InChoice(int k, int x, int y) {
    const Point p = ChoiceXY(k);
    // Right and bottom edges are exclusive, so a point at p.x + kChoiceW is already outside.
    return x >= p.x && x < p.x + kChoiceW && y >= p.y && y < p.y + kChoiceH;
}

int ReadTimeLimit(const std::string& name) {
    CFile file;
    // A file that cannot be read, has no first line or does not start with a number gives the
    // default limit. A number that is read but lies below 1 becomes 1, so 0 does not mean the
    // default.
    if (file.Read(name) != CFile::kReadOk) return kDefaultTimeLimit;
    std::string line;
    file.ResetReadLine();
    if (file.ReadLine(line) != CFile::kLine) return kDefaultTimeLimit;
    const char* p = line.c_str();
    int limit = 0;
    if (ScanIntField(&p, limit, false) != 0) return kDefaultTimeLimit;
    return limit < 1 ? 1 : limit;
}

bool LoadRandomTable(CDIB32& out, const std::vector<std::string>& names, CRand& rand) {
    // Holds pointers into names, which must stay unchanged until the pick is made. Collecting the
    // readable files first gives each of them a share in the draw; the remainder also needs a
    // non-empty list.
    std::vector<const std::string*> found;
    for (const std::string& name : names) {
        CFile file;
        if (file.Read(name) == CFile::kReadOk) found.push_back(&name);
    }
    int w = 0, h = 0;
    if (!found.empty()) {
        const std::string& name = *found[rand.GetRand() % found.size()];
        // A picked picture that fails to load or has another size is not replaced by a second
        // pick; the blank surface below is used.
        if (out.Load(name.c_str()) == 0 && out.GetSize(&w, &h) == 0 && w == 640 && h == 480) return true;
    }
    out.CreateSurface(640, 480);
    out.Clear();
    return false;
}

bool LoadLessonTable(CDIB32& out, int game_mode, uint32_t seed) {
    CRand rand;
    rand.SetSeed(seed);
    std::vector<std::string> names = TableNames("");
    // Mode 0 keeps only taku01 and mode 1 only taku02, so the random pick has a single candidate.
    // Other modes choose among all the names.
    if (game_mode == 0 || game_mode == 1) names = {names[size_t(game_mode)]};
    return LoadRandomTable(out, names, rand);
}

bool LoadViewerTable(CDIB32& out, uint32_t seed) {
    CRand rand;
    rand.SetSeed(seed);
    return LoadRandomTable(out, TableNames("b"), rand);
}

CGakuPanel::CGakuPanel() = default;

void CGakuPanel::Init() {
    // The question and the explanation each get a glyph sprite of their own, while the four
    // choices share the third.
    for (auto& g : glyphs_) {
        g = smart_ptr<CSpriteChara>(new CSpriteChara);
        g->Load(kGlyphFile);
    }
    CGakuView* views[2] = {&question, &explanation};
    const char* layouts[2] = {kLayoutFile, kLayoutFile2};
    const int steps[2] = {kQuestionStep, kExplanationStep};
    for (int i = 0; i < 2; ++i) {
        views[i]->SetTextDraw(smart_ptr<CTextDrawBase>(new CTextDrawDIB32A));
        views[i]->SetTypingStep(steps[i]);
        views[i]->SetGaijiSprite(glyphs_[i]);
        views[i]->SetConfigFile(layouts[i]);
    }
    for (size_t k = 0; k < 4; ++k) {
        choice_contexts_[k] = CTextDrawContext();
        choice_contexts_[k].SetFontSize(kChoiceFontSize);
        choice_draws_[k] = smart_ptr<CTextDrawDIB32A>(new CTextDrawDIB32A);
        choice_draws_[k]->page_start = choice_contexts_[k];
        choice_draws_[k]->SetGaijiSprite(glyphs_[2]);
    }
}

bool CGakuPanel::SetChoices(const std::array<std::string, 4>& texts, int limit) {
    bool wide = false;
    for (size_t k = 0; k < 4; ++k) {
        // Before Init there are no drawers, so the choice is skipped and adds nothing to the width
        // test.
        if (!choice_draws_[k].Get()) continue;
        // The formed text is stored in the panel so that the character pointer passed to the
        // context stays valid after this call.
        choice_texts_[k] = ChoiceForm(int(k), texts[k]);
        choice_contexts_[k].SetText(choice_texts_[k].c_str());
        // The drawer's starting context is set again now that the text has changed, and UpdateText
        // must follow before the plane is measured.
        choice_draws_[k]->page_start = choice_contexts_[k];
        choice_draws_[k]->UpdateText(true);
        int w = 0, h = 0;
        choice_draws_[k]->GetPlane()->GetSize(&w, &h);
        // The loop does not stop at the first wide choice, since the remaining ones still have to
        // be rendered. A width equal to the limit does not count as wide.
        wide = wide || w > limit;
    }
    return wide;
}

void CGakuPanel::SetQuestion(const std::string& text, const std::string& explanation_text) {
    question.SetText(QuestionForm(text));
    explanation.SetText(ExplanationForm(explanation_text));
}

CPlaneBase* CGakuPanel::GetChoicePlane(int k) {
    return choice_draws_[size_t(k & 3)].Get() ? choice_draws_[size_t(k & 3)]->GetPlane() : nullptr;
}

void CGakuPanel::DrawChoice(CPlaneBase* target, int k, bool long_layout, CPlaneBase* button) {
    CPlaneBase* plane = GetChoicePlane(k);
    if (!target || !plane) return;
    int w = 0, h = 0;
    plane->GetSize(&w, &h);
    const Point p = ChoiceXY(k);
    if (!long_layout) {
        // Centres the text in the height of its button: a plane 10 pixels lower than kChoiceH
        // starts 5 pixels down.
        target->BltNatural(plane, p.x, p.y + (kChoiceH - h) / 2);
        return;
    }
    // Long choices are stacked by their bottom edges, 36 pixels apart. Choice 2 ends at 176 + 72 =
    // 248, so a plane 20 high starts at y 228. The optional button picture stays at the choice's
    // ordinary place.
    target->BltNatural(plane, kLongX, kLongY + kLongPitch * (k & 3) - h);
    if (button) target->BltNatural(button, p.x, p.y);
}

}  // namespace gaku
