/*
 * Fetches services through the application pointer, giving null when a scene has no application
 * set.
 */
#include "game/base_scene.h"

#include "game/app.h"

CMouseEx* CBaseScene::GetMouse() const { return GetApp() ? GetApp()->GetMouse() : nullptr; }
CBGMLoader* CBaseScene::GetBGMLoader() const { return GetApp() ? GetApp()->GetBGMLoader() : nullptr; }
CSELoader* CBaseScene::GetSystemSELoader() const { return GetApp() ? GetApp()->GetSystemSELoader() : nullptr; }
