#pragma once
// The playing table as a scene of the game: the table of majan_table.h with the application's
// screen, mouse, sounds, music, picture sets and call buttons, the seats of the play state and
// the game's results, replay slots and statistics at its end.
#include <memory>
#include <string>

#include "frame/scene.h"
#include "scenes/table/majan_table.h"
#include "scenes/table/table_scene.h"

class CSceneMajan : public CTableScene {
public:
    explicit CSceneMajan(TableSceneOptions options = {});
    ~CSceneMajan() override;

    void OnInit() override;

    CMajanTable* GetTable() { return table_.get(); }

    // The interface-set indices of the picture sets, in TableSet order (-1: not used here).
    static constexpr int kConfigSets[TSET_COUNT] = {0, 7, 8, 13, 14, 36, 26, 28, -1};
    // The call buttons: base picture and position.
    static constexpr ButtonPlace kButtons[8] = {{1, 352, 457},  {3, 384, 457},  {5, 416, 457}, {7, 416, 457},
                                                {11, 448, 457}, {49, 480, 457}, {9, 512, 457}, {55, 448, 457}};

private:
    // The rest of ITableHost: the talk's wait, the player told, the nested control of the
    // replay-slot choice and the results' background.
    bool WaitTalk() override;
    void ReportError(const std::string& sjis) override;
    bool RunNested() override;
    bool PickResultsBackground() override;
    void DrawResultsBackground() override;
    void StartSlotChoice() override;
    int TakeSlotChoice() override;

    bool RunTable() override;
    void StoreResults() override;

    std::unique_ptr<CMajanTable> table_;
    CSceneControl nested_{smart_ptr<CSceneFactory>()};
};

// Puts the playing table into the scene factory's table.
void RegisterTableScenes();
