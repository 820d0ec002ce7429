#pragma once
// Creates the game's scenes by id and gives each the application pointer.
//
// The scene classes live above the game library, so the factory creates them through a table of
// creator functions that the scene libraries fill (RegisterGameScenes in scenes/story). An id
// without a class, outside 0-52, or with no creator answers null.
#include "frame/mediator.h"
#include "frame/scene.h"
#include "game/scene_ids.h"

class CApp;
class CBaseScene;

// Makes a new scene object for the id; the factory sets its application pointer.
using SceneCreator = CBaseScene* (*)(int id);

class CMySceneFactory : public CSceneFactory, public mediator<CApp> {
public:
    explicit CMySceneFactory(CApp* app = nullptr) : mediator<CApp>(app) {}
    CScene* CreateScene(int id) override;

    // The creator of an id (ids without a class are ignored); null removes it.
    static void SetCreator(int id, SceneCreator creator);
    static SceneCreator GetCreator(int id);
};
