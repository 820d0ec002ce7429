#pragma once
// Numbers of the sound effects the scenes play (ids of the sound-effect define file).
namespace se {

// ---- menus, dialogs and screens ----
// System sound effects ("kelo/cfg/sysse_define.txt", the app's system sound-effect loader).

constexpr int kLogo = 5;       // the title's logo appears
constexpr int kStart = 6;      // the title is clicked
constexpr int kDecide = 7;     // a menu item chosen, a screen called, a name ended
constexpr int kSelect = 8;     // a toggle or a tool taken, a name's character set
constexpr int kPoint = 9;      // the pointer onto a face, a dialog answered, a talk button
constexpr int kScroll = 10;    // the carousel turned, the talk's message speed changed
constexpr int kCancel = 11;    // a way back, a place emptied, a name's character erased
constexpr int kNamePick = 32;  // a character of the name panel picked
constexpr int kLevelUp = 42;   // a raised player's knowledge rises

// ---- tables ----
// The tables' own sound effects (their scene's sound-effect loader); the rule and tournament
// screens play the system ones above (7 confirmed, 9 chosen).
constexpr int kDiceRoll = 1;         // the dice roll at a kyoku's intro
constexpr int kDiceShown = 2;        // the dice come to rest
constexpr int kPointCount = 3;       // the point page counting (looped)
constexpr int kLastYaku = 4;         // the last yaku of a win page shown
constexpr int kWatchButton = 8;      // a watching table's control button clicked
constexpr int kKyokuStart = 14;      // 14 + the turn seat: the kyoku starts
constexpr int kTurn = 18;            // 18 + the turn seat: a turn; 18 alone a hand start or a discard
constexpr int kCaptionStory = 26;    // the pre-match caption in a story
constexpr int kCaptionFreePlay = 27; // the pre-match caption in free play
constexpr int kHandWon = 28;         // a hand ends in a win
constexpr int kHandDrawn = 29;       // a hand ends in a draw
constexpr int kPress = 33;           // a table button pressed, a declaration made
constexpr int kChance = 34;          // riichi or an open kan becomes possible
constexpr int kRonChance = 35;       // the player may ron
constexpr int kTsumoChance = 36;     // the player may win on the drawn tile
constexpr int kCall = 37;            // 37 + the calling seat: a call made
constexpr int kYakuShown = 41;       // one more yaku of a win page shown
constexpr int kMatchStart = 43;      // the match starts (start screen, watching table)

}  // namespace se
