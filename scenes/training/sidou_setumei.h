#pragma once
// The coaching explanation: one teacher's face and one short text about the quiz lesson
// (words 0, 1: the two story variants) or the practical coaching (2, 3); a left press returns.
#include <memory>
#include <string>

#include "game/base_scene.h"
#include "graphics/plane_loader.h"
#include "text/text_draw.h"

class CSceneSidouSetumei : public CBaseScene {
public:
    static constexpr int kTexts = 4;

    CSceneSidouSetumei();
    ~CSceneSidouSetumei() override;
    void OnInit() override;
    int OnDraw(CPlaneBase* plane) override;

    // The teacher's face set and the text (UTF-8) of explanation n, n kept to 0-3.
    static int FaceSetOf(int n);
    static const char* TextOf(int n);
    int GetNumber() const { return number_; }
    bool HasLeft() const { return left_; }

private:
    smart_ptr<CPlaneLoader> koumoku_, save_;
    int number_ = 0;
    std::string text_;
    std::unique_ptr<CTextDrawDIB32A> page_;
    bool left_ = false;
};
