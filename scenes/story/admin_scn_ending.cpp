#include "scenes/story/admin_scn.h"

#include "game/scene_ids.h"

// The ending: the staff roll, the keep question, the unlocks and the epilogue.

void CSceneAdminScn::RunEnding() { LeaveStory(SCENE_TITLE); }
