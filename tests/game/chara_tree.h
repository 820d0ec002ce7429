#pragma once
// A scratch tree of character files for the database, status and skill tests.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/chara_manager.h"
#include "game/chara_skill.h"
#include "game/chara_status.h"
#include "tests/frame/startup_tree.h"

class CharaTree : public StartupTree {
protected:
    void SetUp() override {
        StartupTree::SetUp();
        std::filesystem::create_directories(root_ + "common/data/ikusei");
        std::filesystem::create_directories(root_ + "common/data/append");
    }
    static std::string Folder(int chara) {
        char b[16];
        std::snprintf(b, sizeof b, "chara/%03d/", chara);
        return b;
    }
    // An id.csv line: index, texts, name, group, title, kind, status stem, face set, two values,
    // file stem, standing stem, poses.
    void PutChara(int folder, int index, int group, int kind, int face_set, const std::string& stem) {
        Put(Folder(folder) + "id.csv", std::to_string(index) + ",t1,name" + std::to_string(index) + "," + std::to_string(group) +
                                           ",title," + std::to_string(kind) + "," + stem + "," + std::to_string(face_set) +
                                           ",7,8," + stem + "," + stem + ",1,2,3,-1\r\n");
    }
    void PutChara(int c, int kind) { PutChara(c, c, c / 10, kind, c + 1, "c" + std::to_string(c)); }
    // A skill file of 130 ints: zeros, the given ints set.
    void PutSkill(int chara, const std::string& stem, const std::map<int, int32_t>& ints) {
        std::vector<int32_t> v(chara_skill::kFileInts, 0);
        for (auto [i, x] : ints) v[size_t(i)] = x;
        std::string s;
        for (int32_t w : v)
            for (int b = 0; b < 4; ++b) s.push_back(char((uint32_t(w) >> (8 * b)) & 0xFF));
        Put(Folder(chara) + stem + ".dat", s);
    }
    std::unique_ptr<CCharaManager> Manager(CCharaGameState* state = nullptr) {
        auto m = std::make_unique<CCharaManager>();
        m->SetGameState(state);
        return m;
    }
};
