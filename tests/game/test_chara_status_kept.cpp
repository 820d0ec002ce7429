// A damaged raised-player file reached the way free play reaches it: the status manager of a
// free-play run on the application, the record read as the character selection reads it, the
// save when the application ends. The file is kept as it is and the player told once.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "frame/smart_ptr.h"
#include "game/app.h"
#include "game/chara_status.h"
#include "game/tour_flag.h"
#include "tests/game/flag_files.h"

namespace {

const char kHeroFile[] = "common/data/ikusei/hero.dat";

// The hero's raised player as the game writes it: knowledge 7 and a few counters.
std::string RaisedHero() {
    _tagCharaStatus r;
    r.Clear(0);
    r.growth.nKnowledge = 7;
    r.growth.nExperience = 55;
    r.anPlayData[0] = 120;
    r.nQuizCount = 9;
    return chara_status::BuildStatusFile(r);
}

class KeptStatusFile : public FlagTree {
protected:
    void SetUp() override {
        FlagTree::SetUp();
        std::filesystem::create_directories(root_ + "common/data/ikusei");
        std::filesystem::create_directories(root_ + "chara/000");
        PutBytes("chara/000/id.csv", "0,t1,hero,0,title,1,hero,-1,7,8,hero,hero,1,2,3,-1\r\n");
    }
    void TearDown() override {
        EndApp();
        FlagTree::TearDown();
    }
    void StartApp() {
        app_ = new CApp;
        app_->StartUp();
    }
    // Free play's entry: a status manager of mode 2 on the app and its database, made the app's;
    // the unlocks as the current flags and the mode word.
    void EnterFreePlay() {
        smart_ptr<CCharaStatusManager> status(new CCharaStatusManager);
        status->SetMode(2);
        status->SetApp(app_);
        status->SetCharaManager(app_->GetCharaManager());
        app_->SetCharaStatusManager(status);
        tour_ = smart_ptr<CTourFlag>(new CTourFlag);
        app_->SetCurrentFlag(tour_.Get());
        app_->GetSystemFlag()->SetWord(CSystemFlag::kGameModeWord, CSystemFlag::kFreePlayMode);
    }
    // The character selection's preview of the hero, and a match's counters added to it.
    void SelectAndPlayHero() {
        _tagCharaStatus* r = app_->GetCharaStatusManager()->GetStatus(0, 0);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->nChara, 0);
        r->anPlayData[0] += 1;
    }
    // The end of the run: the app's members go, the status manager with its last owner.
    void EndApp() {
        if (!app_) return;
        app_->EndRun();
        app_->SetCurrentFlag(nullptr);
        delete app_;
        app_ = nullptr;
        tour_.Release();
    }
    int BoxesNaming(const std::string& name) const {
        int n = 0;
        for (const std::string& b : boxes_) n += b.find(name) != std::string::npos;
        return n;
    }
    CApp* app_ = nullptr;
    smart_ptr<CTourFlag> tour_;
};

struct DamageCase {
    const char* name;
    std::string bytes;  // empty: a folder stands at the file's place
};

void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

std::string WithLength(uint32_t length) {
    std::string b = RaisedHero();
    for (int k = 0; k < 4; ++k) b[16 + size_t(k)] = char(length >> (8 * k));
    return b;
}

class KeptStatusDamage : public KeptStatusFile, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(KeptStatusDamage, SurvivesAFreePlayRunAndIsReportedOnce) {
    const DamageCase& c = GetParam();
    if (c.bytes.empty()) {
        std::filesystem::create_directories(Path(kHeroFile));
    } else {
        PutBytes(kHeroFile, c.bytes);
    }
    StartApp();
    EnterFreePlay();
    SelectAndPlayHero();
    EXPECT_TRUE(app_->GetCharaStatusManager()->IsFileKept(0));
    EXPECT_EQ(app_->GetCharaStatusManager()->SaveStatus(app_->GetCharaStatusManager()->GetStatus(0, 0)),
              CCharaStatusManager::kFileKept);
    // Free play left and entered again in the same run: the new manager keeps it too, unannounced.
    EnterFreePlay();
    SelectAndPlayHero();
    EndApp();
    if (c.bytes.empty()) {
        EXPECT_TRUE(std::filesystem::is_directory(Path(kHeroFile)));
    } else {
        EXPECT_EQ(Bytes(kHeroFile), c.bytes);
    }
    EXPECT_EQ(BoxesNaming(kHeroFile), 1);
}

INSTANTIATE_TEST_SUITE_P(Files, KeptStatusDamage,
                         ::testing::Values(DamageCase{"CutByOneByte", RaisedHero().substr(0, 4875)},
                                           DamageCase{"CutTo100Bytes", RaisedHero().substr(0, 100)},
                                           DamageCase{"WrongPayloadLength", WithLength(4840)},
                                           DamageCase{"FolderAtItsPlace", ""}),
                         [](const ::testing::TestParamInfo<DamageCase>& i) { return std::string(i.param.name); });

TEST_F(KeptStatusFile, AWholeOrMissingOrForeignFileIsWrittenAtTheEnd) {
    std::string foreign = RaisedHero();
    foreign[0] = 'X';  // not this game's magic: taken as no raised player
    for (const std::string& before : {RaisedHero(), std::string(), foreign}) {
        if (before.empty()) {
            std::filesystem::remove(Path(kHeroFile));
        } else {
            PutBytes(kHeroFile, before);
        }
        StartApp();
        EnterFreePlay();
        SelectAndPlayHero();
        EXPECT_FALSE(app_->GetCharaStatusManager()->IsFileKept(0));
        EndApp();
        const std::string after = Bytes(kHeroFile);
        ASSERT_EQ(after.size(), chara_status::kFileBytes);
        const bool raised = before == RaisedHero();
        EXPECT_EQ(WordAt(after, 32 + 4), raised ? 7 : 0);       // knowledge
        EXPECT_EQ(WordAt(after, 32 + 9 * 4), raised ? 121 : 1);  // the first play counter
    }
    EXPECT_TRUE(boxes_.empty());
}

TEST_F(KeptStatusFile, DeletingTheRaisedPlayerWritesOverAKeptFile) {
    PutBytes(kHeroFile, RaisedHero().substr(0, 100));
    StartApp();
    EnterFreePlay();
    SelectAndPlayHero();
    EXPECT_EQ(app_->GetCharaStatusManager()->Clear(0, true), 0);
    EXPECT_FALSE(app_->GetCharaStatusManager()->IsFileKept(0));
    EndApp();
    const std::string after = Bytes(kHeroFile);
    ASSERT_EQ(after.size(), chara_status::kFileBytes);
    EXPECT_EQ(WordAt(after, 32 + 9 * 4), 0);
}

}  // namespace
