#pragma once
// The match services of the running application.
#include <memory>

#include "scenes/table/match_services.h"

class CApp;
class CBaseScene;

// The services of an application.
std::unique_ptr<IMatchServices> MakeAppMatchServices(CApp* app);

// The match services of one scene: the installed ones (tests), else an object over the scene's
// application that the scene keeps for its life.
class CSceneServices {
public:
    IMatchServices* For(CBaseScene* scene);

private:
    std::unique_ptr<IMatchServices> own_;
};
