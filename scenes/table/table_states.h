#pragma once
// The states of the playing and the watching table, by the numbers of the tables' lives, the
// steps of their hand loop, and the names of the sub-states the states count through.

// The playing table's states.
enum class MajanState : int {
    kIntro = 1,       // the seats and faces; the dice sound starts in the second frame
    kDice = 2,        // the dice roll, then show the game's dice
    kPause = 3,       // a short pause before the hand
    kHandStart = 4,   // the hand starts: sound and music
    kHand = 5,        // the hand loop
    kHandEnd = 6,     // the result banner while the end sound plays
    kResults = 7,     // the win and point pages
    kNextKyoku = 8,   // the kyoku's logs kept, the next kyoku started
    kReplaySlot = 9,  // the replay-slot choice at the game's end
    kEnd = 10,        // the game's end: replays, results
    kOver = 11,       // after the end: the scene returns
};

// The watching table's states (1 and 2 are not used).
enum class KansenState : int {
    kIntro = 0,      // the start sound
    kPause = 3,      // a pause, the hand's sound, then the hand starts
    kHand = 4,       // the hand loop
    kHandEnd = 5,    // the result banner while the end sound plays
    kResults = 6,    // the win and point pages
    kNextKyoku = 7,  // the next kyoku (or the replay's next records)
    kEnd = 8,        // the game's end: results stored
    kOver = 9,       // after the end: the scene returns
};

// The steps of the hand loop: wait for the talk, dispatch the message, step the engine.
enum class HandStep : int { kTalk = 0, kDispatch = 1, kStep = 2 };

// Sub-states: a state's first frame or step, its second and third steps.
constexpr int kSubFirst = 0;
constexpr int kSubSecond = 1;
constexpr int kSubThird = 2;
// The sub-states of the result state: the win pages, the point page.
constexpr int kSubWinPages = 0;
constexpr int kSubPointPage = 1;
