#pragma once
// Name entry: the player clicks the hero's name, up to five full-width characters, on a panel
// of hiragana, katakana or Latin letters, digits and symbols. The end command classifies the
// name into a name code and stores name and code in the play state and the character database.
#include <string>

#include "frame/counter.h"
#include "frame/smart_ptr.h"
#include "game/base_scene.h"
#include "graphics/plane_loader.h"
#include "text/gui_button.h"
#include "text/text_dib32.h"

class CSceneName : public CBaseScene {
public:
    static constexpr int kMaxLength = 5;
    static constexpr int kRows = 47;
    static constexpr int kCommands = 6;
    enum Command { kHiragana = 0, kKatakana = 1, kLatin = 2, kClearAll = 3, kDelete = 4, kEnd = 5 };
    // Name codes.
    enum Code {
        kCodeDefault = 1,
        kCodeOrdinary = 2,
        kCodeMask = 3,
        kCodeSpecial = 4,
        kCodeStrange = 5,
        kCodeX = 6,
        kCodeLatin = 7,
    };
    // The full-width blank of an empty place (Shift-JIS).
    static const char* const kBlank;
    // The built-in special name (three katakana, Shift-JIS).
    static const char* const kSpecialName;
    // What replaces every character after the first of a name found in "x.dat".
    static const char* const kCross;

    // A name of up to five characters with the hiragana reading of each kana typed; every
    // place holds one two-byte character, a blank when empty.
    struct Name {
        std::string chars[kMaxLength];
        std::string reading[kMaxLength];
        int length = 0;
        Name();
        // The characters typed, concatenated.
        std::string Text() const;
    };

    CSceneName();
    ~CSceneName() override;

    // The panel, the command buttons and the default name.
    void OnInit() override;
    // One frame of the entry; returns with a transition once a name has been accepted.
    int OnDraw(CPlaneBase* plane) override;

    // Renders the five name characters again.
    void UpdateNameText();
    // Draws the six command buttons and acts on their clicks.
    void DecideName(CPlaneBase* plane);
    // Draws the current set's rows and picks the character clicked.
    void DrawCharPanel(CPlaneBase* plane);
    // The help text of the command under the pointer on the help bar.
    void DrawHelpLine(CPlaneBase* plane);
    // The help text of a command, or the prompt when none is under the pointer.
    static std::string GetHelpText(int command);

    // The character row drawn as row `row` (0-46) of the panel; empty outside.
    static const char* GetRow(int row);
    // The panel cell under (x, y) in a set: its row (0-46) and column, or false for a point
    // outside the set's rows.
    static bool HitCell(int set, int x, int y, int* row, int* column);
    // Adds the character of a cell to the name (and its reading for kana): false when the
    // name is full or the cell holds none.
    static bool Pick(Name& name, int row, int column);
    // Blanks the last character and its reading: false for an empty name.
    static bool DeleteLast(Name& name);
    // The name code: the default name, the special name, Latin letters only, then the lists.
    static int ClassifyName(const Name& name);
    // The code of the first list ("kelo/cfg/map/" mask.dat 3, strange.dat 5, x.dat 6) holding
    // the name's reading; 0 when none does.
    static int CheckNameList(const Name& name);

    // State readers (tools and tests).
    const Name& GetName() const { return name_; }
    int GetCharSet() const { return char_set_; }
    bool IsBusy() const { return busy_; }
    bool IsAccepted() const { return accepted_; }
    int GetCode() const { return code_; }
    int GetPressed() const { return pressed_; }

private:
    void OnCommand(int command);

    smart_ptr<CPlaneLoader> name_pictures_;
    smart_ptr<CPlaneLoader> caption_pictures_;
    smart_ptr<CPlaneLoader> common_pictures_;
    CTextDIB32 rows_[kRows];
    CTextDIB32 name_text_[kMaxLength];
    CTextDIB32 help_;
    std::string help_text_;
    Name name_;
    CGUIButton buttons_[kCommands];
    smart_ptr<CGUINormalButtonListener> listeners_[kCommands];
    CRootCounter blink_;
    CRootCounter close_;
    int char_set_ = 0;
    int hovered_ = -1;
    int pressed_ = -1;
    bool busy_ = false;
    bool accepted_ = false;
    bool returned_ = false;
    int code_ = kCodeOrdinary;
};
