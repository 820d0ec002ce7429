// Line syntax of mjsim: a hand with its melds and the win context, in mpsz tile notation.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "mahjong/hai.h"
#include "mahjong/reach_info.h"
#include "mahjong/rule.h"
#include "mahjong/settle.h"
#include "mahjong/shanten.h"
#include "mahjong/tenpai.h"
#include "mahjong/yama.h"

namespace mjsim {

// Ties a rule name to its member in CMarjongRule. Exactly one of the two pointers is set: b for a
// byte flag, i for a 32-bit number. ParseLine tests b to choose the range check and the
// assignment.
struct RuleField {
    const char* name;
    uint8_t CMarjongRule::*b;
    int32_t CMarjongRule::*i;
};

// The name is made from the member itself, so the key after "rule." is spelled exactly like the
// field. Choosing the wrong macro for a field's type does not compile.
#define RB(f) {#f, &CMarjongRule::f, nullptr}
#define RI(f) {#f, nullptr, &CMarjongRule::f}
const RuleField kRuleFields[] = {
    RB(bUraDora),        RB(bKanUraDora),     RB(bKanDora),     RB(bYakumanStack),  RB(bDoraNext),
    RB(bKuitan),         RB(bIppatsu),        RI(nAkaDora),     RB(bLocalYaku),     RB(bDaisharin),
    RB(bNotenPass),      RB(bDoubleRon),      RB(bTripleRon),   RB(bPinfuTsumo),    RB(bNotenPassSouth),
    RB(bRyanshiba),      RB(bNagashiMangan),  RB(bTopTieContinue), RB(bPao),        RB(bDoubleReach),
    RB(bPaRenchan),      RB(bFuritenReach),   RB(bSufonRenda),  RB(bReserved),      RI(nStartPoint),
    RI(nReturnPoint),    RB(bNoCall),         RB(bDealerDouble), RB(bTopBottomDouble), RB(bTankiDouble),
    RB(bAllOneHan),      RB(bExtraDora),      RB(bWaremeDouble), RB(bRound10000),   RB(bNoRenchan),
    RB(bPlayToBust),     RB(bNoBust),         RB(bAnte),        RB(bChanceYaku3Han), RB(bBustBonus),
    RI(nFirstDealer),    RI(nPlayers),        RI(nRoundWind),   RI(nKyoku),         RI(nHonba),
    RB(bDealPassed),     RI(nSavedRoundWind), RI(nSavedKyoku),  RI(nSavedHonba),    RB(bGameOver),
    RB(bRenpuuCount),
};
#undef RB
#undef RI

// Tiles in mpsz notation ("123m0p77z"); 0p is a red five of circles.
inline bool ParseTiles(const std::string& s, std::vector<CMarjongHai>& out, std::string& err) {
    // Digits wait here until their suit letter arrives. Tiles are appended to out without clearing
    // it, so repeated tokens add up, and a failure can leave the tiles read so far. "123m0p77z"
    // gives kinds 0, 1, 2, a red 13, 33 and 33.
    std::string digits;
    for (char ch : s) {
        if (ch >= '0' && ch <= '9') {
            digits += ch;
            continue;
        }
        int suit = ch == 'm' ? 0 : ch == 'p' ? 1 : ch == 's' ? 2 : ch == 'z' ? 3 : -1;
        if (suit < 0) {
            err = std::string("bad character '") + ch + "' in tiles '" + s + "'";
            return false;
        }
        if (digits.empty()) {
            err = std::string("suit letter '") + ch + "' without numbers in '" + s + "'";
            return false;
        }
        for (char d : digits) {
            int n = d - '0';
            bool red = false;
            if (n == 0) {
                if (suit != 1) {
                    err = "only the 5 of circles has a red copy (0p), in '" + s + "'";
                    return false;
                }
                // The red copy shares its kind with the plain five; bRed alone tells them apart.
                n = 5;
                red = true;
            }
            if ((suit == 3 && n > 7) || n < 1) {
                err = "no such tile '" + std::string(1, d) + ch + "' in '" + s + "'";
                return false;
            }
            CMarjongHai t;
            // Nine kinds per suit, with honours from 27: 5p is 1 * 9 + 5 - 1 = 13 and 7z is 3 * 9
            // + 7 - 1 = 33.
            t.SetKind(suit * 9 + n - 1);
            t.bRed = red ? 1 : 0;
            out.push_back(t);
        }
        digits.clear();
    }
    // An empty string passes with no tiles, so callers that need a certain number check the size
    // themselves.
    if (!digits.empty()) {
        err = "tiles '" + s + "' lack a suit letter";
        return false;
    }
    return true;
}

// Winds become 0 to 3 in the order E, S, W, N. On failure w is not written, so the caller must not
// read it.
inline bool ParseWind(const std::string& v, int& w) {
    static const char* k[4] = {"E", "S", "W", "N"};
    for (int i = 0; i < 4; ++i)
        if (v == k[i]) {
            w = i;
            return true;
        }
    return false;
}

// The whole string has to be a number: "12x" fails because end stops at the x. An overflowing
// value is clamped by strtol and is left to the caller's range check.
inline bool ParseInt(const std::string& v, long& out) {
    if (v.empty()) return false;
    char* end = nullptr;
    out = std::strtol(v.c_str(), &end, 10);
    return *end == '\0';
}

// One input line after parsing. The defaults describe a ron by the South seat in the East round.
// The concealed tiles do not include the winning tile, which is kept in win and counts only when
// hasWin is set.
struct Hand {
    std::vector<CMarjongHai> concealed;
    std::vector<std::vector<CMarjongHai>> melds;
    // Runs parallel to melds: entry i gives the kind of melds[i], so both must grow together.
    std::vector<int> meldKind;  // 0 pon, 1 chi, 2 minkan, 3 ankan, 4 kakan
    bool hasWin = false;
    CMarjongHai win;
    bool tsumo = false;
    int round = 0, seat = 1;
    long honba = 0;
    bool riichi = false, doubleRiichi = false, ippatsu = false, last = false, rinshan = false, chankan = false,
         first = false;
    std::vector<CMarjongHai> dora, ura;
    CMarjongRule rule;
};

// The return value says whether key is a meld name, not whether the meld is good. A bad meld
// returns true with err filled, so err has to be empty on entry.
inline bool ParseMeld(const std::string& key, const std::string& val, Hand& h, std::string& err) {
    static const char* kNames[5] = {"pon", "chi", "minkan", "ankan", "kakan"};
    int kind = -1;
    for (int i = 0; i < 5; ++i)
        if (key == kNames[i]) kind = i;
    if (kind < 0) return false;
    std::vector<CMarjongHai> t;
    if (!ParseTiles(val, t, err)) return true;
    size_t need = (kind <= 1) ? 3 : 4;
    if (t.size() != need) {
        err = key + " needs " + std::to_string(need) + " tiles, got '" + val + "'";
        return true;
    }
    if (kind == 1) {
        int a = t[0].nKind, b = t[1].nKind, c = t[2].nKind;
        int lo = std::min(a, std::min(b, c));
        // The lowest tile must be no honour and at most a 7, or the run would spill into the next
        // suit: 789m has lo 6 and passes, while a lowest tile of 8m has lo 7 and fails.
        bool ok = lo < 27 && lo % 9 <= 6;
        // Marks which of the three steps are present, so the tiles may come in any order: 312m
        // fills all three, but 112m leaves the last one empty.
        int have[3] = {0, 0, 0};
        for (auto& x : t)
            if (x.nKind >= lo && x.nKind <= lo + 2) have[x.nKind - lo] = 1;
        if (!ok || !have[0] || !have[1] || !have[2]) {
            err = "chi=" + val + " is not a run of one suit";
            return true;
        }
    } else {
        // Comparing kinds ignores bRed, so a pon of 055p is accepted.
        for (auto& x : t)
            if (x.nKind != t[0].nKind) {
                err = key + "=" + val + " needs equal tiles";
                return true;
            }
    }
    h.melds.push_back(t);
    h.meldKind.push_back(kind);
    return true;
}

// Reads the tokens from left to right into h. Where two tokens set the same thing the later one
// wins, as in "tsumo ron"; tiles, melds and indicators add up instead.
inline bool ParseLine(const std::string& line, Hand& h, std::string& err) {
    // The base rules must be in place before the loop, because rule.* tokens change single fields
    // on top of them.
    h.rule.SetDefault();
    h.rule.InitRound();
    h.rule.EnableLocalYaku();
    std::istringstream is(line);
    std::string tok;
    while (is >> tok) {
        size_t eq = tok.find('=');
        if (eq == std::string::npos) {
            if (tok == "tsumo") h.tsumo = true;
            else if (tok == "ron") h.tsumo = false;
            else if (tok == "riichi") h.riichi = true;
            else if (tok == "double-riichi") h.riichi = h.doubleRiichi = true;
            else if (tok == "ippatsu") h.ippatsu = true;
            else if (tok == "last") h.last = true;
            else if (tok == "rinshan") h.rinshan = true;
            else if (tok == "chankan") h.chankan = true;
            else if (tok == "first") h.first = true;
            else if (!tok.empty() && tok[0] >= '0' && tok[0] <= '9') {
                // Concealed tiles may be split over several tokens: "123m 456p" gives the same
                // hand as "123m456p".
                if (!ParseTiles(tok, h.concealed, err)) return false;
            } else {
                err = "unknown token '" + tok + "'";
                return false;
            }
            continue;
        }
        std::string key = tok.substr(0, eq), val = tok.substr(eq + 1);
        if (ParseMeld(key, val, h, err)) {
            // ParseMeld has claimed the key here, so an error text is the one sign that the meld
            // was bad.
            if (!err.empty()) return false;
        } else if (key == "win") {
            std::vector<CMarjongHai> t;
            if (!ParseTiles(val, t, err)) return false;
            if (t.size() != 1) {
                err = "win= needs exactly one tile, got '" + val + "'";
                return false;
            }
            h.win = t[0];
            h.hasWin = true;
        } else if (key == "round" || key == "seat") {
            int w;
            if (!ParseWind(val, w)) {
                err = key + "= must be E, S, W or N, got '" + val + "'";
                return false;
            }
            (key == "round" ? h.round : h.seat) = w;
        } else if (key == "honba") {
            if (!ParseInt(val, h.honba) || h.honba < 0 || h.honba > 1000) {
                err = "honba= needs a number 0-1000, got '" + val + "'";
                return false;
            }
        } else if (key == "dora" || key == "ura") {
            auto& v = key == "dora" ? h.dora : h.ura;
            if (!ParseTiles(val, v, err)) return false;
            // Checked after appending to the same vector, so the limit covers the total of
            // repeated dora= or ura= tokens, not each token alone.
            if (v.size() > MJ_DORA_CAP) {
                err = key + "= takes at most 6 indicators";
                return false;
            }
        } else if (key.rfind("rule.", 0) == 0) {
            std::string f = key.substr(5);
            const RuleField* rf = nullptr;
            for (const RuleField& r : kRuleFields)
                if (f == r.name) rf = &r;
            if (!rf) {
                err = "unknown rule field '" + f + "'";
                return false;
            }
            long n;
            // A byte field takes 0 or 1 and a number stays within a million either way, so the
            // casts below cannot lose anything.
            if (!ParseInt(val, n) || (rf->b && (n < 0 || n > 1)) || n < -1000000 || n > 1000000) {
                err = "bad value '" + val + "' for rule." + f;
                return false;
            }
            if (rf->b)
                h.rule.*(rf->b) = static_cast<uint8_t>(n);
            else
                h.rule.*(rf->i) = static_cast<int32_t>(n);
        } else {
            err = "unknown token '" + tok + "'";
            return false;
        }
    }
    return true;
}

// Builds the engine arrays; returns false with err on an impossible hand.
struct Arrays {
    CMarjongHai hand[MJ_HAND_CAP];
    CMarjongHai meld[MJ_MELD_CAP];
    // BuildArrays does not fill the river; RunEval hands it to the evaluation as constructed.
    CMarjongHai river[MJ_RIVER_CAP];
    // Set by any meld except a concealed kan, which keeps the hand closed.
    bool opened = false;
};

inline bool BuildArrays(const Hand& h, bool withWin, Arrays& a, std::string& err) {
    // A kan counts as three tiles like other melds, since its fourth is made up by a replacement
    // draw: two melds leave 7 concealed tiles. With more than four melds the unsigned subtraction
    // wraps, so the meld check must come before expect is used.
    size_t expect = 13 - 3 * h.melds.size();
    if (h.melds.size() > 4) {
        err = "at most four melds";
        return false;
    }
    if (h.concealed.size() != expect) {
        err = "the concealed tiles are " + std::to_string(h.concealed.size()) + ", expected " +
              std::to_string(expect) + " (without the winning tile)";
        return false;
    }
    // Counts concealed tiles, melds and, if asked for, the winning tile together, red fives
    // included with plain ones. This catches a fifth copy spread over different parts of the line.
    int count[34] = {};
    for (auto& t : h.concealed) ++count[t.nKind];
    for (auto& m : h.melds)
        for (auto& t : m) ++count[t.nKind];
    if (withWin) ++count[h.win.nKind];
    for (int k = 0; k < 34; ++k)
        if (count[k] > 4) {
            CMarjongHai t;
            t.SetKind(k);
            err = "more than four tiles of kind " + std::to_string(t.nNumber + 1) + "mpsz"[t.nSuit];
            return false;
        }
    int n = 0;
    for (auto& t : h.concealed) a.hand[n++] = t;
    // A self-drawn tile becomes the 14th tile of the hand. For a ron the array stays at 13 and
    // RunEval passes the tile through pWinTile.
    if (withWin && h.tsumo) a.hand[n++] = h.win;
    // Sort, Length and Append are called on the first element and work on the array that starts
    // there.
    a.hand[0].Sort();
    if (withWin && h.tsumo) {
        // the drawn tile stays last
        int m = a.hand[0].Length();
        int idx = -1;
        // Sorting has mixed the drawn tile in, so it is looked up again, red flag included, to
        // move the right copy of a five.
        for (int i = m - 1; i >= 0; --i)
            if (a.hand[i].nId == h.win.nId && a.hand[i].bRed == h.win.bRed) {
                idx = i;
                break;
            }
        if (idx >= 0) {
            CMarjongHai w = a.hand[idx];
            // Closes the gap and puts the tile at the end: 1m 2m 3m with 2m drawn becomes 1m 3m
            // 2m.
            for (int i = idx; i + 1 < m; ++i) a.hand[i] = a.hand[i + 1];
            a.hand[m - 1] = w;
        }
    }
    for (size_t i = 0; i < h.melds.size(); ++i) {
        // All melds share one array, with a removed tile as separator between neighbours and none
        // before the first.
        if (a.meld[0].Length() > 0) {
            CMarjongHai sep;
            sep.SetRemoved();
            a.meld[0].Append(sep);
        }
        int kind = h.meldKind[i];
        const auto& m = h.melds[i];
        for (size_t j = 0; j < m.size(); ++j) {
            CMarjongHai t = m[j];
            // The outer two tiles of a concealed kan lie face down, which marks it apart from an
            // open kan in the shared array.
            if (kind == 3 && (j == 0 || j == 3)) t.bFaceDown = 1;
            a.meld[0].Append(t);
        }
        if (kind != 3) a.opened = true;
    }
    return true;
}

// Writes the flagged kinds in mpsz notation: flags at 0, 3 and 33 give "14m7z". No flags give an
// empty string.
inline std::string KindsString(const uint8_t w[34]) {
    std::string s;
    for (int suit = 0; suit < 4; ++suit) {
        std::string d;
        // Honours stop at 7, which keeps the highest index at 33.
        int n = suit == 3 ? 7 : 9;
        for (int i = 0; i < n; ++i)
            if (w[suit * 9 + i]) d += static_cast<char>('1' + i);
        if (!d.empty()) s += d + "mpsz"[suit];
    }
    return s;
}

// The evaluation of one parsed hand and its settlement.
struct EvalOut {
    int result = 0;
    CMarjongTenpai ev;
    bool tsumo = false, dealer = false;
    // What one seat pays, as positive amounts. They stay 0 unless the hand wins, and ron or the
    // other two are filled depending on tsumo.
    int ron = 0, payDealer = 0, payOther = 0;
};

// False means the input is incomplete or contradictory and err says why. True means the engine was
// asked, and out.result tells whether the hand wins; 1 is a win.
inline bool RunEval(const Hand& h, EvalOut& out, std::string& err) {
    if (!h.hasWin) {
        err = "no winning tile (win=...)";
        return false;
    }
    Arrays a;
    if (!BuildArrays(h, true, a, err)) return false;
    // Flags that no game situation can give together.
    if (a.opened && (h.riichi || h.ippatsu)) {
        err = "riichi and ippatsu need a closed hand (only concealed kans)";
        return false;
    }
    if (a.opened && h.first) {
        err = "first: any pon, chi or open kan ends the first turn";
        return false;
    }
    // The dealer has seat 0.
    if (h.first && !h.tsumo && h.seat == 0) {
        err = "first: the dealer's first turn ends with its first discard, before any ron";
        return false;
    }
    if (h.ippatsu && !h.riichi) {
        err = "ippatsu needs riichi";
        return false;
    }
    if (h.tsumo && h.chankan) {
        err = "chankan is a ron";
        return false;
    }
    if (!h.tsumo && h.rinshan) {
        err = "rinshan is a tsumo";
        return false;
    }
    // A copy, because h is const. The round and honba of the line replace whatever rule.nRoundWind
    // or rule.nHonba set.
    CMarjongRule rule = h.rule;
    rule.nRoundWind = h.round;
    rule.nHonba = static_cast<int32_t>(h.honba);
    CReachInfo reach;
    reach.Init();
    reach.bFirstTurn = h.first ? 1 : 0;
    reach.bReach = h.riichi ? 1 : 0;
    reach.bDoubleReach = h.doubleRiichi ? 1 : 0;
    reach.bIppatsu = h.ippatsu ? 1 : 0;
    reach.bRinshan = h.rinshan ? 1 : 0;
    reach.bOpened = a.opened ? 1 : 0;
    CMarjongDora dora;
    dora.Clear();
    for (auto& t : h.dora) dora.dora[0].Append(t);
    for (auto& t : h.ura) dora.ura[0].Append(t);

    const bool dealer = h.seat == 0;
    // The line has no token for the discarder, so it is taken to be the seat before the winner:
    // seat 1 wins from seat 0, and seat 0 from seat 3.
    const int winner = h.seat, discarder = (h.seat + 3) % 4;
    SAGARI_INFO info;
    info.pHand = a.hand;
    info.pMeld = a.meld;
    info.pRiver = a.river;
    // Null for a self-draw, where BuildArrays has already put the tile last in the hand.
    info.pWinTile = h.tsumo ? nullptr : &h.win;
    info.pDora = &dora;
    info.pRule = &rule;
    info.pReach = &reach;
    info.bDealer = dealer ? 1 : 0;
    info.nRoundWind = h.round;
    info.nSeatWind = h.seat;
    // One win type is chosen by priority: last comes before first, and for a ron chankan comes
    // before both. Rinshan is no win type here and reaches the engine through reach.bRinshan.
    if (h.tsumo)
        info.nWinType = h.last ? MJWIN_TSUMO_LAST : h.first ? (dealer ? MJWIN_TENHOU : MJWIN_CHIIHOU) : MJWIN_TSUMO;
    else
        info.nWinType = h.chankan ? MJWIN_CHANKAN
                        : h.last  ? MJWIN_RON_LAST
                        : h.first ? (discarder == 0 ? MJWIN_RENHOU : MJWIN_RENHOU_OTHER)
                                  : MJWIN_RON;
    out.tsumo = h.tsumo;
    out.dealer = dealer;
    out.result = out.ev.Evaluate(info);
    // Without a win there is nothing to settle, and the payments keep their zeros.
    if (out.result != 1) return true;
    SSETTLE_INFO s;
    s.pRule = &rule;
    s.nWinner = winner;
    s.nDiscarder = h.tsumo ? -1 : discarder;
    s.nDealer = 0;
    // Equal points for all four seats; the settlement is used for what each one pays, not for
    // standings.
    for (int i = 0; i < 4; ++i) s.anPoint[i] = rule.nStartPoint;
    s.nPoints = out.ev.nPoints;
    s.bTanki = out.ev.bTankiWin;
    SSETTLE_RESULT r;
    // The pool starts at zero, as the line cannot describe deposits lying on the table.
    int32_t pool = 0;
    if (h.tsumo) {
        MJSettleSelfDrawn(s, pool, r);
        // Finds the lowest seat that is neither dealer nor winner, to read what a non-dealer pays:
        // seat 2 when seat 1 wins, otherwise seat 1.
        int otherSeat = 1;
        while (otherSeat == winner) ++otherSeat;
        // Payers have negative scores, so the sign is turned to report a positive amount.
        out.payOther = -r.anScore[otherSeat];
        out.payDealer = dealer ? 0 : -r.anScore[0];
    } else {
        MJSettleRon(s, pool, r);
        out.ron = -r.anScore[discarder];
    }
    return true;
}

}  // namespace mjsim
