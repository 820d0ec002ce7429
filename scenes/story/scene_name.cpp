/*
 * Runs the name entry screen around one Name, a run of two-byte Shift-JIS characters with a
 * parallel run of hiragana readings. OnInit renders the character rows and fills in the default
 * name; OnDraw then paints each frame and lets DecideName take command clicks and DrawCharPanel
 * take character clicks, both of which work on name_. Clearing, deleting and ending set busy_,
 * which shuts out further input until close_ has run out. The end command classifies and stores
 * the name and sets accepted_, and when close_ runs out after that the scene starts its transition
 * and returns.
 */
#include "scenes/story/scene_name.h"

#include <algorithm>

#include "frame/file.h"
#include "frame/mouse.h"
#include "game/app.h"
#include "game/bg_changer.h"
#include "game/chara_manager.h"
#include "game/sound_effects.h"
#include "graphics/plane_base.h"
#include "graphics/scene_transiter.h"
#include "sound/se_loader.h"

namespace {

constexpr int kNameSet = 19;     // "name"
constexpr int kCaptionSet = 16;  // "koumoku"
constexpr int kCommonSet = 4;    // "common"
constexpr int kCaption = 10;
constexpr int kShadow = 18;
constexpr int kFrame = 19;
constexpr int kCursor = 20;
constexpr int kHelpBar = 45;
constexpr int kCharSize = 22;
constexpr int kHelpSize = 20;
// Pitch of the panel cells and of the name places. It equals kCharSize because a row is drawn as
// one text image while clicks are turned into columns by dividing by this pitch; changing one
// alone would put the clicks beside the characters.
constexpr int kCell = 22;
constexpr int kPanelX = 360;
// Six cells right of kPanelX (360 + 6 * 22 = 492), so both columns lie on one grid and
// DrawCharPanel can snap the cursor with a single formula.
constexpr int kPanelX2 = 492;
constexpr int kPanelY = 16;
constexpr int kNameX = 64;
constexpr int kNameY = 262;
constexpr int kLeaveEffect = 54;


// Each character is two bytes, so a column starts at twice its number. Rows 0-16 and 17-33 run in
// parallel, which Pick uses to find the reading of a katakana; the full-width blanks inside rows
// such as 7 keep the columns aligned. Rows 37, 41 and 43 are spacers between groups.
const char* const kRowTable[CSceneName::kRows] = {
    "\x82\xA0\x82\xA2\x82\xA4\x82\xA6\x82\xA8",  // 0 あいうえお
    "\x82\xA9\x82\xAB\x82\xAD\x82\xAF\x82\xB1",  // 1 かきくけこ
    "\x82\xB3\x82\xB5\x82\xB7\x82\xB9\x82\xBB",  // 2 さしすせそ
    "\x82\xBD\x82\xBF\x82\xC2\x82\xC4\x82\xC6",  // 3 たちつてと
    "\x82\xC8\x82\xC9\x82\xCA\x82\xCB\x82\xCC",  // 4 なにぬねの
    "\x82\xCD\x82\xD0\x82\xD3\x82\xD6\x82\xD9",  // 5 はひふへほ
    "\x82\xDC\x82\xDD\x82\xDE\x82\xDF\x82\xE0",  // 6 まみむめも
    "\x82\xE2\x81\x40\x82\xE4\x81\x40\x82\xE6",  // 7 や　ゆ　よ
    "\x82\xE7\x82\xE8\x82\xE9\x82\xEA\x82\xEB",  // 8 らりるれろ
    "\x82\xED\x81\x40\x82\xF0\x81\x40\x82\xF1",  // 9 わ　を　ん
    "\x82\xAA\x82\xAC\x82\xAE\x82\xB0\x82\xB2",  // 10 がぎぐげご
    "\x82\xB4\x82\xB6\x82\xB8\x82\xBA\x82\xBC",  // 11 ざじずぜぞ
    "\x82\xBE\x82\xC0\x82\xC3\x82\xC5\x82\xC7",  // 12 だぢづでど
    "\x82\xCE\x82\xD1\x82\xD4\x82\xD7\x82\xDA",  // 13 ばびぶべぼ
    "\x82\xCF\x82\xD2\x82\xD5\x82\xD8\x82\xDB",  // 14 ぱぴぷぺぽ
    "\x82\x9F\x82\xA1\x82\xA3\x82\xA5\x82\xA7",  // 15 ぁぃぅぇぉ
    "\x82\xE1\x82\xE3\x82\xE5\x82\xC1\x81\x5B",  // 16 ゃゅょっー
    "\x83\x41\x83\x43\x83\x45\x83\x47\x83\x49",  // 17 アイウエオ
    "\x83\x4A\x83\x4C\x83\x4E\x83\x50\x83\x52",  // 18 カキクケコ
    "\x83\x54\x83\x56\x83\x58\x83\x5A\x83\x5C",  // 19 サシスセソ
    "\x83\x5E\x83\x60\x83\x63\x83\x65\x83\x67",  // 20 タチツテト
    "\x83\x69\x83\x6A\x83\x6B\x83\x6C\x83\x6D",  // 21 ナニヌネノ
    "\x83\x6E\x83\x71\x83\x74\x83\x77\x83\x7A",  // 22 ハヒフヘホ
    "\x83\x7D\x83\x7E\x83\x80\x83\x81\x83\x82",  // 23 マミムメモ
    "\x83\x84\x81\x40\x83\x86\x81\x40\x83\x88",  // 24 ヤ　ユ　ヨ
    "\x83\x89\x83\x8A\x83\x8B\x83\x8C\x83\x8D",  // 25 ラリルレロ
    "\x83\x8F\x81\x40\x83\x92\x81\x40\x83\x93",  // 26 ワ　ヲ　ン
    "\x83\x4B\x83\x4D\x83\x4F\x83\x51\x83\x53",  // 27 ガギグゲゴ
    "\x83\x55\x83\x57\x83\x59\x83\x5B\x83\x5D",  // 28 ザジズゼゾ
    "\x83\x5F\x83\x61\x83\x64\x83\x66\x83\x68",  // 29 ダヂヅデド
    "\x83\x6F\x83\x72\x83\x75\x83\x78\x83\x7B",  // 30 バビブベボ
    "\x83\x70\x83\x73\x83\x76\x83\x79\x83\x7C",  // 31 パピプペポ
    "\x83\x40\x83\x42\x83\x44\x83\x46\x83\x48",  // 32 ァィゥェォ
    "\x83\x83\x83\x85\x83\x87\x83\x62\x81\x5B",  // 33 ャュョッー
    "\x82\x81\x82\x82\x82\x83\x82\x84\x82\x85\x82\x86\x82\x87\x82\x88\x82\x89",  // 34 ａｂｃｄｅｆｇｈｉ
    "\x82\x8A\x82\x8B\x82\x8C\x82\x8D\x82\x8E\x82\x8F\x82\x90\x82\x91\x82\x92",  // 35 ｊｋｌｍｎｏｐｑｒ
    "\x82\x93\x82\x94\x82\x95\x82\x96\x82\x97\x82\x98\x82\x99\x82\x9A\x81\x40",  // 36 ｓｔｕｖｗｘｙｚ　
    "\x81\x40",  // 37 　
    "\x82\x60\x82\x61\x82\x62\x82\x63\x82\x64\x82\x65\x82\x66\x82\x67\x82\x68",  // 38 ＡＢＣＤＥＦＧＨＩ
    "\x82\x69\x82\x6A\x82\x6B\x82\x6C\x82\x6D\x82\x6E\x82\x6F\x82\x70\x82\x71",  // 39 ＪＫＬＭＮＯＰＱＲ
    "\x82\x72\x82\x73\x82\x74\x82\x75\x82\x76\x82\x77\x82\x78\x82\x79\x81\x40",  // 40 ＳＴＵＶＷＸＹＺ　
    "\x81\x40",  // 41 　
    "\x82\x50\x82\x51\x82\x52\x82\x53\x82\x54\x82\x55\x82\x56\x82\x57\x82\x58\x82\x4F",  // 42 １２３４５６７８９０
    "\x81\x40",  // 43 　
    "\x81\x49\x81\x68\x81\x94\x81\x90\x81\x93\x81\x95\x81\x66\x81\x69\x81\x6A\x81\x81\x81\x60",  // 44 ！”＃＄％＆’（）＝～
    "\x81\x7C\x81\x5B\x81\x4F\x81\x62\x81\x8F\x81\x97\x81\x65\x81\x6F\x81\x70\x81\x75\x81\x76",  // 45 －ー＾｜￥＠‘｛｝「」
    "\x81\x96\x81\x46\x81\x47\x81\x7B\x81\x48\x81\x84\x81\x83\x81\x51\x81\x42\x81\x41\x81\x40",  // 46 ＊：；＋？＞＜＿。、　
};

// The sets: first row, rows in the first column, rows in all.
struct CharSet {
    int first;
    int first_column_rows;
    int rows;
};
const CharSet kSets[3] = {{0, 10, 17}, {17, 10, 17}, {34, 13, 13}};

struct CommandButton {
    int x;
    int y;
    const char* help;
};
const CommandButton kCommandButtons[CSceneName::kCommands] = {
    // ひらがなを入力する。
    {32, 340, "\x82\xD0\x82\xE7\x82\xAA\x82\xC8\x82\xF0\x93\xFC\x97\xCD\x82\xB7\x82\xE9\x81\x42"},
    // カタカナを入力する。
    {32, 396, "\x83\x4A\x83\x5E\x83\x4A\x83\x69\x82\xF0\x93\xFC\x97\xCD\x82\xB7\x82\xE9\x81\x42"},
    // アルファベット、数字などを入力する。
    {224, 340,
     "\x83\x41\x83\x8B\x83\x74\x83\x40\x83\x78\x83\x62\x83\x67\x81\x41\x90\x94\x8E\x9A\x82\xC8\x82\xC7\x82\xF0\x93\xFC"
     "\x97\xCD\x82\xB7\x82\xE9\x81\x42"},
    // 入力されている文字を全て消す。
    {224, 396,
     "\x93\xFC\x97\xCD\x82\xB3\x82\xEA\x82\xC4\x82\xA2\x82\xE9\x95\xB6\x8E\x9A\x82\xF0\x91\x53\x82\xC4\x8F\xC1\x82\xB7"
     "\x81\x42"},
    // 最後尾の文字を消す。
    {408, 340, "\x8D\xC5\x8C\xE3\x94\xF6\x82\xCC\x95\xB6\x8E\x9A\x82\xF0\x8F\xC1\x82\xB7\x81\x42"},
    // 名前入力を終了する。
    {408, 396, "\x96\xBC\x91\x4F\x93\xFC\x97\xCD\x82\xF0\x8F\x49\x97\xB9\x82\xB7\x82\xE9\x81\x42"},
};
// 主人公の名前を入力して下さい。
const char* const kPrompt =
    "\x8E\xE5\x90\x6C\x8C\xF6\x82\xCC\x96\xBC\x91\x4F\x82\xF0\x93\xFC\x97\xCD\x82\xB5\x82\xC4\x89\xBA\x82\xB3\x82\xA2"
    "\x81\x42";

// Tried in this order, so a name on two lists gets the code of the earlier one; kListCodes runs
// parallel.
const char* const kLists[3] = {"kelo/cfg/map/mask.dat", "kelo/cfg/map/strange.dat", "kelo/cfg/map/x.dat"};
const int kListCodes[3] = {CSceneName::kCodeMask, CSceneName::kCodeStrange, CSceneName::kCodeX};

// The two-byte character at a column of a row; empty past its end.
std::string CharAt(const char* row, int column) {
    const std::string s = row ? row : "";
    const size_t at = 2 * size_t(column);
    // Both bytes must fit: in a ten-byte row column 4 starts at byte 8 and is found, while column
    // 5 would start at 10 and gives an empty string.
    return column >= 0 && at + 2 <= s.size() ? s.substr(at, 2) : std::string();
}

// After lead byte 0x82 the capitals are 0x60-0x79 and the small letters 0x81-0x9A; digits share
// the lead byte but lie below 0x60 and fail. The casts are needed because a signed char would make
// 0x82 negative.
bool IsLatinLetter(const std::string& c) {
    if (c.size() != 2 || uint8_t(c[0]) != 0x82) return false;
    const uint8_t b = uint8_t(c[1]);
    return (b >= 0x60 && b <= 0x79) || (b >= 0x81 && b <= 0x9A);
}

// The two-byte characters of a text (an odd last byte is not one).
std::vector<std::string> Characters(const std::string& text) {
    std::vector<std::string> out;
    for (size_t i = 0; i + 1 < text.size(); i += 2) out.push_back(text.substr(i, 2));
    return out;
}

// The name holds exactly these characters and nothing after them.
bool Spells(const CSceneName::Name& name, const std::string& text) {
    const std::vector<std::string> chars = Characters(text);
    if (chars.empty() || int(chars.size()) != name.length) return false;
    for (int i = 0; i < name.length; ++i)
        if (name.chars[i] != chars[size_t(i)]) return false;
    // The length test comes first because a name of five characters has no place after its last
    // one, and chars[5] would be out of bounds.
    return name.length == CSceneName::kMaxLength || name.chars[name.length] == CSceneName::kBlank;
}

void Render(CTextDIB32& text, const std::string& s, int size) {
    CFont* font = text.GetFont();
    font->SetSize(size);
    font->SetShadowColor(0x101010);
    font->SetText(s);
    text.UpdateTextAA();
}

}  // namespace

const char* const CSceneName::kBlank = "\x81\x40";
const char* const CSceneName::kSpecialName = "\x83\x6B\x83\x73\x83\x89";  // ヌピラ
const char* const CSceneName::kCross = "\x81\x7E";

CSceneName::Name::Name() {
    for (int i = 0; i < kMaxLength; ++i) chars[i] = reading[i] = kBlank;
}

std::string CSceneName::Name::Text() const {
    std::string s;
    for (int i = 0; i < length && i < kMaxLength; ++i) s += chars[i];
    return s;
}

CSceneName::CSceneName() = default;
CSceneName::~CSceneName() = default;

const char* CSceneName::GetRow(int row) { return row >= 0 && row < kRows ? kRowTable[row] : ""; }

// The rectangles leave out the gaps, and division turns a point into a cell. In set 1 the point
// (405, 50) gives column 45 / 22 = 2 and row 34 / 22 = 1, hence table row 17 + 1 = 18. When no
// rectangle holds the point, the outputs stay untouched.
bool CSceneName::HitCell(int set, int x, int y, int* row, int* column) {
    if (set < 0 || set > 2) return false;
    int r = -1, c = -1;
    auto in = [&](int x0, int x1, int y0, int y1) { return x >= x0 && x <= x1 && y >= y0 && y <= y1; };
    if (set < 2) {
        if (in(361, 469, 17, 235)) {
            c = (x - kPanelX) / kCell;
            r = (y - kPanelY) / kCell;
        } else if (in(493, 601, 17, 169)) {
            c = (x - kPanelX2) / kCell;
            r = 10 + (y - kPanelY) / kCell;
        }
    } else if (in(361, 557, 17, 81) || in(361, 557, 105, 169) || in(361, 579, 193, 213) || in(361, 601, 237, 301)) {
        // The spacer rows 3, 7 and 9 of this set fall between the rectangles, and the two lower
        // rectangles are wider to admit ten and eleven columns.
        c = (x - kPanelX) / kCell;
        r = (y - kPanelY) / kCell;
    }
    if (r < 0) return false;
    *row = kSets[set].first + r;
    *column = c;
    return true;
}

// Writes at index length and then advances it, so the length test also guards the array. A blank
// cell counts as a character, since CharAt gives the full-width blank for it. For row 18, column 2
// the reading comes from row 18 % 17 = 1, same column.
bool CSceneName::Pick(Name& name, int row, int column) {
    if (name.length >= kMaxLength || row < 0 || row >= kRows) return false;
    const std::string c = CharAt(kRowTable[row], column);
    if (c.empty()) return false;
    name.chars[name.length] = c;
    // Kana carry the hiragana at the same place as their reading; other characters leave it.
    if (row < kSets[2].first) name.reading[name.length] = CharAt(kRowTable[row % kSets[1].first], column);
    ++name.length;
    return true;
}

// Shrinks the length first, so that it indexes the character to remove. Blanking keeps the rule
// that places from length on are blank, which Spells checks.
bool CSceneName::DeleteLast(Name& name) {
    if (name.length <= 0) return false;
    --name.length;
    name.chars[name.length] = kBlank;
    // The reading goes with it, so that no later pick is looked up by a kana no longer there.
    name.reading[name.length] = kBlank;
    return true;
}

// The first test that matches decides, so the default and special names keep their own codes even
// if a list holds them too.
int CSceneName::ClassifyName(const Name& name) {
    if (Spells(name, CCharaManager::kDefaultHeroName)) return kCodeDefault;
    if (Spells(name, kSpecialName)) return kCodeSpecial;
    // Starting from length > 0 keeps an empty name from counting as all letters. A single digit,
    // symbol or blank ends the loop with false.
    bool latin = name.length > 0;
    for (int i = 0; i < name.length && latin; ++i) latin = IsLatinLetter(name.chars[i]);
    if (latin) return kCodeLatin;
    const int listed = CheckNameList(name);
    return listed != 0 ? listed : kCodeOrdinary;
}

// Compares readings and not the typed characters, so a name picked in katakana matches the same
// entry as in hiragana. A list that cannot be read is skipped and the next one is tried.
int CSceneName::CheckNameList(const Name& name) {
    for (int k = 0; k < 3; ++k) {
        CFile file;
        if (file.Read(kLists[k]) != CFile::kReadOk) continue;
        file.ResetReadLine();
        char line[1024];
        for (;;) {
            const int r = file.ReadLine(line, sizeof line);
            // An empty line also ends the list; entries after it are not looked at.
            if (r == CFile::kLineEnd || r == CFile::kLineNothingHeld || line[0] == 0) break;
            const std::vector<std::string> entry = Characters(line);
            // Equal lengths make this a match of the whole name, not of a prefix, and keep the
            // index into entry within range.
            if (entry.empty() || int(entry.size()) != name.length) continue;
            bool same = true;
            for (int i = 0; i < name.length && same; ++i) same = entry[size_t(i)] == name.reading[i];
            if (same) return kListCodes[k];
        }
    }
    return 0;
}

std::string CSceneName::GetHelpText(int command) {
    return command >= 0 && command < kCommands ? kCommandButtons[command].help : kPrompt;
}

void CSceneName::OnInit() {
    CApp* app = GetApp();
    if (app) app->ResetInput();
    name_pictures_ = smart_ptr<CPlaneLoader>(new CPlaneLoader);
    caption_pictures_ = smart_ptr<CPlaneLoader>(new CPlaneLoader);
    common_pictures_ = smart_ptr<CPlaneLoader>(new CPlaneLoader);
    const int sets[3] = {kNameSet, kCaptionSet, kCommonSet};
    CPlaneLoader* loaders[3] = {name_pictures_.Get(), caption_pictures_.Get(), common_pictures_.Get()};
    for (int i = 0; i < 3; ++i) {
        loaders[i]->Set(CApp::GetConfigPath(sets[i]));
        loaders[i]->SetColorKey(0, 255, 0);
    }
    for (int i = 0; i < kCommands; ++i) {
        CGUIButton& b = buttons_[i];
        if (app) b.SetMouse(app->GetMouseShared());
        listeners_[i] = smart_ptr<CGUINormalButtonListener>(new CGUINormalButtonListener);
        // Each button has three consecutive pictures from 3 * i on: offset 0 under the pointer, 1
        // normal, 2 pressed or chosen. The delete button, i = 4, uses 12 to 14, and the last
        // button ends at 17, just before kShadow.
        listeners_[i]->SetPlaneLoader(smart_ptr<CPlaneLoaderBasePre>(name_pictures_.Get(), false), 3 * i);
        listeners_[i]->SetType(CGUINormalButtonListener::kTransiter2);
        listeners_[i]->SetImageOffset(i == 0 ? 2 : 1);
        b.SetXY(kCommandButtons[i].x, kCommandButtons[i].y);
        if (i == 0) b.SetOffset(8, 8);
        b.SetListener(smart_ptr<CGUIButtonEventListener>(listeners_[i].Get(), false));
    }
    for (int r = 0; r < kRows; ++r) Render(rows_[r], kRowTable[r], kCharSize);

    char_set_ = 0;
    name_ = Name();
    for (const std::string& c : Characters(CCharaManager::kDefaultHeroName)) {
        if (name_.length >= kMaxLength) break;
        name_.chars[name_.length++] = c;
    }
    UpdateNameText();

    close_.Set(0, 24, 1);
    close_.Reset();
    blink_.value = 0;
    blink_.Set(128, 255, 8);
    blink_.backAndForth = true;
    busy_ = accepted_ = returned_ = false;
    pressed_ = -1;
    hovered_ = -1;
    code_ = kCodeOrdinary;
    if (!app) return;
    // OnDraw hides the typed characters while the database holds kCodeDefault, so a code left from
    // before has to be replaced here.
    if (CCharaManager* db = app->GetCharaManager().Get()) db->SetNameCode(kCodeOrdinary);
    if (CBGChanger* bg = app->GetBGChanger()) bg->SetStatic(1);
}

// Renders all five places, because the blanks must replace the images of characters that were
// removed.
void CSceneName::UpdateNameText() {
    for (int i = 0; i < kMaxLength; ++i) Render(name_text_[i], name_.chars[i], kCharSize);
}

// The order within a frame matters. hovered_ is cleared before DecideName, which sets it for
// DrawHelpLine, and DecideName runs before DrawCharPanel, so a command clicked in this frame
// already bars a pick.
int CSceneName::OnDraw(CPlaneBase* plane) {
    if (returned_) return 0;
    CApp* app = GetApp();
    CCharaManager* db = app ? app->GetCharaManager().Get() : nullptr;
    if (app && app->GetBGChanger()) {
        app->GetBGChanger()->OnDraw(plane);
    } else {
        plane->Clear();
    }
    if (CDIB32* p = caption_pictures_->GetPlane(kCaption)) plane->BltNatural(p, 8, 16);
    if (CDIB32* p = name_pictures_->GetPlane(kFrame)) plane->BltNatural(p, 352, 8);
    // The hero's face, without the name plate the database puts under it.
    if (db) db->DrawFaceBySet(plane, 64, 160, db->GetFaceSet(0), 0, 0, 0);
    if (!db || db->GetNameCode() != kCodeDefault) {
        for (int i = 0; i < kMaxLength; ++i) plane->BltNatural(&name_text_[i], kNameX + kCell * i, kNameY);
    }
    if (name_.length < kMaxLength && !busy_) {
        if (CDIB32* cursor = name_pictures_->GetPlane(kCursor)) {
            // The rates are per channel.
            const uint32_t b = uint32_t(std::clamp(blink_.Get(), 0, 255));
            // The two rates add up to 255 in each channel: b = 200 gives 0x373737 and 0xC8C8C8.
            // Without the clamp a value above 255 would carry into the next channel.
            plane->BltRateKeyed(cursor, kNameX + kCell * name_.length, kNameY, (255 - b) * 0x010101u, b * 0x010101u);
        }
        blink_.IncLoop();
    }
    hovered_ = -1;
    DecideName(plane);
    DrawCharPanel(plane);
    if (!busy_) DrawHelpLine(plane);
    if (busy_) {
        close_.Inc();
        // Once the counter has run out, an accepted name leaves the scene, while clearing and
        // deleting only unlock the input again.
        if (close_.IsEnd()) {
            if (accepted_ && name_.length > 0) {
                if (app) {
                    app->GetTransiter()->BackupScreen(plane, 1);
                    app->GetTransiter()->BeginTransition(kLeaveEffect, 16, 0, 256);
                }
                returned_ = true;
                ReturnScene();
            } else {
                busy_ = false;
                pressed_ = -1;
            }
        }
    }
    return 0;
}

void CSceneName::DecideName(CPlaneBase* plane) {
    CApp* app = GetApp();
    CSELoader* se = app ? app->GetSystemSELoader() : nullptr;
    CDIB32* shadow = name_pictures_->GetPlane(kShadow);
    for (int i = 0; i < kCommands; ++i) {
        CGUIButton& b = buttons_[i];
        CGUINormalButtonListener* l = listeners_[i].Get();
        int x = 0, y = 0;
        b.GetXY(&x, &y);
        // The shadow lies 8 pixels right and down, the same shift a pressed button gets, so
        // pressing moves the button onto its shadow.
        if (shadow) plane->BltNatural(shadow, x + 8, y + 8);
        b.OnDraw(plane);
        // Buttons are still painted while busy but keep their last look and take no clicks.
        // OnCommand sets busy_ inside this loop, so a later button cannot start a second command
        // in the same frame.
        if (busy_) continue;
        l->SetImageOffset(1);
        b.SetOffset(0, 0);
        // The number of each of these commands is also its index in kSets. They switch at once,
        // without busy_, and the chosen one keeps the pressed look.
        if (i < kClearAll) {
            if (b.IsHover()) {
                l->SetImageOffset(0);
                hovered_ = i;
            }
            if (l->IsLClick() && char_set_ != i) {
                char_set_ = i;
                if (se) se->RequestPlay(se::kSelect);
            }
            if (char_set_ == i) {
                l->SetImageOffset(2);
                b.SetOffset(8, 8);
            }
            continue;
        }
        // The end command waits for a name.
        if (i == kEnd && name_.length == 0) continue;
        if (b.IsHover()) {
            hovered_ = i;
            l->SetImageOffset(0);
        }
        if (l->IsLClick()) OnCommand(i);
        if (pressed_ == i) {
            l->SetImageOffset(2);
            b.SetOffset(8, 8);
        }
    }
}

// Locks the input first and lets the cases undo it: with an empty name, clearing and deleting
// release it at once and play no sound. The lock counts to 5 after an edit and to 30 after the end
// command.
void CSceneName::OnCommand(int command) {
    CApp* app = GetApp();
    CSELoader* se = app ? app->GetSystemSELoader() : nullptr;
    pressed_ = command;
    busy_ = true;
    close_.Set(0, 5, 1);
    close_.Reset();
    switch (command) {
    case kClearAll:
        if (name_.length == 0) {
            busy_ = false;
            pressed_ = -1;
            return;
        }
        name_ = Name();
        if (se) se->RequestPlay(se::kCancel);
        UpdateNameText();
        break;
    case kDelete:
        if (!DeleteLast(name_)) {
            busy_ = false;
            pressed_ = -1;
            return;
        }
        if (se) se->RequestPlay(se::kCancel);
        UpdateNameText();
        break;
    case kEnd: {
        code_ = ClassifyName(name_);
        accepted_ = true;
        close_.Set(0, 30, 1);
        close_.Reset();
        if (se) se->RequestPlay(se::kDecide);
        // Done after ClassifyName, which has to read the characters as typed. A name of three
        // characters keeps its first and gets two crosses, and this altered text is what goes into
        // hero_name below.
        if (code_ == kCodeX && name_.length >= 2)
            for (int i = 1; i < name_.length; ++i) name_.chars[i] = kCross;
        UpdateNameText();
        if (app) {
            CSystemFlag* sys = app->GetSystemFlag();
            sys->hero_name = name_.Text();
            sys->name_code = code_;
            if (CCharaManager* db = app->GetCharaManager().Get()) db->SetNameCode(code_);
        }
        break;
    }
    default: break;
    }
}

void CSceneName::DrawCharPanel(CPlaneBase* plane) {
    const CharSet& set = kSets[char_set_];
    for (int k = 0; k < set.rows; ++k) {
        // Rows past first_column_rows move to the second column: in set 0, k = 12 lies at x = 492,
        // y = 16 + 22 * (12 - 10) = 60. The third set has all its rows in the first.
        const bool second = k >= set.first_column_rows;
        const int x = second ? kPanelX2 : kPanelX;
        const int y = kPanelY + kCell * (second ? k - set.first_column_rows : k);
        plane->BltNatural(&rows_[set.first + k], x, y);
    }
    if (busy_) return;
    CApp* app = GetApp();
    if (!app) return;
    CMouseEx* mouse = app->GetMouse();
    int mx = 0, my = 0;
    mouse->GetXY(mx, my);
    if (mx < 360 || mx > 602 || my < 16 || my > 324) return;
    // Division rounds the pointer down to its cell: (405, 50) puts the cursor at (404, 38).
    if (CDIB32* cursor = name_pictures_->GetPlane(kCursor))
        plane->BltNatural(cursor, kPanelX + kCell * ((mx - kPanelX) / kCell), kPanelY + kCell * ((my - kPanelY) / kCell));
    if (!mouse->IsPushLButton() || name_.length >= kMaxLength) return;
    app->GetSystemSELoader()->RequestPlay(se::kNamePick);
    int row = 0, column = 0;
    if (HitCell(char_set_, mx, my, &row, &column) && Pick(name_, row, column)) UpdateNameText();
}

void CSceneName::DrawHelpLine(CPlaneBase* plane) {
    const std::string text = GetHelpText(hovered_);
    // The text is rendered only when it differs from the one shown last; otherwise the image in
    // help_ is drawn again as it is.
    if (text != help_text_) {
        help_text_ = text;
        Render(help_, text, kHelpSize);
    }
    if (CDIB32* bar = common_pictures_->GetPlane(kHelpBar)) plane->BltNatural(bar, 0, 448);
    plane->BltNaturalPos(&help_, 320, 464, 0, 256);
}
