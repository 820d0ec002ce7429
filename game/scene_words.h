#pragma once
// The parameter words by which the game's scenes call one another, for the protocol itself and
// for the called scenes whose own header does not name them (the caption, the scenes not built
// yet). -1 stands for no index and no slot in every word.

// Any scene left with "back" writes PARAM_CANCEL into word 1.
constexpr int PARAM_BACK = 1;
// Word 10 of an administrator's nested control: the state it enters next (the menu's top pages
// write their choice there, the administrators' own steps write it to change state).
constexpr int PARAM_STATE = 10;

// The pre-match caption (SCENE_TELOP): its kind and three words it shows.
enum {
    TELOP_PARAM_KIND = 0,
    TELOP_PARAM_MONTH = 1,
    TELOP_PARAM_WEEK = 2,
    TELOP_PARAM_DETAIL = 3,  // the weekday, the coaching kind or the tournament's rule preset
};
enum { TELOP_FREEMATCH = 2, TELOP_COACHING = 3, TELOP_TOURNAMENT = 4 };

// The tournament choice (SCENE_SELECTTOUR): 0 single, 1 pair tournaments.
constexpr int TOUR_PARAM_KIND = 0;

// Table modes an administrator asks the match host for (MATCH_PARAM_TABLEMODE).
enum { TABLE_MODE_FREE = 0, TABLE_MODE_COACHING = 1, TABLE_MODE_TOURNAMENT = 2 };

// The data slots (SCENE_DATA): in the mode; out the chosen slot, -1 when the list was left.
enum { DATA_PARAM_MODE = 0, DATA_PARAM_SLOT = 0 };
enum { DATA_MODE_SAVE = 0, DATA_MODE_LOAD = 1, DATA_MODE_STORE_REPLAY = 2, DATA_MODE_WATCH_REPLAY = 3 };

// The story administrator (SCENE_ADMINSCN): 0 for a new game, 2 + slot to continue a save game.
constexpr int STORY_PARAM_START = 0;
enum { STORY_NEW_GAME = 0, STORY_LOAD_SLOT = 2 };

// The two-choice screen (SCENE_SAVE): in the mode, the character shown and 1 when back is
// allowed; out the chosen button in word 0.
enum { SAVE_PARAM_MODE = 0, SAVE_PARAM_CHOICE = 0, SAVE_PARAM_CHARA = 1, SAVE_PARAM_BACK_ALLOWED = 2 };
enum { SAVE_MODE_COLOUR = 2 };

// The quiz: the level choice answers the level in word 0; the lesson reads it there and answers
// the right answers in word 0 and the level in word 1; the quiz result reads the right answers,
// the raised character and the level.
enum { QUIZ_PARAM_LEVEL = 0, QUIZ_PARAM_RIGHT = 0, QUIZ_PARAM_LESSON_LEVEL = 1 };
enum { QUIZ_RESULT_PARAM_RIGHT = 0, QUIZ_RESULT_PARAM_CHARA = 1, QUIZ_RESULT_PARAM_LEVEL = 2 };

// The coaching result (SCENE_SIDOURESULT): the raised character and the mode.
enum { COACH_RESULT_PARAM_CHARA = 0, COACH_RESULT_PARAM_MODE = 1 };
enum { COACH_RESULT_MATCH = 1, COACH_RESULT_QUIZ = 2 };

// The personal statistics and the status pages: the character (-1 browses the list), for the hero
// 1 for the pair block, and the status variant.
enum { CHARA_VIEW_PARAM_CHARA = 0, CHARA_VIEW_PARAM_PAIR = 1, CHARA_VIEW_PARAM_VARIANT = 2 };
// The trust ranking: the character and its status variant.
enum { TRUST_PARAM_CHARA = 0, TRUST_PARAM_VARIANT = 1 };

// The coaching explanation (SCENE_SIDOUSETUMEI): the explanation number 0-3.
constexpr int EXPLAIN_PARAM_NUMBER = 0;
// The knowledge bonus choice (SCENE_SIDOUUP): the raised character.
constexpr int BONUS_PARAM_CHARA = 0;

// The settings (SCENE_SYSCONFIG) and the import (SCENE_REGIST) write 0 into word 0.
constexpr int PARAM_SETTINGS_RESULT = 0;
// The event-picture gallery (SCENE_CGMODE): in and out the group, -1 none.
constexpr int PARAM_GALLERY_GROUP = 0;
