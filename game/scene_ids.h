#pragma once
// The scene numbers by which the game's scenes call one another.
enum {
    SCENE_TITLE = 0,
    SCENE_MENU = 1,
    SCENE_NAME = 2,
    SCENE_TELOP = 3,
    SCENE_CONFIGRULE = 4,
    SCENE_CHECKRULE = 5,
    SCENE_SELECTCHARA = 6,
    SCENE_SAVE = 7,
    SCENE_SELECTTOUR = 8,
    SCENE_STATUS = 9,
    SCENE_TALK = 10,
    SCENE_YESNO = 11,
    SCENE_DATA = 13,
    SCENE_SYSCONFIG = 14,
    SCENE_CGMODE = 15,
    SCENE_CGMODE2 = 16,
    SCENE_BGMMODE = 17,
    SCENE_ADMINMENU = 19,
    SCENE_ADMINTOUR = 20,
    SCENE_ADMINSCN = 21,
    SCENE_QUIT = 23,
    SCENE_STAFF = 24,
    SCENE_JIKAI = 25,
    SCENE_SIDOUSETUMEI = 28,
    SCENE_SIDOURESULT = 29,
    SCENE_SIDOUPAIRRESULT = 30,
    SCENE_SIDOUUP = 31,
    SCENE_GAKUSIDOU = 32,
    SCENE_GAKUSIDOURESULT = 33,
    SCENE_GAKUSIDOUVIEW = 34,
    SCENE_TAIKYOKU = 36,
    SCENE_MAJAN = 37,
    SCENE_KANSEN = 38,
    SCENE_YESNO2 = 39,
    SCENE_REPLAY = 40,
    SCENE_TAIKYOKUSTART = 41,
    SCENE_TAIKYOKURESULT = 42,
    SCENE_NITTEI = 43,
    SCENE_RANK = 44,
    SCENE_SINRAI = 45,
    SCENE_PERSONALDATA = 46,
    SCENE_GAKUSIDOUSELECT = 47,
    SCENE_REGIST = 48,
    SCENE_PASSWD = 49,
    SCENE_PASSINFO = 50,
    SCENE_CHARACLEAR = 51,
    SCENE_CCONFIRM = 52,
    SCENE_COUNT = 53,
};

// Written into parameter word 1 by a scene left with "back".
constexpr int PARAM_CANCEL = -99;

// Whether an id names a scene class (ids 12, 18, 22, 26, 27, 35 and those outside 0-52 do not).
bool IsSceneId(int id);
// The scene's name ("SCENE_TITLE"), or null for an id without a class.
const char* SceneName(int id);
// The scene's class name ("CSceneTitle"), or null for an id without a class.
const char* SceneClassName(int id);
