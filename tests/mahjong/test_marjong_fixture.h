// Scripted tables for the game-object tests: fixed walls and seats whose
// choices come from a script.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "mahjong/chara_skill.h"
#include "mahjong/marjong.h"
#include "tools/mjsim/play_driver.h"
#include "tools/mjsim/seat_setup.h"

namespace mjtest {

using mjsim::Kinds;

inline int Kind(const std::string& s) { return Kinds(s).at(0); }

// Lays out the wall so that the deal gives the four hands (the dealer's of
// 14 tiles first, in seat order from the dealer) and the following draws
// come in the given order; every other tile fills the rest. Slot 135 becomes
// the first dora indicator.
inline void ArrangeWall(CMarjong& g, const std::vector<std::vector<int>>& hands, const std::vector<int>& draws,
                        int indicator = -1) {
    int pool[34];
    for (int k = 0; k < 34; ++k) pool[k] = 4;
    auto take = [&](int k) {
        EXPECT_GT(pool[k], 0) << "kind " << k << " used more than four times";
        --pool[k];
        return k;
    };
    std::vector<int> order;
    const int d = g.nDealer;
    std::vector<size_t> pos(4, 0);
    auto give = [&](int seat, int n) {
        const std::vector<int>& h = hands[seat];
        for (int i = 0; i < n; ++i) order.push_back(take(h.at(pos[seat]++)));
    };
    for (int round = 0; round < 3; ++round)
        for (int j = 0; j < 4; ++j) give((d + j) % 4, 4);
    give(d, 2);
    for (int j = 1; j < 4; ++j) give((d + j) % 4, 1);
    for (int k : draws) order.push_back(take(k));
    int ind = indicator;
    if (ind >= 0) take(ind);
    std::vector<int> rest;
    for (int k = 0; k < 34; ++k)
        for (int c = 0; c < pool[k]; ++c) rest.push_back(k);
    if (ind < 0) {
        ind = rest.back();
        rest.pop_back();
    }
    for (int k : rest) order.push_back(k);
    EXPECT_EQ(order.size(), 135u);
    for (int i = 0; i < 135 && i < static_cast<int>(order.size()); ++i) g.yama.tiles[134 - i].SetKind(order[i]);
    g.yama.tiles[135].SetKind(ind);
    g.yama.tiles[136].Clear();
    g.yama.top = 135;
    for (int k = 0; k < 34; ++k) g.anUnseen[k] = 4;
    g.dora.Clear();
    g.dora.AddDora();
}

// A table of four seats whose turns and answers follow per-seat scripts:
// "d 5p" discard, "r 5p" riichi and discard, "t" self-drawn win, "k" concealed
// kan of candidate 0, "kk" added kan of candidate 0, "idle" (the owner steps
// without a choice), "ron", "pass", "pon", "chi", "kan" (open kan). An empty
// script discards the last tile and passes.
struct ScriptedTable {
    std::unique_ptr<CMarjong> g = std::make_unique<CMarjong>();
    std::deque<std::string> script[4];
    std::vector<int> codes;
    std::vector<int> ronOffers;  // seat * 10 + discarder of every ron chance, in order
    std::function<void(ScriptedTable&, int code)> onFrame;  // called before each step

    explicit ScriptedTable(const CMarjongRule* rule = nullptr) {
        CMarjongRule r;
        if (rule) r = *rule;
        r.nFirstDealer = 0;
        g->rule = r;
        CCharaSkill sk = mjsim::NeutralSkill();
        for (int i = 0; i < 4; ++i) {
            g->player[i].bComputer = 0;
            g->player[i].skill.SetSkill(&sk);
        }
        g->StartGame();
        g->log.Reset();
        g->StartKyokuWithSeed(7);
    }

    CMarjongPlayer& P(int s) { return g->player[s]; }

    static int IndexOf(const CMarjongPlayer& p, int kind) {
        for (int i = 0; i < CMarjongPlayer::kHand && p.hand[i].nId != MJ_ID_END; ++i)
            if (p.hand[i].IsReal() && p.hand[i].nKind == kind) return i;
        return -1;
    }
    static int LastIndex(const CMarjongPlayer& p) {
        int last = -1;
        for (int i = 0; i < CMarjongPlayer::kHand && p.hand[i].nId != MJ_ID_END; ++i)
            if (p.hand[i].IsReal()) last = i;
        return last;
    }

    std::string Next(int seat) {
        if (script[seat].empty()) return "";
        std::string s = script[seat].front();
        script[seat].pop_front();
        return s;
    }

    static bool IsTurnCommand(const std::string& s) {
        return s == "-" || s == "t" || s == "k" || s == "kk" || s == "idle" || s.rfind("d ", 0) == 0 ||
               s.rfind("r ", 0) == 0;
    }

    void Turn(int seat) {
        CMarjongPlayer& p = P(seat);
        std::string s;
        if (!script[seat].empty() && IsTurnCommand(script[seat].front())) s = Next(seat);
        if (s.rfind("d ", 0) == 0) {
            p.SelectDiscard(IndexOf(p, Kind(s.substr(2))));
        } else if (s.rfind("r ", 0) == 0) {
            p.DeclareReach();
            p.SelectDiscard(IndexOf(p, Kind(s.substr(2))));
        } else if (s == "t") {
            p.DeclareTsumo();
        } else if (s == "k") {
            p.DeclareAnkan(0);
        } else if (s == "kk") {
            p.DeclareKakan(0);
        } else if (s == "idle") {
        } else {
            p.SelectDiscard(LastIndex(p));
        }
    }

    void Answer(int seat, int code) {
        CMarjongPlayer& p = P(seat);
        if (code == MJMSG_RON_CHANCE) ronOffers.push_back(seat * 10 + g->nDiscarder);
        // Only answers meant for this kind of ask are taken from the script.
        if (script[seat].empty()) return;
        const std::string& s = script[seat].front();
        if (code == MJMSG_RON_CHANCE) {
            if (s != "ron" && s != "pass") return;
            if (s == "ron") p.DeclareRon();
        } else {
            if (s != "pon" && s != "chi" && s != "kan" && s != "pass") return;
            if (s == "pon") p.DeclarePon(0);
            else if (s == "chi") p.DeclareChi(0);
            else if (s == "kan") p.DeclareMinkan(0);
        }
        script[seat].pop_front();
    }

    // Steps until the kyoku-end or game-end message or a frame limit; applies settlements as
    // the table scenes do. Returns the last code.
    int Run(int maxFrames = 20000) {
        for (int f = 0; f < maxFrames; ++f) {
            int code = g->message.nCode;
            codes.push_back(code);
            if (code == MJMSG_KYOKU_END || code == MJMSG_GAME_END) return code;
            if (onFrame) onFrame(*this, code);
            if (code == MJMSG_HUMAN_TURN) Turn(g->nCurrent);
            else if (code == MJMSG_RON_CHANCE || code == MJMSG_CALL_HUMAN || code == MJMSG_CALL_CHI_HUMAN)
                Answer(g->nCurrent, code);
            else if (code == MJMSG_TSUMO || code == MJMSG_RON)
                for (int i = 0; i < 4; ++i) P(i).nPoint += g->anScore[i] + g->anDeposit[i];
            g->Process();
        }
        return -1;
    }

    int CountCode(int code) const {
        int n = 0;
        for (int c : codes) n += c == code ? 1 : 0;
        return n;
    }
};

inline bool HasYaku(const SYAKU_LIST& l, int id) { return l.Has(id); }

}  // namespace mjtest
