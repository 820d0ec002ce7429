#include "scenes/story/admin_scn.h"

// The event matches, the club ranking days and the final.

void CSceneAdminScn::RunTourDay() { ShowStoryDayMenu(); }
void CSceneAdminScn::RunFinalTour() { ShowStoryDayMenu(); }
bool CSceneAdminScn::StartEventMatch(int) { return false; }
void CSceneAdminScn::ApplyEventMatchResult(int) {}
