/*
 * Builds a scratch tree of four character folders and runs the application over it in free play,
 * so that the export and import screens can be tested by clicks or by calling the export writers
 * directly. SetUp writes the files; StartFree must come next, because Open, the export helpers and
 * ClickAt all work on the running application. The unlock flags and the status manager belong to
 * the fixture, which lends them to the application until TearDown.
 */
#pragma once
// A free-play tree for the export and import screens: characters 5 and 6 (group 12) and 7
// (group 13) unlocked, their status manager in mode 2, the exchange folders.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "game/app.h"
#include "game/chara_manager.h"
#include "game/chara_status.h"
#include "game/game_flag_base.h"
#include "game/scene_factory.h"
#include "game/scene_ids.h"
#include "scenes/story/passwd.h"
#include "tests/scenes/story/app_harness.h"
#include "tests/scenes/story/exchange_files.h"

class ExchangeTree : public AppFrames {
protected:
    void SetUp() override {
        AppFrames::SetUp();
        for (const char* d : {"common/data/ikusei", "common/data/append", "passwd", "download"})
            std::filesystem::create_directories(root_ + d);
        PutChara(5, 12);
        PutChara(6, 12);
        PutChara(7, 13);
        PutChara(9, 12, 0);  // never available
    }
    void TearDown() override {
        if (app_) {
            // The application holds the address of unlocks_, a member of this fixture, so both
            // links are cut before the base class tears down. app_ is null when a test never
            // started it.
            app_->SetCharaStatusManager(smart_ptr<CCharaStatusManager>());
            app_->SetCurrentFlag(nullptr);
        }
        AppFrames::TearDown();
    }
    void PutChara(int c, int group, int kind = 1) {
        char folder[16];
        std::snprintf(folder, sizeof folder, "chara/%03d/", c);
        const std::string n = std::to_string(c);
        // PutChara(5, 12) writes chara/005/id.csv with the row
        // "5,short5,name5,12,title5,1,s5,6,0,0,s5,s5,1,1,1,-1".
        Put(std::string(folder) + "id.csv", n + ",short" + n + ",name" + n + "," + std::to_string(group) + ",title" + n + "," +
                                                std::to_string(kind) + ",s" + n + "," + std::to_string(c + 1) + ",0,0,s" + n +
                                                ",s" + n + ",1,1,1,-1\r\n");
    }
    // Starts the application in free play with the status manager of mode 2.
    CApp& StartFree() {
        Start();
        app_->GetSystemFlag()->SetWord(10, 2);
        // The word index is the character number; 9 gets no word here and kind 0 in its file.
        for (int c : {5, 6, 7}) unlocks_.SetWord(c, 1);
        app_->SetCurrentFlag(&unlocks_);
        status_ = smart_ptr<CCharaStatusManager>(new CCharaStatusManager);
        status_->SetMode(2);
        status_->SetApp(app_);
        status_->SetCharaManager(app_->GetCharaManager());
        app_->SetCharaStatusManager(status_);
        return *app_;
    }
    // Runs `scene` alone on the top-level control.
    template <class T>
    T* Open(int scene) {
        app_->GetSceneControl()->JumpScene(scene);
        Frame();
        // Null when the scene now running is not a T.
        return dynamic_cast<T*>(app_->GetSceneControl()->GetScene().Get());
    }
    // The export scene's writers, as its menu would run them.
    int ExportChara(int chara) {
        CScenePasswd exporter;
        exporter.SetMediator(app_);
        exporter.OnInit();
        return exporter.WriteCharaFile(chara);
    }
    int ExportReplay(int slot) {
        CScenePasswd exporter;
        exporter.SetMediator(app_);
        exporter.OnInit();
        return exporter.WriteReplayFile(slot);
    }
    void ClickAt(int x, int y) {
        MouseTo(x, y);
        Frame();
        Click();
        Frame();
    }

    CGameFlagBase unlocks_{2048};
    smart_ptr<CCharaStatusManager> status_;
};
