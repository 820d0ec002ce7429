// gamedata's story commands: "events TREE SAVE" lists the rows of the event table on the save's
// date with the rule that admits (or refuses) each; "talk TREE CHAR CODE" shows the balloons a
// talk event of a character makes and, with --shot, draws them headless as the playing table does.
#include "story_commands.h"
#include "tool_io.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "frame/file.h"
#include "frame/rand.h"
#include "game/chara_manager.h"
#include "game/chara_talk.h"
#include "game/event_flag.h"
#include "game/game_flag.h"
#include "game/talk_lines.h"
#include "graphics/dib32.h"
#include "platform/charset.h"
#include "platform/picture.h"

namespace {

using gamedata::Fail;
using gamedata::ReadWhole;

// Carries out the two story commands on a data tree. RunStoryCommand checks the arguments and
// hands over to ShowEvents or ShowTalk, and both call UseTree first so that later reads by
// relative name go to that tree. ShowEvents loads the save, ties it to the event table and filters
// the rows by the save's date. ShowTalk seats a sample table, pushes one talk event, updates the
// talk once and then reads the balloons or the picked scenario from it. Failures are reported
// through Fail and end the command with status 1.
bool ParseInt(const char* text, long lo, long hi, long& out) {
    if (!text || !*text) return false;
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    if (*end || v < lo || v > hi) return false;
    out = v;
    return true;
}

// Changes CFile's startup directory through a static call, so it must come before the first read
// from the tree. The path is made absolute, and a slash is added only when it does not already end
// in one.
bool UseTree(const std::string& dir) {
    if (!std::filesystem::is_directory(dir)) return false;
    std::string root = std::filesystem::absolute(dir).string();
    if (root.back() != '/') root += '/';
    CFile::SetStartupDirectory(root);
    return true;
}

// Kinds without a case of their own, negative ones included, are shown as "talk".
const char* KindName(int kind) {
    switch (kind) {
        case 2: return "branch";
        case 3: return "event match";
        case 4: return "practice";
        case 5: return "classroom";
        case 9: return "normal end";
        case 10: return "true end";
        default: return "talk";
    }
}

int ShowEvents(const std::string& tree, const std::string& save_path) {
    if (!UseTree(tree)) return Fail(tree, "not a folder");
    {
        // Reads the table once only to refuse a tree without it, before the save is opened. The
        // block ends the probe's life before the table is put to use.
        CFile probe;
        if (probe.Read(CEventFlag::kFileName) != CFile::kReadOk)
            return Fail(tree, std::string("no readable ") + CEventFlag::kFileName);
    }
    std::vector<uint8_t> bytes;
    if (!ReadWhole(save_path, bytes)) return Fail(save_path, "cannot read the save game");
    CGameFlag save;
    // The size must match exactly before the image is loaded, so a cut or overlong file is refused
    // with both sizes in the message.
    if (bytes.size() != save.GetByteSize())
        return Fail(save_path, "not a whole save game: " + std::to_string(bytes.size()) + " bytes, expected " +
                                   std::to_string(save.GetByteSize()));
    save.LoadImage(bytes.data(), bytes.size());
    CEventFlag events;
    // events receives a pointer to save. save is declared first and so is destroyed last, an order
    // to keep.
    events.SetGameFlag(&save);
    const int variant = save.GetWord(CGameFlag::kVariantWord), phase = save.GetWord(CGameFlag::kPhaseWord);
    const int month = save.GetWord(CGameFlag::kMonthWord), day = save.GetWord(CGameFlag::kDayWord);
    std::printf("event table: %d rows\n", events.GetRowCount() - 2);
    std::printf("save: story variant %d, phase %d, date %d/%d, round %d\n", variant, phase, month, day, save.GetRound());
    int rows = 0;
    int available = 0;
    // The walk ends at the first row with a negative event number, or at the row count if no such
    // row comes earlier.
    for (int r = 0; r < events.GetRowCount() && events.GetCell(r, CEventFlag::kColEvent) >= 0; ++r) {
        // All four cells must equal the save's values. Rows that fail are skipped before they are
        // counted, so the closing totals cover this date and phase only.
        if (events.GetCell(r, CEventFlag::kColVariant) != variant || events.GetCell(r, CEventFlag::kColPhase) != phase ||
            events.GetCell(r, CEventFlag::kColMonth) != month || events.GetCell(r, CEventFlag::kColDay) != day)
            continue;
        ++rows;
        const int e = events.GetCell(r, CEventFlag::kColEvent);
        const bool ok = events.IsEventAvailable(e);
        available += ok;
        const int kind = events.GetCell(r, CEventFlag::kColKind);
        std::printf("event %d (row %d): %s, kind %d (%s), scenario after %d: %s\n", e, r, ok ? "available" : "not available",
                    kind, KindName(kind), events.GetCell(r, CEventFlag::kColAfter), CEventFlag::DescribeRule(e).c_str());
        const int flag = CEventFlag::GetDoneFlag(e);
        const int setup = CEventFlag::GetSetupKind(e);
        // The two tests differ because 0 is a valid setup kind but not a flag to report. Flag 12
        // with setup 0 prints "flag 12 := 1, pair tournament 0 registered".
        if (flag > 0 || setup >= 0) {
            std::printf("  when seen: ");
            if (flag > 0) std::printf("flag %d := 1%s", flag, setup >= 0 ? ", " : "");
            if (setup >= 0) std::printf("pair tournament %d registered", setup);
            std::printf("\n");
        }
    }
    if (rows == 0) std::printf("no event on this date and phase\n");
    else std::printf("%d of %d events available%s\n", available, rows, available > 1 ? ", one is picked at random" : "");
    return 0;
}

// The seats of the sample table: the hero at seat 0 with the character as partner at seat 2, and
// two others at seats 1 and 3.
void SampleSeats(CCharaManager& db, int chara, _tagSeat seats[4]) {
    // Takes the two lowest-numbered valid characters with a file stem, passing over the hero at 0
    // and the chosen one. If characters 2 and 3 qualify, character 1 gives seats 0, 2, 1, 3. When
    // fewer than two are found, the chosen character fills the gap, so both places exist before
    // they are indexed.
    std::vector<int> others;
    for (int c = 1; c < CCharaManager::kFolders && others.size() < 2; ++c) {
        const _tagChara* e = db.GetChara(c);
        if (c != chara && e && e->bValid && !e->strFileStem.empty()) others.push_back(c);
    }
    while (others.size() < 2) others.push_back(chara);
    const int charas[4] = {0, others[0], chara, others[1]};
    for (int i = 0; i < 4; ++i) {
        seats[i] = _tagSeat();
        seats[i].used = 1;
        seats[i].chara = charas[i];
        seats[i].seat_no = i;
        seats[i].variant = 0;
        // Partners sit opposite: 0 with 2 and 1 with 3.
        seats[i].partner = (i + 2) % 4;
        seats[i].pair = 1;
        const _tagChara* e = db.GetChara(charas[i]);
        if (e) seats[i].name = e->strName;
    }
}

// Builds the talk in a fixed order: manager, planes, names and random source first, then the
// speakers, the event and one update. Only after that update are results read. The locals handed
// over by address, db and frames, are declared before talk and so outlive it.
int ShowTalk(const std::string& tree, int chara, int code, bool seeded, uint32_t seed, const std::string& shot) {
    if (!UseTree(tree)) return Fail(tree, "not a folder");
    CCharaManager db;
    const _tagChara* entry = db.GetChara(chara);
    if (!entry || !entry->bValid) return Fail(tree, "no character " + std::to_string(chara) + " in its chara/ tables");
    const std::string single = talk_lines::SingleFileName(chara, entry->strFileStem);
    {
        CFile probe;
        // The character's single-play file is tried up front, so a tree without it fails with the
        // file's name instead of reporting that no line exists.
        if (probe.Read(single) != CFile::kReadOk) return Fail(tree, "no readable " + single);
    }
    CPlaneLoaderBase<CDIB32> frames;
    frames.SetColorKey(0, 255, 0);
    // Missing frames do not stop the command. The result is kept and reported only when a picture
    // is asked for, as the text output does not need them.
    const bool have_frames = frames.Set("kelo/interface/cfg/serifu.txt") == 0;
    CCharaTalk talk;
    talk.SetCharaManager(&db);
    talk.SetBalloonPlanes(&frames);
    // The replacement list holds one string, the hero's name from the tree, or the default when
    // that name is empty.
    talk.SetReplaceStrings(smart_ptr<std::vector<std::string>>(new std::vector<std::string>{db.GetHeroName().empty()
                                                                                               ? CCharaManager::kDefaultHeroName
                                                                                               : db.GetHeroName()}));
    auto rand = std::make_unique<CRand>();
    // A given seed makes the random choices repeatable; otherwise each run draws a fresh one.
    // Seeding must come before the move below, which leaves rand null.
    if (seeded) rand->SetSeed(seed);
    else rand->SetSeed(uint32_t(std::random_device{}()));
    talk.SetRand(std::move(rand));
    _tagSeat seats[4];
    SampleSeats(db, chara, seats);
    const bool text_code = talk_lines::IsTextCode(code);
    const bool pair = code >= 14 && code <= 16;
    talk.SetSpeakers(text_code ? CCharaTalk::kModeTable : CCharaTalk::kModeChoice, 1, seats);
    // Codes 15-17 name a tile: the five of characters (tile id 5).
    const int target = code >= 15 && code <= 17 ? 4 + 5 : -1;
    // The 2 is the seat where SampleSeats puts the character. The pair and tile ranges overlap:
    // code 14 pushes pair 1 and target -1, codes 15 and 16 push 1 and 9, and code 17 pushes 0 and
    // 9.
    talk.PushTalkEvent(code, pair ? 1 : 0, 2, target);
    talk.UpdateTalk();
    std::printf("character %d %s, event code %d (%s line), seats: ", chara, platform::SjisToUtf8(entry->strName).c_str(),
                code, pair ? "pair" : "single");
    for (int i = 0; i < 4; ++i) std::printf("%s%d", i ? ", " : "", seats[i].chara);
    std::printf("\n");
    // Codes without text yield a scenario number rather than balloons, so the command ends here
    // and no picture is drawn for them.
    if (!text_code) {
        std::printf("picked scenario: %d\n", talk.GetPickedScenario());
        return 0;
    }
    const std::vector<STalkBalloon>& balloons = talk.GetBalloons();
    if (balloons.empty()) {
        std::printf("no balloon: the character has no line for code %d\n", code);
        // Having no line is a normal answer when only text is wanted, but a failure when a picture
        // was requested.
        return shot.empty() ? 0 : Fail(tree, "nothing to draw");
    }
    for (size_t k = 0; k < balloons.size(); ++k) {
        const STalkBalloon& b = balloons[k];
        std::string tile = b.tile >= 0 ? ", tile glyph " + std::to_string(b.tile) : std::string();
        std::printf("balloon %zu: seat %d (character %d), expression %d%s: %s\n", k, b.seat, seats[b.seat].chara,
                    b.expression, tile.c_str(), platform::SjisToUtf8(b.text).c_str());
    }
    if (shot.empty()) return 0;
    if (!have_frames) std::fprintf(stderr, "gamedata: %s: no kelo/interface/cfg/serifu.txt: balloons without frames\n", tree.c_str());
    CDIB32 screen;
    if (screen.CreateSurface(640, 480) != 0) return Fail(shot, "cannot make the screen");
    // The table's felt, then every balloon of the run as the player clicks through them.
    screen.GetSurface()->Clear(0x0E5A32);
    // The screen is cleared once before the loop, so whatever one pass draws stays beneath the
    // next.
    for (size_t k = 0; k < balloons.size(); ++k) {
        talk.Draw(&screen);
        talk.PopFinished();
    }
    // Pixels are stored row by row, so (3, 2) lands at 2 * 640 + 3 = 1283. The mask drops the top
    // byte and leaves the 24 bits of colour.
    std::vector<uint32_t> px(640 * 480);
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) px[size_t(y) * 640 + x] = screen.GetSurface()->GetPixel(x, y) & 0xFFFFFF;
    if (platform::SaveBmp24(shot.c_str(), px.data(), 640, 480) != 0) return Fail(shot, "cannot write the picture");
    std::printf("drawn: %s\n", shot.c_str());
    return 0;
}

}  // namespace

const char* StoryUsage() {
    return "       gamedata events TREE SAVE   the events of the save game's day in TREE's event table\n"
           "       gamedata talk TREE CHAR CODE [--seed S] [--shot OUT.bmp]\n"
           "                                   the balloons of talk event CODE of character CHAR\n";
}

// Returns -1 for a foreign command and 2 for wrong arguments to one of its own. A value that is
// present but out of range goes through Fail instead and gives 1.
int RunStoryCommand(int argc, char** argv) {
    if (argc < 2) return -1;
    const std::string cmd = argv[1];
    if (cmd == "events") {
        if (argc != 4) return 2;
        return ShowEvents(argv[2], argv[3]);
    }
    if (cmd != "talk") return -1;
    if (argc < 5) return 2;
    long chara = 0, code = 0;
    if (!ParseInt(argv[3], 0, CCharaManager::kFolders - 1, chara))
        return Fail(argv[3], "not a character number 0-99");
    // The upper limit is the largest int, so the narrowing cast in the call to ShowTalk cannot
    // change the code.
    if (!ParseInt(argv[4], 1, 0x7FFFFFFF, code)) return Fail(argv[4], "not an event code (1 or more)");
    bool seeded = false;
    long seed = 0;
    std::string shot;
    // Options may come in either order, and a repeated one takes its last value. An option at the
    // very end without a value matches neither branch and gives 2.
    for (int i = 5; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--seed" && i + 1 < argc) {
            if (!ParseInt(argv[++i], 0, 0xFFFFFFFFL, seed)) return Fail(argv[i], "not a seed 0-4294967295");
            seeded = true;
        } else if (a == "--shot" && i + 1 < argc) {
            shot = argv[++i];
        } else {
            return 2;
        }
    }
    return ShowTalk(argv[2], int(chara), int(code), seeded, uint32_t(seed), shot);
}
