#pragma once
// Base of every game scene: a scene with the application pointer through which it reaches the
// game's services.
#include "frame/mediator.h"
#include "frame/scene.h"

class CApp;
class CMouseEx;
class CBGMLoader;
class CSELoader;

class CBaseScene : public CScene, public mediator<CApp> {
public:
    CBaseScene() = default;
    ~CBaseScene() override = default;

    CApp* GetApp() const { return GetMediator(); }
    CMouseEx* GetMouse() const;
    CBGMLoader* GetBGMLoader() const;
    CSELoader* GetSystemSELoader() const;
};
