#include "scenes/story/admin_scn.h"

// The day loop and the small states (player data, save and load, quitting, the prologue).

void CSceneAdminScn::RunDayLoop() { ShowStoryDayMenu(); }
void CSceneAdminScn::ShowData() { ShowStoryDayMenu(); }
void CSceneAdminScn::SaveOrLoad() { ShowStoryDayMenu(); }
void CSceneAdminScn::ConfirmQuit(CPlaneBase*) { ShowStoryDayMenu(); }
void CSceneAdminScn::RunPrologue() { ShowStoryDayMenu(); }
