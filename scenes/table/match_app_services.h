#pragma once
// The match services of the running application.
#include "scenes/table/match_services.h"

class CApp;
class CBaseScene;

// The installed services (tests), else those of the scene's application.
IMatchServices* ServicesFor(CBaseScene* scene);
// The services of an application (one object per application, kept for the run).
IMatchServices* AppMatchServices(CApp* app);
