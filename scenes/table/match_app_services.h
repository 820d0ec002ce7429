#pragma once
// The match services of the running application.
#include <memory>

#include "scenes/table/match_services.h"

class CApp;
class CBaseScene;

// The services of an application.
std::unique_ptr<IMatchServices> MakeAppMatchServices(CApp* app);

// The match services of one scene: the ones it was given (tests), else an object over the
// scene's application that the scene keeps for its life.
class CSceneServices {
public:
    void Use(IMatchServices* services) { given_ = services; }
    IMatchServices* For(CBaseScene* scene);

private:
    IMatchServices* given_ = nullptr;
    std::unique_ptr<IMatchServices> own_;
};

// A scene that works through match services; a factory may hand it services of its own.
class IMatchServicesUser {
public:
    virtual ~IMatchServicesUser() = default;
    // The services to use instead of the application's (not owned; before OnInit).
    virtual void UseServices(IMatchServices* services) = 0;
};
