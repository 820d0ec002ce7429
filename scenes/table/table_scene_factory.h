#pragma once
// A scene factory for the tools and the tests: the two tables with the options given (a clock of
// their own, a talk observer, a replay image to play), every other scene from the factory it
// wraps.
// Installed as the application's factory, it reaches the tables in the match host's and the
// replay browser's nested controls too.
#include "frame/scene.h"
#include "frame/smart_ptr.h"
#include "scenes/table/table_app.h"

class CApp;

class CTableSceneFactory : public CSceneFactory {
public:
    CTableSceneFactory(CApp* app, smart_ptr<CSceneFactory> base, TableSceneOptions options);
    CScene* CreateScene(int id) override;

    // Wraps the application's factory in one of these.
    static void Install(CApp& app, TableSceneOptions options);

private:
    CApp* app_;
    smart_ptr<CSceneFactory> base_;
    TableSceneOptions options_;
};
