#include "scenes/story/admin_scn.h"

// Coaching, the free match and the special days.

void CSceneAdminScn::RunCoaching() { ShowStoryDayMenu(); }
void CSceneAdminScn::RunFreeMatch() { ShowStoryDayMenu(); }
void CSceneAdminScn::RunSpecialDay() { ShowStoryDayMenu(); }
