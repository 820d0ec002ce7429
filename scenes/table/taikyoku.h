#pragma once
// The match host and the screens that frame a match: the start screen with its caption and
// greetings, and the result screen.
#include <memory>
#include <string>
#include <vector>

#include "frame/scene.h"
#include "game/base_scene.h"
#include "game/system_flag.h"
#include "graphics/dib32.h"
#include "scenes/table/match_app_services.h"
#include "scenes/table/match_services.h"

// Match parameter words (the host copies all but 3 and 10 into its nested area).
enum {
    MATCH_PARAM_PAIR = 0,
    MATCH_PARAM_HUMAN = 1,
    MATCH_PARAM_TABLEMODE = 2,
    MATCH_PARAM_TALK = 3,  // a talk handle (match_talk), never a pointer
    MATCH_PARAM_REPLAYSLOT = 4,
    MATCH_PARAM_CAPTION = 5,
    MATCH_PARAM_CAPTIONKIND = 6,
    MATCH_PARAM_CAPTIONINDEX = 7,
    MATCH_PARAM_MONTH = 8,
    MATCH_PARAM_WEEK = 9,
};

// The table picture file for a game mode: "kelo/interface/taku/taku01" + suffix + ".bmp" (mode 0),
// taku02 (mode 1), or in free play (mode 2) one of the loose files taku01-taku19 that exist,
// picked with a generator seeded by `seed`; empty for no file.
std::string ChooseTablePicture(int game_mode, const char* suffix, uint32_t seed);
// Loads it into `picture`; a picture that does not load, or is not 640 x 480, becomes an empty
// 640 x 480 one.
void LoadTablePicture(CDIB32& picture, int game_mode, const char* suffix, uint32_t seed);

// A number with the "kazu" set: digits 13 + 2d (colour 0) or 14 + 2d (colour 1), the last digit
// at x and each earlier one 16 pixels left; a minus (base + 20) or, when asked and the value is
// 0 or more, a plus (base + 22) 16 pixels left of the first digit.
void DrawResultNumber(IMatchServices* services, CPlaneBase* target, CPlaneLoaderBasePre* kazu, int x, int y, int value,
                      int colour, bool plus);

// The start screen's caption pictures ("taikyoku" set) for words 6-9 and the entrants of seats 1-3.
std::vector<DrawnPicture> StartCaption(int kind, int index, int month, int week, const int entrants[3]);

class CSceneTaikyoku : public CBaseScene, public IMatchServicesUser {
public:
    CSceneTaikyoku();
    ~CSceneTaikyoku() override;
    void OnInit() override;
    void UseServices(IMatchServices* services) override { services_.Use(services); }
    int OnDraw(CPlaneBase* plane) override;

    CSceneControl& GetNested() { return nested_; }
    IMatchTalk* GetTalk() const { return talk_.get(); }
    int GetTalkHandle() const { return talk_handle_; }
    int GetState() const { return state_; }

private:
    void DropTalk();

    CSceneServices services_;
    IMatchServices* s_ = nullptr;
    CSceneControl nested_{smart_ptr<CSceneFactory>()};
    std::unique_ptr<IMatchTalk> talk_;
    int talk_handle_ = 0;
    int words_[3] = {};
    int state_ = 0;
};

class CSceneTaikyokuStart : public CBaseScene, public IMatchServicesUser {
public:
    void OnInit() override;
    void UseServices(IMatchServices* services) override { services_.Use(services); }
    int OnDraw(CPlaneBase* plane) override;

private:
    CSceneServices services_;
    IMatchServices* s_ = nullptr;
    smart_ptr<CPlaneLoaderBasePre> bg_, chara_, taikyoku_;
    IMatchTalk* talk_ = nullptr;
    int pair_ = 0;
    int human_ = 0;
    int mode_ = 0;
    CDIB32 table_;
    bool caption_ = false;
    int caption_words_[4] = {};
    bool jumped_ = false;
};

class CSceneTaikyokuResult : public CBaseScene, public IMatchServicesUser {
public:
    // Face, point-change frame, final-points frame and place label of each place.
    struct Row {
        int face_x, face_y, change_x, change_y, points_x, points_y, label_x, label_y;
    };
    static constexpr Row kRows[4] = {
        {8, 8, 120, 8, 120, 48, 120, 80},
        {352, 8, 464, 8, 464, 48, 464, 80},
        {8, 344, 120, 344, 120, 384, 120, 416},
        {352, 344, 464, 344, 464, 384, 464, 416},
    };
    static constexpr int kExpression[4] = {1, 1, 0, 2};

    void OnInit() override;
    void UseServices(IMatchServices* services) override { services_.Use(services); }
    int OnDraw(CPlaneBase* plane) override;
    const _tagSeatResult* GetSorted() const { return sorted_; }

private:
    CSceneServices services_;
    IMatchServices* s_ = nullptr;
    smart_ptr<CPlaneLoaderBasePre> kekka_, common_, koumoku_, bg_, chara_, kazu_;
    CDIB32 table_;
    _tagSeatResult sorted_[4];
};
