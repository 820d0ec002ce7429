// The watching table's frame: the table, the panels, the tiles, the faces and the control buttons.
#include "scenes/table/kansen_table.h"

void CKansenTable::DrawFrame() {
    // Leaving here also skips PollButtons(), so a frame that plays the rest of the game takes no
    // clicks.
    if (fast_) return;
    CKansenLayout::DrawTable(*canvas_, caption);
    CKansenLayout::DrawSeatPanels(*canvas_, game, state >= KansenState::kPause, state > KansenState::kPause || sub_state >= kSubSecond);
    CKansenLayout::DrawFaces(*canvas_);
    PollButtons();
}

void CKansenTable::DrawAll() {
    if (fast_) return;
    CKansenLayout::DrawTable(*canvas_, caption);
    CKansenLayout::DrawSeatPanels(*canvas_, game, state >= KansenState::kPause, state > KansenState::kPause || sub_state >= kSubSecond);
    CKansenLayout::ComposeTable(*canvas_, game);
    CKansenLayout::DrawFaces(*canvas_);
    PollButtons();
}

void CKansenTable::PollButtons() {
    for (int i = 0; i < 3; ++i) {
        if (!host_->PollButton(i, controls.ImageOffset(i))) continue;
        host_->PlaySE(CKansenControls::kClickSound);
        // OnClick() answers true only when the skip button has just been turned on, so pause and
        // fast speed take effect without a question, and the host asks just for skip.
        if (controls.OnClick(i)) host_->AskSkip();
    }
}
