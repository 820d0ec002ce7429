#pragma once
// Stands for a scene that is not built yet: shows the scene's name and id. A click returns with
// the words its scene leaves when the player leaves it without a choice (so that every caller
// leaves or goes on as after that), or jumps to the title when it was jumped to at the top.
#include <cstdint>

#include "game/base_scene.h"
#include "text/text_dib32.h"

// Writes into the parameter words what the scene of `id` answers when it is left without a
// choice: the slot list -1 in word 0; a choice with a way back PARAM_CANCEL in word 1 (and -1,
// no index, in word 0 when the scene has no way back of its own); a screen that writes nothing
// leaves the words as they are.
void WriteUnansweredWords(int id, int32_t* words);

class CScenePlaceholder : public CBaseScene {
public:
    explicit CScenePlaceholder(int id) : id_(id) {}
    void OnInit() override;
    int OnDraw(CPlaneBase* plane) override;
    int GetId() const { return id_; }

private:
    int id_;
    CTextDIB32 title_;
    CTextDIB32 hint_;
    int frames_ = 0;
};
