// Yaku, fu, han, points and payments: one table of hands with their context, then the score
// arithmetic and the payment edge cases.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "mahjong/reach_info.h"
#include "mahjong/rule.h"
#include "mahjong/settle.h"
#include "mahjong/tenpai.h"
#include "tools/mjsim/mjline.h"

namespace {

struct ScoreCase {
    const char* line;  // mjsim eval syntax; seat S in round E unless given
    int result;
    std::vector<int> yaku;
    int han, fu, value;
    int pay1;  // ron: the discarder pays; tsumo: the dealer pays (0 when the winner deals)
    int pay2;  // tsumo: each other seat pays
};

const std::vector<ScoreCase>& Cases() {
    static const std::vector<ScoreCase> k = {
        // pinfu tanyao ron
        {"23m456p678s234s55p win=4m", 1, {MJYAKU_PINFU, MJYAKU_TANYAO}, 2, 30, 2000, 2000, 0},
        // riichi with ura dora: 4 han 30 fu, no rounding to mangan
        {"23m456p678s234s55p win=4m riichi ura=3m", 1, {MJYAKU_REACH, MJYAKU_PINFU, MJYAKU_TANYAO, MJYAKU_URA_DORA},
         4, 30, 7700, 7700, 0},
        // riichi ippatsu tsumo: mangan
        {"23m456p678s234s55p win=4m tsumo riichi ippatsu", 1,
         {MJYAKU_REACH, MJYAKU_IPPATSU, MJYAKU_TSUMO, MJYAKU_PINFU, MJYAKU_TANYAO},
         5, 0, 8000, 4000, 2000},
        // double riichi
        {"23m456p678s234s55p win=1m double-riichi", 1, {MJYAKU_DOUBLE_REACH, MJYAKU_PINFU}, 3, 30, 3900, 3900, 0},
        // dealer ron
        {"23m456p678s234s55p win=4m seat=E", 1, {MJYAKU_PINFU, MJYAKU_TANYAO}, 2, 30, 2900, 2900, 0},
        // seat and round wind listed apart
        {"123m456p789s111z7z win=7z seat=E rule.bRenpuuCount=0", 1, {MJYAKU_SEAT_WIND, MJYAKU_ROUND_WIND},
         2, 40, 3900, 3900, 0},
        // double wind under the combined listing
        {"123m456p789s111z7z win=7z seat=E", 1, {MJYAKU_DOUBLE_WIND}, 2, 40, 3900, 3900, 0},
        // two dragon triplets and little three dragons
        {"123m456p555z666z7z win=7z rule.bRenpuuCount=0", 1,
         {MJYAKU_GREEN_DRAGON, MJYAKU_WHITE_DRAGON, MJYAKU_SHOUSANGEN},
         4, 0, 8000, 8000, 0},
        // the same listed as one combined entry
        {"123m456p555z666z7z win=7z", 1, {MJYAKU_SHOUSANGEN, MJYAKU_HONOUR_TRIPLETS}, 4, 0, 8000, 8000, 0},
        // red dragon
        {"123m456p789s777z5z win=5z rule.bRenpuuCount=0", 1, {MJYAKU_RED_DRAGON}, 1, 40, 1300, 1300, 0},
        // a guest-wind triplet alone is no yaku
        {"123m456p789s333z1p win=1p", 0, {}, 0, 0, 0, 0, 0},
        // open tanyao
        {"234m456p67s55p pon=777s win=8s", 1, {MJYAKU_TANYAO}, 1, 30, 1000, 1000, 0},
        // open tanyao without kuitan
        {"234m456p67s55p pon=777s win=8s rule.bKuitan=0", 0, {}, 0, 0, 0, 0, 0},
        // open ron without fu: 20 fu
        {"234m456p67s55p chi=678s win=5s", 1, {MJYAKU_TANYAO}, 1, 20, 700, 700, 0},
        // iipeikou
        {"223344m567p678s9s win=9s", 1, {MJYAKU_IIPEIKOU}, 1, 40, 1300, 1300, 0},
        // rinshan kaihou on a concealed kan (not in riichi)
        {"23m456p678s55p ankan=9999m win=4m tsumo rinshan", 1, {MJYAKU_TSUMO, MJYAKU_RINSHAN}, 2, 60, 3900, 2000, 1000},
        // last-tile tsumo
        {"23m456p678s234s55p win=4m tsumo last", 1, {MJYAKU_TSUMO, MJYAKU_PINFU, MJYAKU_TANYAO, MJYAKU_HAITEI},
         4, 20, 5200, 2600, 1300},
        // last-discard ron
        {"23m456p678s234s55p win=4m last", 1, {MJYAKU_PINFU, MJYAKU_TANYAO, MJYAKU_HOUTEI}, 3, 30, 3900, 3900, 0},
        // robbing the kan
        {"23m456p678s234s55p win=4m chankan", 1, {MJYAKU_PINFU, MJYAKU_TANYAO, MJYAKU_CHANKAN}, 3, 30, 3900, 3900, 0},
        // chanta closed
        {"123m789p999s11z12s win=3s", 1, {MJYAKU_CHANTA}, 2, 50, 3200, 3200, 0},
        // chanta open
        {"123m789p11z12s pon=999s win=3s", 1, {MJYAKU_CHANTA}, 1, 30, 1000, 1000, 0},
        // honroutou toitoi sanankou
        {"111m999p111s99s22z win=2z", 1, {MJYAKU_HONROUTOU, MJYAKU_TOITOI, MJYAKU_SANANKOU, MJYAKU_HONOUR_TRIPLETS},
         7, 0, 12000, 12000, 0},
        // ittsu closed with pinfu
        {"123456789m45p11s win=3p", 1, {MJYAKU_PINFU, MJYAKU_ITTSU}, 3, 30, 3900, 3900, 0},
        // ittsu open
        {"123789m45p11s chi=456m win=6p", 1, {MJYAKU_ITTSU}, 1, 20, 700, 700, 0},
        // toitoi
        {"111m999p22z55s pon=777s win=5s", 1, {MJYAKU_TOITOI}, 2, 50, 3200, 3200, 0},
        // sanankou
        {"111m222p333s45m99p win=3m", 1, {MJYAKU_SANANKOU}, 2, 50, 3200, 3200, 0},
        // three consecutive triplets
        {"777888999m11z23p win=1p", 1, {MJYAKU_SANANKOU, MJYAKU_SANRENKOU}, 4, 0, 8000, 8000, 0},
        // one reading per hand: 123m three times reads as runs (pinfu) or as triplets, never both
        {"111222333m45p11s win=3p rule.bLocalYaku=0", 1, {MJYAKU_SANANKOU}, 2, 50, 3200, 3200, 0},
        {"111222333m45p11s win=6p", 1, {MJYAKU_SANANKOU, MJYAKU_SANRENKOU}, 4, 0, 8000, 8000, 0},
        {"111222333m45p11s win=3p tsumo", 1, {MJYAKU_TSUMO, MJYAKU_SANANKOU, MJYAKU_SANRENKOU}, 5, 0, 8000, 4000, 2000},
        // ... the runs reading 234m 345m 345m wins with iipeikou over an open ron triplet
        {"22333444m55m678p win=2m rule.bLocalYaku=0", 1, {MJYAKU_PINFU, MJYAKU_TANYAO, MJYAKU_IIPEIKOU},
         3, 30, 3900, 3900, 0},
        // ... and loses to three consecutive triplets
        {"22333444m55m678p win=2m", 1, {MJYAKU_TANYAO, MJYAKU_SANRENKOU}, 3, 40, 5200, 5200, 0},
        // ... and for every other yaku: pinfu never joins yaku of another reading of the same hand.
        // The 44m pair reads iipeikou + sanshoku on a pair wait; the 11m pair pinfu + iipeikou (2,000).
        {"1122334m123p123s win=4m", 1, {MJYAKU_IIPEIKOU, MJYAKU_SANSHOKU}, 3, 40, 5200, 5200, 0},
        // 1m: the 11m pair reads pinfu + sanshoku; the 111m triplet only iipeikou
        {"1122334m123p123s win=1m", 1, {MJYAKU_PINFU, MJYAKU_SANSHOKU}, 3, 30, 3900, 3900, 0},
        // on a tsumo every pair gives the same fu, and the lowest pair's decomposition has no sanshoku
        {"1122334m123p123s win=4m tsumo", 1, {MJYAKU_TSUMO, MJYAKU_PINFU, MJYAKU_IIPEIKOU}, 3, 20, 2600, 1300, 700},
        // the 33s pair reads sanshoku (kanchan 5s), the 66s pair pinfu: 5 han, not 6
        {"456m456p3344566s win=5s riichi", 1, {MJYAKU_REACH, MJYAKU_TANYAO, MJYAKU_IIPEIKOU, MJYAKU_SANSHOKU}, 5, 0,
         8000, 8000, 0},
        // the pinfu reading (11s pair, 2s two-sided) carries a sanshoku of its own
        {"234m234p1123344s win=2s riichi", 1, {MJYAKU_REACH, MJYAKU_PINFU, MJYAKU_IIPEIKOU, MJYAKU_SANSHOKU}, 5, 0,
         8000, 8000, 0},
        // ittsu (77m pair, 123 456 456 789) and pinfu (44m pair, 123 567 567 789) are two readings
        {"1234455667789m win=7m", 1, {MJYAKU_IIPEIKOU, MJYAKU_ITTSU, MJYAKU_CHINITSU}, 9, 0, 16000, 16000, 0},
        {"1233344566789s win=5s tsumo", 1, {MJYAKU_TSUMO, MJYAKU_IIPEIKOU, MJYAKU_ITTSU, MJYAKU_CHINITSU}, 10, 0,
         16000, 8000, 4000},
        // the pinfu reading (66p pair, 123 456 789 789) is also the ittsu one
        {"1234566677889p win=9p riichi", 1,
         {MJYAKU_REACH, MJYAKU_PINFU, MJYAKU_IIPEIKOU, MJYAKU_ITTSU, MJYAKU_CHINITSU}, 11, 0, 24000, 24000, 0},
        // double runs with pinfu: the outside hand of the double runs is listed once
        {"11223377889p44z win=9p", 1, {MJYAKU_PINFU, MJYAKU_CHANTA, MJYAKU_HONITSU, MJYAKU_RYANPEIKOU}, 9, 0,
         16000, 16000, 0},
        {"1112222333344m win=1m riichi", 1,
         {MJYAKU_REACH, MJYAKU_PINFU, MJYAKU_JUNCHAN, MJYAKU_RYANPEIKOU, MJYAKU_CHINITSU}, 13, 0, 32000, 32000, 0},
        // sankantsu
        {"22z55p minkan=1111m ankan=9999p minkan=3333s win=2z", 1,
         {MJYAKU_TOITOI, MJYAKU_SANKANTSU, MJYAKU_HONOUR_TRIPLETS},
         5, 0, 8000, 8000, 0},
        // seven pairs: 25 fu
        {"1122m3344p5566s7z win=7z", 1, {MJYAKU_CHIITOITSU}, 2, 25, 1600, 1600, 0},
        // seven pairs tsumo
        {"1122m3344p5566s7z win=7z tsumo", 1, {MJYAKU_TSUMO, MJYAKU_CHIITOITSU}, 3, 25, 3200, 1600, 800},
        // sanshoku closed
        {"123m123p12s456s99m win=3s", 1, {MJYAKU_SANSHOKU}, 2, 40, 2600, 2600, 0},
        // sanshoku open
        {"123m123p456s9m chi=123s win=9m", 1, {MJYAKU_SANSHOKU}, 1, 30, 1000, 1000, 0},
        // sanshoku doukou
        {"222m222p45m88s pon=222s win=3m", 1, {MJYAKU_TANYAO, MJYAKU_SANSHOKU_DOUKOU}, 3, 30, 3900, 3900, 0},
        // junchan closed
        {"123m789m123p789s1s win=1s", 1, {MJYAKU_JUNCHAN}, 3, 40, 5200, 5200, 0},
        // junchan open
        {"123m789m789s1s chi=123p win=1s", 1, {MJYAKU_JUNCHAN}, 2, 30, 2000, 2000, 0},
        // honitsu closed
        {"123m345m789m11z55z win=5z", 1, {MJYAKU_HONITSU, MJYAKU_HONOUR_TRIPLETS}, 4, 0, 8000, 8000, 0},
        // honitsu open
        {"123m345m11z55z chi=789m win=5z", 1, {MJYAKU_HONITSU, MJYAKU_HONOUR_TRIPLETS}, 3, 30, 3900, 3900, 0},
        // ryanpeikou: fixed 2 fu, 40 on a ron
        {"112233m556677p9s win=9s", 1, {MJYAKU_RYANPEIKOU}, 3, 40, 5200, 5200, 0},
        // ryanpeikou tsumo: 30 fu
        {"112233m556677p9s win=9s tsumo", 1, {MJYAKU_TSUMO, MJYAKU_RYANPEIKOU}, 4, 30, 7700, 3900, 2000},
        // ryanpeikou with pinfu
        {"112233m55667p99s win=7p", 1, {MJYAKU_PINFU, MJYAKU_RYANPEIKOU}, 4, 30, 7700, 7700, 0},
        // local double-run readings: 1-2-3 four times with a terminal pair adds junchan
        {"111122223333m9m win=9m", 1, {MJYAKU_JUNCHAN, MJYAKU_RYANPEIKOU, MJYAKU_CHINITSU}, 12, 0, 24000, 24000, 0},
        // ... with an honour pair adds chanta
        {"111122223333m5z win=5z", 1, {MJYAKU_CHANTA, MJYAKU_HONITSU, MJYAKU_RYANPEIKOU}, 8, 0, 16000, 16000, 0},
        // ... another start, or a simple pair, reads as triplets
        {"222233334444m5z win=5z", 1, {MJYAKU_SANANKOU, MJYAKU_SANRENKOU, MJYAKU_HONITSU}, 7, 0, 12000, 12000, 0},
        {"777788889999m5m win=5m", 1, {MJYAKU_SANANKOU, MJYAKU_SANRENKOU, MJYAKU_CHINITSU}, 10, 0, 16000, 16000, 0},
        // without local yaku the double runs stay ryanpeikou
        {"222233334444m5z win=5z rule.bLocalYaku=0", 1, {MJYAKU_HONITSU, MJYAKU_RYANPEIKOU}, 6, 0, 12000, 12000, 0},
        // chinitsu closed, haneman
        {"223344m567m88m99m win=9m", 1, {MJYAKU_IIPEIKOU, MJYAKU_CHINITSU}, 7, 0, 12000, 12000, 0},
        // chinitsu open
        {"223344m567m8m pon=999m win=8m", 1, {MJYAKU_CHINITSU}, 5, 0, 8000, 8000, 0},
        // tsuuiisou and suuankou count once
        {"111z222z555z666z7z win=7z", 1, {MJYAKU_TSUUIISOU, MJYAKU_SUUANKOU}, 13, 0, 32000, 32000, 0},
        // ... and twice when stacked
        {"111z222z555z666z7z win=7z rule.bYakumanStack=1", 1, {MJYAKU_TSUUIISOU, MJYAKU_SUUANKOU},
         26, 0, 64000, 64000, 0},
        // tsuuiisou
        {"111z222z555z7z pon=666z win=7z", 1, {MJYAKU_TSUUIISOU}, 13, 0, 32000, 32000, 0},
        // ryuuiisou
        {"223344s666s888s6z win=6z", 1, {MJYAKU_RYUUIISOU}, 13, 0, 32000, 32000, 0},
        // ryuuiisou without the green dragon
        {"223344s666s88s44s win=8s", 1, {MJYAKU_RYUUIISOU}, 13, 0, 32000, 32000, 0},
        // nine gates (nine-sided counts once)
        {"1112345678999m win=5m", 1, {MJYAKU_CHUUREN}, 13, 0, 32000, 32000, 0},
        // suuankou tsumo
        {"111m222p333s44z55z win=5z tsumo", 1, {MJYAKU_SUUANKOU}, 13, 0, 32000, 16000, 8000},
        // suuankou single wait counts once
        {"111m222p333s444s5z win=5z", 1, {MJYAKU_SUUANKOU}, 13, 0, 32000, 32000, 0},
        // daisangen
        {"555z666z777z11m23p win=1p", 1, {MJYAKU_DAISANGEN}, 13, 0, 32000, 32000, 0},
        // daisuushii with suuankou, once
        {"111z222z333z444z5m win=5m", 1, {MJYAKU_SUUANKOU, MJYAKU_DAISUUSHII}, 13, 0, 32000, 32000, 0},
        // daisuushii
        {"111z222z333z5m pon=444z win=5m", 1, {MJYAKU_DAISUUSHII}, 13, 0, 32000, 32000, 0},
        // shousuushii
        {"111z222z333z44z12m win=3m", 1, {MJYAKU_SHOUSUUSHII}, 13, 0, 32000, 32000, 0},
        // chinroutou
        {"111m999m111p1s pon=999p win=1s", 1, {MJYAKU_CHINROUTOU}, 13, 0, 32000, 32000, 0},
        // tenhou
        {"23m456p678s234s55p win=4m tsumo first seat=E", 1, {MJYAKU_TENHOU}, 13, 0, 48000, 0, 16000},
        // chiihou
        {"23m456p678s234s55p win=4m tsumo first", 1, {MJYAKU_CHIIHOU}, 13, 0, 32000, 16000, 8000},
        // renhou: 4 han, not a yakuman
        {"23m456p678s234s55p win=4m first", 1, {MJYAKU_PINFU, MJYAKU_TANYAO, MJYAKU_RENHOU}, 6, 0, 12000, 12000, 0},
        // kokushi (thirteen-sided counts once)
        {"19m19p19s1234567z win=1m", 1, {MJYAKU_KOKUSHI}, 13, 0, 32000, 32000, 0},
        // thirteen unconnected, honours never connected
        {"147m258p369s1234z win=5z first tsumo", 1, {MJYAKU_SHIISANPUUTAA}, 13, 0, 32000, 16000, 8000},
        // 8 and 9 of one suit are connected
        {"147m258p3689s123z win=4z first tsumo", 0, {}, 0, 0, 0, 0, 0},
        // daisharin
        {"2233445566778p win=8p", 1, {MJYAKU_DAISHARIN}, 13, 0, 32000, 32000, 0},
        // red five is dora
        {"23m406p678s234s55p win=4m", 1, {MJYAKU_PINFU, MJYAKU_TANYAO, MJYAKU_DORA}, 3, 30, 3900, 3900, 0},
        // paarenchan at 8 honba
        {"23m456p678s234s55p win=4m honba=8 rule.bPaRenchan=1", 1, {MJYAKU_PAARENCHAN}, 13, 0, 32000, 34400, 0},
        // all one han: yakuman entries at 1 han, fu not rounded
        {"111z222z555z666z7z win=7z rule.bAllOneHan=1", 1, {MJYAKU_TSUUIISOU, MJYAKU_SUUANKOU}, 2, 64, 4100, 4100, 0},
        // chance yaku at 3 han
        {"23m456p678s234s55p win=4m tsumo riichi ippatsu rule.bChanceYaku3Han=1", 1,
         {MJYAKU_REACH, MJYAKU_IPPATSU, MJYAKU_TSUMO, MJYAKU_PINFU, MJYAKU_TANYAO},
         7, 0, 12000, 6000, 3000},
        // a yakuman keeps its value under chance yaku
        {"111z222z555z666z7z win=7z rule.bChanceYaku3Han=1 rule.bYakumanStack=1", 1,
         {MJYAKU_TSUUIISOU, MJYAKU_SUUANKOU},
         26, 0, 64000, 64000, 0},
        // baiman
        {"223344m567m88m99m win=9m riichi", 1, {MJYAKU_REACH, MJYAKU_IIPEIKOU, MJYAKU_CHINITSU}, 8, 0, 16000, 16000, 0},
        // sanbaiman
        {"223344m567m88m99m win=9m riichi dora=1m3m", 1, {MJYAKU_REACH, MJYAKU_IIPEIKOU, MJYAKU_CHINITSU, MJYAKU_DORA},
         12, 0, 24000, 24000, 0},
        // counted yakuman
        {"223344m567m88m99m win=9m riichi dora=1m3m7m", 1,
         {MJYAKU_REACH, MJYAKU_IIPEIKOU, MJYAKU_CHINITSU, MJYAKU_DORA},
         13, 0, 32000, 32000, 0},
        // 1 han 100 fu
        {"123m23s55p ankan=1111z ankan=9999m win=1s", 1, {MJYAKU_HONOUR_TRIPLETS}, 1, 100, 3200, 3200, 0},
        // pinfu not on tsumo
        {"23m456p678s234s55p win=4m tsumo rule.bPinfuTsumo=0", 1, {MJYAKU_TSUMO, MJYAKU_TANYAO},
         2, 30, 2000, 1000, 500},
        // non-dealer tsumo at 1 honba
        {"23m456p678s234s55p win=4m tsumo riichi ippatsu honba=1", 1,
         {MJYAKU_REACH, MJYAKU_IPPATSU, MJYAKU_TSUMO, MJYAKU_PINFU, MJYAKU_TANYAO},
         5, 0, 8000, 4200, 2100},
        // ryanshiba refuses 1 han at 5 honba
        {"23m456p678s234s55p win=1m honba=5 rule.bRyanshiba=1", 0, {}, 0, 0, 0, 0, 0},
        // ... dora count toward the 2 han
        {"23m456p678s234s55p win=1m honba=5 rule.bRyanshiba=1 dora=9m", 1, {MJYAKU_PINFU, MJYAKU_DORA},
         2, 30, 2000, 3500, 0},
        // tanki double on ryanpeikou's pair wait
        {"112233m556677p9s win=9s rule.bTankiDouble=1", 1, {MJYAKU_RYANPEIKOU}, 3, 40, 5200, 10400, 0},
        // tanki double: the winning tile did not complete the pair
        {"112233m55667p99s win=7p rule.bTankiDouble=1", 1, {MJYAKU_PINFU, MJYAKU_RYANPEIKOU}, 4, 30, 7700, 7700, 0},
        // a concealed kan is a concealed triplet
        {"111m222p45m99p ankan=3333s win=3m", 1, {MJYAKU_SANANKOU}, 2, 60, 3900, 3900, 0},
        // kans count as triplets for toitoi
        {"11m22p pon=333s ankan=4444m pon=555p win=2p", 1, {MJYAKU_TOITOI}, 2, 50, 3200, 3200, 0},
        // rinshan kaihou in an open hand: 20 + open kan 16 + tsumo 2 = 40 fu
        {"23m456p678s55p minkan=9999s win=4m tsumo rinshan", 1, {MJYAKU_RINSHAN}, 1, 40, 1300, 700, 400},
        // last-discard ron in an open hand with an added kan
        {"23m456p678s55p kakan=9999s win=4m last", 1, {MJYAKU_HOUTEI}, 1, 40, 1300, 1300, 0},
        // a dragon pair gives no fu
        {"23m456p678s234s55z win=4m riichi", 1, {MJYAKU_REACH}, 1, 30, 1000, 1000, 0},
        // no wait fu on a tsumo: 30 fu
        {"111s13m456p678s55p win=2m tsumo", 1, {MJYAKU_TSUMO}, 1, 30, 1000, 500, 300},
        // open hands: honour triplets listed apart (a dealer in East: seat and round wind)
        {"123m456p789s7z pon=111z win=7z seat=E rule.bRenpuuCount=0", 1, {MJYAKU_SEAT_WIND, MJYAKU_ROUND_WIND},
         2, 30, 2900, 2900, 0},
        {"123m456p1s pon=555z pon=666z win=1s rule.bRenpuuCount=0", 1, {MJYAKU_GREEN_DRAGON, MJYAKU_WHITE_DRAGON},
         2, 30, 2000, 2000, 0},
        {"123m456p789s1s pon=777z win=1s rule.bRenpuuCount=0", 1, {MJYAKU_RED_DRAGON}, 1, 30, 1000, 1000, 0},
        // ... and combined
        {"123m456p789s7z pon=111z win=7z seat=E", 1, {MJYAKU_DOUBLE_WIND}, 2, 30, 2900, 2900, 0},
        {"123m456p1s pon=555z pon=666z win=1s", 1, {MJYAKU_HONOUR_TRIPLETS}, 2, 30, 2000, 2000, 0},
        // open last-tile tsumo and robbing the kan
        {"23m456p678s55p pon=222z win=4m tsumo last", 1, {MJYAKU_HAITEI, MJYAKU_HONOUR_TRIPLETS},
         2, 30, 2000, 1000, 500},
        {"23m456p678s55p pon=222z win=4m chankan", 1, {MJYAKU_CHANKAN, MJYAKU_HONOUR_TRIPLETS}, 2, 30, 2000, 2000, 0},
        // open honroutou toitoi; the ron tile's triplet is open, so no sanankou
        {"111m999p11z22z pon=999s win=2z", 1, {MJYAKU_HONROUTOU, MJYAKU_TOITOI, MJYAKU_HONOUR_TRIPLETS},
         5, 0, 8000, 8000, 0},
        // open sanankou and three consecutive triplets
        {"111m222p333s5z chi=456s win=5z", 1, {MJYAKU_SANANKOU}, 2, 40, 2600, 2600, 0},
        {"777888m123p5s pon=999m win=5s", 1, {MJYAKU_SANRENKOU}, 2, 40, 2600, 2600, 0},
        // closed sanshoku doukou
        {"222m222p222s45m99p win=3m", 1, {MJYAKU_SANANKOU, MJYAKU_SANSHOKU_DOUKOU}, 4, 0, 8000, 8000, 0},
        // closed sankantsu
        {"22z55p ankan=1111m ankan=9999p ankan=3333s win=2z", 1,
         {MJYAKU_TOITOI, MJYAKU_SANANKOU, MJYAKU_SANKANTSU, MJYAKU_HONOUR_TRIPLETS},
         7, 0, 12000, 12000, 0},
        // open shousangen: 20 + ron triplet 4 + pon 4 = 30 fu
        {"123m456p55z77z pon=666z win=5z", 1, {MJYAKU_SHOUSANGEN, MJYAKU_HONOUR_TRIPLETS}, 4, 30, 7700, 7700, 0},
        // open yakuman
        {"223344s666s6z pon=888s win=6z", 1, {MJYAKU_RYUUIISOU}, 13, 0, 32000, 32000, 0},
        {"11m23p555z666z pon=777z win=1p", 1, {MJYAKU_DAISANGEN}, 13, 0, 32000, 32000, 0},
        {"111z222z44z12m pon=333z win=3m", 1, {MJYAKU_SHOUSUUSHII}, 13, 0, 32000, 32000, 0},
        // dora in an open hand
        {"234m456p67s55p pon=777s win=8s dora=4p", 1, {MJYAKU_TANYAO, MJYAKU_DORA}, 4, 30, 7700, 7700, 0},
        // paarenchan in an open hand; stacked, a single yakuman shows 26 han
        {"234m456p67s55p chi=678s win=5s honba=8 rule.bPaRenchan=1", 1, {MJYAKU_PAARENCHAN}, 13, 0, 32000, 34400, 0},
        {"234m456p67s55p chi=678s win=5s honba=8 rule.bPaRenchan=1 rule.bYakumanStack=1", 1, {MJYAKU_PAARENCHAN},
         26, 0, 32000,
         34400, 0},
    };
    return k;
}

TEST(MjScoring, TableOfHands) {
    for (const ScoreCase& c : Cases()) {
        SCOPED_TRACE(c.line);
        mjsim::Hand h;
        std::string err;
        ASSERT_TRUE(mjsim::ParseLine(c.line, h, err)) << err;
        mjsim::EvalOut out;
        ASSERT_TRUE(mjsim::RunEval(h, out, err)) << err;
        ASSERT_EQ(out.result, c.result);
        if (c.result != 1) {
            EXPECT_EQ(out.ev.nPoints, 0);
            continue;
        }
        std::vector<int> ids;
        for (const SYAKU_INFO& y : out.ev.vYaku) ids.push_back(y.id);
        EXPECT_EQ(ids, c.yaku);
        EXPECT_EQ(out.ev.nHan, c.han);
        EXPECT_EQ(out.ev.nFu, c.fu);
        EXPECT_EQ(out.ev.nPoints, c.value);
        if (out.tsumo) {
            EXPECT_EQ(out.payDealer, c.pay1);
            EXPECT_EQ(out.payOther, c.pay2);
        } else {
            EXPECT_EQ(out.ron, c.pay1);
        }
    }
}

// Lines that no game situation gives are refused with an error naming the fault.
TEST(MjScoring, ContradictoryFlagsAreErrors) {
    const char* lines[] = {
        "234m456p67s55p pon=777s win=8s riichi",         // riichi in an open hand
        "234m456p67s55p chi=678s win=8s first",          // a call ends the first turn
        "23m456p678s234s55p win=4m first seat=E",        // the dealer discards first: no first-turn ron
        "23m456p678s234s55p win=4m ippatsu",             // ippatsu without riichi
        "23m456p678s234s55p win=4m tsumo chankan",       // robbing a kan is a ron
        "23m456p678s234s55p win=4m rinshan",             // a replacement draw is a tsumo
    };
    for (const char* line : lines) {
        SCOPED_TRACE(line);
        mjsim::Hand h;
        std::string err;
        ASSERT_TRUE(mjsim::ParseLine(line, h, err)) << err;
        mjsim::EvalOut out;
        EXPECT_FALSE(mjsim::RunEval(h, out, err));
        EXPECT_FALSE(err.empty());
    }
}

// The tool as a player runs it: one JSON object a line, and a bad line does not stop it.
TEST(MjScoring, EvalToolAnswersEveryLine) {
    namespace fs = std::filesystem;
    const fs::path tool = fs::path(NUPIRA_BINARY_DIR) / "tools" / "mjsim";
    if (!fs::exists(tool)) GTEST_SKIP() << "mjsim not built";
    std::random_device rd;
    const fs::path dir = fs::path(NUPIRA_BINARY_DIR) / ("mjsim_test_" + std::to_string(rd()));
    fs::create_directories(dir);
    std::ofstream(dir / "in.txt") << "123m456p789s1122z win=2z tsumo riichi dora=1m seat=S\n"
                                  << "12345\n"
                                  << "23m456p678s234s55p win=4m\n";
    const std::string cmd = "\"" + tool.string() + "\" eval < \"" + (dir / "in.txt").string() + "\" > \"" +
                            (dir / "out.txt").string() + "\"";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    std::ifstream in(dir / "out.txt");
    std::vector<std::string> out;
    for (std::string l; std::getline(in, l);) out.push_back(l);
    std::error_code ec;
    fs::remove_all(dir, ec);
    ASSERT_EQ(out.size(), 3u);
    // riichi, menzen tsumo, dora 1, the seat wind (South) as the combined honour entry: 4 han 40 fu, mangan
    for (const char* part : {"{\"result\":1,", "[[1,1,", "],[3,1,", "],[47,1,", "],[49,1,",
                             "\"han\":4,\"fu\":0,\"limit\":1,\"value\":8000,\"pay\":{\"dealer\":4000,\"other\":2000}}"})
        EXPECT_NE(out[0].find(part), std::string::npos) << part << " in " << out[0];
    EXPECT_EQ(out[1].rfind("{\"error\":\"", 0), 0u) << out[1];
    EXPECT_NE(out[2].find("\"value\":2000,\"pay\":{\"ron\":2000}}"), std::string::npos) << out[2];
}

// Well-formed UTF-8 (no overlong forms, surrogates or values above U+10FFFF).
bool IsUtf8(const std::string& s) {
    for (size_t i = 0; i < s.size();) {
        const unsigned c = static_cast<unsigned char>(s[i]);
        const size_t n = c < 0x80                   ? 1
                         : (c >= 0xC2 && c <= 0xDF) ? 2
                         : (c >= 0xE0 && c <= 0xEF) ? 3
                         : (c >= 0xF0 && c <= 0xF4) ? 4
                                                    : 0;
        if (n == 0 || i + n > s.size()) return false;
        unsigned v = n == 1 ? c : c & (0x7F >> n);
        for (size_t k = 1; k < n; ++k) {
            const unsigned t = static_cast<unsigned char>(s[i + k]);
            if ((t & 0xC0) != 0x80) return false;
            v = v << 6 | (t & 0x3F);
        }
        if ((n == 3 && (v < 0x800 || (v >= 0xD800 && v <= 0xDFFF))) || (n == 4 && (v < 0x10000 || v > 0x10FFFF)))
            return false;
        i += n;
    }
    return true;
}

// Input bytes that are not UTF-8 (Shift-JIS text, stray bytes) reach the error lines escaped, so
// that every line of eval and waits is valid UTF-8 JSON; well-formed UTF-8 of the input is kept.
TEST(MjScoring, ErrorLinesAreValidUtf8) {
    namespace fs = std::filesystem;
    const fs::path tool = fs::path(NUPIRA_BINARY_DIR) / "tools" / "mjsim";
    if (!fs::exists(tool)) GTEST_SKIP() << "mjsim not built";
    std::random_device rd;
    const fs::path dir = fs::path(NUPIRA_BINARY_DIR) / ("mjsim_utf8_" + std::to_string(rd()));
    fs::create_directories(dir);
    const std::string in = "23m456p678s234s55p win=4m \x83\x41\x83\x61\n"
                           "23m456p6\xff" "8s234s55p win=4m\n"
                           "23m456p678s234s55p win=\xe9\n"
                           "23m456p678s234s55p win=4m seat=\xc3\xa9\n"
                           "23m456p678s234s55p win=4m\n";
    std::ofstream(dir / "in.txt", std::ios::binary) << in;
    for (const char* mode : {"eval", "waits"}) {
        SCOPED_TRACE(mode);
        const std::string cmd = "\"" + tool.string() + "\" " + mode + " < \"" + (dir / "in.txt").string() + "\" > \"" +
                                (dir / "out.txt").string() + "\"";
        ASSERT_EQ(std::system(cmd.c_str()), 0);
        std::ifstream f(dir / "out.txt", std::ios::binary);
        std::vector<std::string> out;
        for (std::string l; std::getline(f, l);) out.push_back(l);
        ASSERT_EQ(out.size(), 5u);
        for (const std::string& l : out) {
            EXPECT_TRUE(IsUtf8(l)) << l;
            EXPECT_EQ(l.front(), '{');
            EXPECT_EQ(l.back(), '}');
        }
        EXPECT_NE(out[0].find("\\u0083"), std::string::npos) << out[0];
        EXPECT_NE(out[1].find("\\u00ff"), std::string::npos) << out[1];
        EXPECT_NE(out[2].find("\\u00e9"), std::string::npos) << out[2];
        EXPECT_NE(out[3].find("\xc3\xa9"), std::string::npos) << out[3];
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
}

TEST(MjScoring, EveryYakuExceptTheAwardedOnesOccursInTheTable) {
    std::vector<int> seen(MJ_YAKU_COUNT, 0);
    for (const ScoreCase& c : Cases())
        for (int id : c.yaku) seen[id] = 1;
    for (int id = 0; id < MJ_YAKU_COUNT; ++id) {
        // awarded without a hand, or never produced
        if (id == MJYAKU_NAGASHI || id == MJYAKU_SUUKANTSU || id == MJYAKU_YAKUMAN) continue;
        EXPECT_TRUE(seen[id]) << "yaku " << id;
    }
}

TEST(MjScoring, NamesAreShiftJisBytes) {
    EXPECT_STREQ(g_aYakuTable[MJYAKU_REACH].name, "\x83\x8A\x81\x5B\x83\x60");
    EXPECT_STREQ(g_aYakuTable[MJYAKU_WHITE_DRAGON].name, "\x94\x92");
    EXPECT_STREQ(g_aYakuTable[MJYAKU_GREEN_DRAGON].name, "\x94\xAD");
    for (int i = 0; i < MJ_YAKU_COUNT; ++i) EXPECT_EQ(g_aYakuTable[i].id, i);
    EXPECT_EQ(g_aYakuTable[MJYAKU_RENHOU].han, 4);
    EXPECT_EQ(g_aYakuTable[MJYAKU_PAARENCHAN].han, 13);
}

// CalcScore on a given list: the limits and the point arithmetic.
TEST(MjScoring, ScoreArithmetic) {
    struct {
        std::vector<std::pair<int, int>> yaku;  // id, han
        int baseFu, fu;
        bool dealer;
        int han, outFu, limit, points;
    } cases[] = {
        {{{MJYAKU_REACH, 1}}, 30, 0, false, 1, 30, 0, 1000},           // 960 up to 1,000
        {{{MJYAKU_REACH, 1}}, 30, 0, true, 1, 30, 0, 1500},            // 1,440 up to 1,500
        {{{MJYAKU_REACH, 1}, {MJYAKU_DORA, 3}}, 30, 0, false, 4, 30, 0, 7700},  // 7,680: no rounding to mangan
        {{{MJYAKU_REACH, 1}, {MJYAKU_DORA, 2}}, 30, 38, false, 3, 0, 1, 8000},  // 3 han 70 fu: mangan
        {{{MJYAKU_CHIITOITSU, 2}}, 25, 0, false, 2, 25, 0, 1600},
        {{{MJYAKU_NAGASHI, 4}}, 20, 0, false, 4, 0, 1, 8000},           // nagashi mangan
        {{{MJYAKU_NAGASHI, 4}}, 20, 0, true, 4, 0, 1, 12000},
        {{{MJYAKU_SUUKANTSU, 13}}, 20, 0, false, 13, 0, 5, 32000},        // four kans awarded
        {{{MJYAKU_DORA, 5}}, 30, 0, false, 5, 0, 1, 8000},
        {{{MJYAKU_DORA, 6}}, 30, 0, false, 6, 0, 2, 12000},
        {{{MJYAKU_DORA, 8}}, 30, 0, false, 8, 0, 3, 16000},
        {{{MJYAKU_DORA, 11}}, 30, 0, false, 11, 0, 4, 24000},
        {{{MJYAKU_DORA, 13}}, 30, 0, false, 13, 0, 5, 32000},
        // dora dropped, yakuman once
        {{{MJYAKU_SUUANKOU, 13}, {MJYAKU_DAISANGEN, 13}, {MJYAKU_DORA, 3}}, 30, 0, false, 13, 0, 5, 32000},
        {{{MJYAKU_SUUANKOU, 13}}, 30, 0, true, 13, 0, 5, 48000},
    };
    for (auto& c : cases) {
        CMarjongTenpai t;
        for (auto& y : c.yaku) t.AddYaku(y.first, y.second);
        t.nBaseFu = c.baseFu;
        t.nFu = c.fu;
        CMarjongRule rule;
        SAGARI_INFO info;
        info.pRule = &rule;
        info.bDealer = c.dealer ? 1 : 0;
        ASSERT_TRUE(t.CalcScore(info));
        EXPECT_EQ(t.nHan, c.han);
        EXPECT_EQ(t.nFu, c.outFu);
        EXPECT_EQ(t.nLimit, c.limit);
        EXPECT_EQ(t.nPoints, c.points);
    }
    CMarjongTenpai t;
    SAGARI_INFO info;
    EXPECT_FALSE(t.CalcScore(info));
    t.AddYaku(MJYAKU_DORA, 2);
    EXPECT_EQ(t.vYaku[0].han, 2);
    t.AddYaku(MJYAKU_CHANTA, -1);
    EXPECT_EQ(t.vYaku[1].han, 1);
    t.AddYaku(MJYAKU_CHANTA, MJ_YAKU_KEEP);
    EXPECT_EQ(t.vYaku[2].han, 2);
}

// A hand given by arrays, for the evaluator's own contract.
struct Table {
    CMarjongHai hand[MJ_HAND_CAP], meld[MJ_MELD_CAP], river[MJ_RIVER_CAP], win;
    CMarjongRule rule;
    CReachInfo reach;
    SAGARI_INFO info;
    Table(const char* h, const char* w, const char* r) {
        std::vector<CMarjongHai> v;
        std::string err;
        mjsim::ParseTiles(h, v, err);
        for (auto& x : v) hand[0].Append(x);
        hand[0].Sort();
        v.clear();
        mjsim::ParseTiles(r, v, err);
        for (auto& x : v) river[0].Append(x);
        v.clear();
        mjsim::ParseTiles(w, v, err);
        win = v.at(0);
        rule.EnableLocalYaku();
        reach.Init();
        reach.bFirstTurn = 0;
        info.pHand = hand;
        info.pMeld = meld;
        info.pRiver = river;
        info.pWinTile = &win;
        info.pRule = &rule;
        info.pReach = &reach;
        info.nWinType = MJWIN_RON;
        info.nSeatWind = 1;
    }
};

TEST(MjScoring, FuritenAndStalePoints) {
    Table t("23m456p678s234s55p", "4m", "1m");
    CMarjongTenpai ev;
    Table ok("23m456p678s234s55p", "4m", "");
    ASSERT_EQ(ev.Evaluate(ok.info), 1);
    EXPECT_EQ(ev.nPoints, 2000);
    // a wait in the own river: -1, and nothing of the previous evaluation is left
    EXPECT_EQ(ev.Evaluate(t.info), -1);
    EXPECT_EQ(ev.nPoints, 0);
    EXPECT_EQ(ev.nHan, 0);
    EXPECT_EQ(ev.nLimit, 0);
    EXPECT_TRUE(ev.vYaku.empty());
    // not complete: 0
    Table no("23m456p678s234s55p", "7m", "");
    ASSERT_EQ(ev.Evaluate(ok.info), 1);
    EXPECT_EQ(ev.Evaluate(no.info), 0);
    EXPECT_EQ(ev.nPoints, 0);
}

TEST(MjScoring, SharedWaitsGiveTheSameResultsForEveryRonTile) {
    const char* hands[] = {"23m456p678s234s55p", "1112345678999m", "19m19p19s1234567z", "1122m3344p5566s7z",
                           "147m258p369s1234z",  "111222333m45p11s"};
    for (const char* h : hands) {
        for (int first = 0; first < 2; ++first)
            for (int furiten = 0; furiten < 2; ++furiten) {
                Table t(h, "1m", furiten ? "9m" : "");
                t.reach.bFirstTurn = static_cast<uint8_t>(first);
                CMarjongTenpai w;
                w.GetWaits(t.hand, t.meld);
                for (int k = 0; k < 34; ++k) {
                    t.win.SetKind(k);
                    CMarjongTenpai a, b;
                    t.info.pabWait = nullptr;
                    int ra = a.Evaluate(t.info);
                    t.info.pabWait = w.abWait;
                    int rb = b.Evaluate(t.info);
                    ASSERT_EQ(ra, rb) << h << " kind " << k;
                    EXPECT_EQ(a.nPoints, b.nPoints);
                    EXPECT_EQ(a.vYaku.size(), b.vYaku.size());
                }
            }
    }
}

TEST(MjScoring, BestWinValueForAdvice) {
    Table t("23m456p678s234s55p", "4m", "");
    t.info.nWinType = MJWIN_TSUMO;
    t.info.pWinTile = nullptr;
    CMarjongTenpai ev;
    int han, points;
    ASSERT_TRUE(ev.GetBestWinValue(t.info, han, points));
    EXPECT_EQ(han, 3);  // 4m: tsumo, pinfu, tanyao at 20 fu; 1m lacks tanyao
    EXPECT_EQ(points, 2600);
    Table n("123m456p789s1234z", "1m", "");
    n.info.nWinType = MJWIN_TSUMO;
    EXPECT_FALSE(ev.GetBestWinValue(n.info, han, points));
}

// Payments.
struct PayCase {
    const char* what;
    int winner, discarder, pao, dealer, wallBreak;
    std::vector<int> points;
    std::vector<int> partner;  // the winner's partners
    int value;
    bool tanki;
    int honba, pool;
    void (*setRule)(CMarjongRule&);
    std::vector<int> score, deposit;
};

void NoRule(CMarjongRule&) {}

TEST(MjPayments, Table) {
    const std::vector<int> even = {26000, 26000, 26000, 26000};
    const std::vector<int> none = {};
    const std::vector<PayCase> cases = {
        {"non-dealer mangan tsumo", 1, -1, -1, 0, -1, even, none, 8000, false, 0, 0, NoRule,
         {-4000, 8000, -2000, -2000}, {0, 0, 0, 0}},
        {"non-dealer mangan tsumo at 1 honba", 1, -1, -1, 0, -1, even, none, 8000, false, 1, 0, NoRule,
         {-4200, 8400, -2100, -2100}, {0, 0, 0, 0}},
        {"non-dealer mangan tsumo at 4 honba", 1, -1, -1, 0, -1, even, none, 8000, false, 4, 0, NoRule,
         {-4600, 9200, -2300, -2300}, {0, 0, 0, 0}},
        {"dealer mangan tsumo takes the pool", 0, -1, -1, 0, -1, even, none, 12000, false, 0, 2000, NoRule,
         {12000, -4000, -4000, -4000}, {2000, 0, 0, 0}},
        {"dealer tsumo at 2 honba", 0, -1, -1, 0, -1, even, none, 2900, false, 2, 0, NoRule,
         {3600, -1200, -1200, -1200}, {0, 0, 0, 0}},
        {"ron with honba", 2, 3, -1, 0, -1, even, none, 7700, false, 2, 1000, NoRule,
         {0, 0, 8300, -8300}, {0, 0, 1000, 0}},
        {"ron with a liable seat that did not discard", 2, 3, 1, 0, -1, even, none, 7700, false, 0, 0, NoRule,
         {0, -3900, 7800, -3900}, {0, 0, 0, 0}},
        {"liable seat that discarded pays alone", 2, 1, 1, 0, -1, even, none, 32000, false, 0, 0, NoRule,
         {0, -32000, 32000, 0}, {0, 0, 0, 0}},
        {"liable tsumo", 2, -1, 1, 0, -1, even, none, 32000, false, 1, 0, NoRule,
         {0, -32300, 32300, 0}, {0, 0, 0, 0}},
        {"a liable partner counts as none", 2, -1, 0, 0, -1, even, {0}, 32000, false, 0, 0, NoRule,
         {-16000, -8000, 32000, -8000}, {0, 0, 0, 0}},
        {"ron on the partner's discard", 2, 0, -1, 0, -1, even, {0}, 3900, false, 0, 1000, NoRule,
         {-3900, 0, 3900, 0}, {0, 2000, 1000 - 4000, 2000}},
        {"bust bonus", 2, 3, -1, 0, -1, {26000, 26000, 26000, 7700}, none, 7700, false, 0, 0,
         [](CMarjongRule& r) { r.bBustBonus = 1; }, {0, 0, 7700, -7700}, {0, 0, 10000, -10000}},
        {"no bust bonus with bNoBust", 2, 3, -1, 0, -1, {26000, 26000, 26000, 7700}, none, 7700, false, 0, 0,
         [](CMarjongRule& r) { r.bBustBonus = r.bNoBust = 1; }, {0, 0, 7700, -7700}, {0, 0, 0, 0}},
        {"round to 10,000", 2, 3, -1, 0, -1, even, none, 3900, false, 0, 0,
         [](CMarjongRule& r) { r.bRound10000 = 1; }, {0, 0, 10000, -10000}, {0, 0, 0, 0}},
        {"wareme doubles", 2, 3, -1, 0, 2, even, none, 3900, false, 0, 0,
         [](CMarjongRule& r) { r.bWaremeDouble = 1; }, {0, 0, 7800, -7800}, {0, 0, 0, 0}},
        {"wareme: another seat broke the wall", 2, 3, -1, 0, 1, even, none, 3900, false, 0, 0,
         [](CMarjongRule& r) { r.bWaremeDouble = 1; }, {0, 0, 3900, -3900}, {0, 0, 0, 0}},
        {"dealer double: the dealer wins", 0, 3, -1, 0, -1, even, none, 5800, false, 0, 0,
         [](CMarjongRule& r) { r.bDealerDouble = 1; }, {11600, 0, 0, -11600}, {0, 0, 0, 0}},
        {"dealer double: the dealer pays half", 2, 0, -1, 0, -1, even, none, 3900, false, 0, 0,
         [](CMarjongRule& r) { r.bDealerDouble = 1; }, {-2000, 0, 2000, 0}, {0, 0, 0, 0}},
        {"dealer double on a non-dealer tsumo: the dealer pays as the others", 1, -1, -1, 0, -1, even, none, 8000,
         false, 0, 0, [](CMarjongRule& r) { r.bDealerDouble = 1; }, {-2000, 6000, -2000, -2000}, {0, 0, 0, 0}},
        {"top winner and last payer double", 2, 3, -1, 0, -1, {26000, 25000, 30000, 20000}, none, 1000, false, 0,
         0, [](CMarjongRule& r) { r.bTopBottomDouble = 1; }, {0, 0, 4000, -4000}, {0, 0, 0, 0}},
        {"no top and last when all are equal", 2, 3, -1, 0, -1, even, none, 1000, false, 0, 0,
         [](CMarjongRule& r) { r.bTopBottomDouble = 1; }, {0, 0, 1000, -1000}, {0, 0, 0, 0}},
        {"tsumo: the last seat pays double", 1, -1, -1, 0, -1, {26000, 25000, 30000, 20000}, none, 8000, false, 0,
         0, [](CMarjongRule& r) { r.bTopBottomDouble = 1; }, {-4000, 10000, -2000, -4000}, {0, 0, 0, 0}},
        {"tanki doubles", 2, 3, -1, 0, -1, even, none, 2000, true, 0, 0,
         [](CMarjongRule& r) { r.bTankiDouble = 1; }, {0, 0, 4000, -4000}, {0, 0, 0, 0}},
    };
    for (const PayCase& c : cases) {
        SCOPED_TRACE(c.what);
        CMarjongRule rule;
        rule.nHonba = c.honba;
        c.setRule(rule);
        SSETTLE_INFO in;
        in.pRule = &rule;
        in.nWinner = c.winner;
        in.nDiscarder = c.discarder;
        in.nPao = c.pao;
        in.nDealer = c.dealer;
        in.nWallBreak = c.wallBreak;
        for (int i = 0; i < 4; ++i) in.anPoint[i] = c.points[i];
        for (int p : c.partner) in.abPartner[p] = 1;
        in.nPoints = c.value;
        in.bTanki = c.tanki ? 1 : 0;
        int32_t pool = c.pool;
        SSETTLE_RESULT out;
        if (c.discarder >= 0)
            MJSettleRon(in, pool, out);
        else
            MJSettleSelfDrawn(in, pool, out);
        EXPECT_EQ(std::vector<int>(out.anScore, out.anScore + 4), c.score);
        EXPECT_EQ(std::vector<int>(out.anDeposit, out.anDeposit + 4), c.deposit);
        EXPECT_EQ(pool, 0);
        // conservation: the seats' changes add up to the pool they took
        int moved = 0;
        for (int i = 0; i < 4; ++i) moved += out.anScore[i] + out.anDeposit[i];
        EXPECT_EQ(moved, c.pool);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(out.anScore[i] % 100, 0);
    }
}

TEST(MjPayments, DoubleRonPoolGoesToTheFirstWinner) {
    CMarjongRule rule;
    rule.bDoubleRon = 1;
    rule.nHonba = 1;
    SSETTLE_INFO a;
    a.pRule = &rule;
    a.nDiscarder = 0;
    a.nDealer = 0;
    for (int i = 0; i < 4; ++i) a.anPoint[i] = 26000;
    a.nWinner = 1;
    a.nPoints = 2000;
    SSETTLE_INFO b = a;
    b.nWinner = 2;
    b.nPoints = 8000;
    int32_t pool = 2000;
    SSETTLE_RESULT ra, rb;
    MJSettleRon(a, pool, ra);
    MJSettleRon(b, pool, rb);
    EXPECT_EQ(ra.anScore[1], 2300);
    EXPECT_EQ(ra.anDeposit[1], 2000);
    EXPECT_EQ(rb.anScore[2], 8300);
    EXPECT_EQ(rb.anDeposit[2], 0);
    EXPECT_EQ(rb.anScore[0], -8300);
}

// The standard point table: ron values at any han and fu, tsumo values at 0 honba.
TEST(MjPayments, StandardPointTable) {
    const int fus[11] = {20, 25, 30, 40, 50, 60, 70, 80, 90, 100, 110};
    // [fu][han-1]; 0 where the standard table has no entry
    const int ronN[11][4] = {{0, 1300, 2600, 5200},    {0, 1600, 3200, 6400},    {1000, 2000, 3900, 7700},
                             {1300, 2600, 5200, 8000}, {1600, 3200, 6400, 8000}, {2000, 3900, 7700, 8000},
                             {2300, 4500, 8000, 8000}, {2600, 5200, 8000, 8000}, {2900, 5800, 8000, 8000},
                             {3200, 6400, 8000, 8000}, {3600, 7100, 8000, 8000}};
    const int ronD[11][4] = {{0, 2000, 3900, 7700},      {0, 2400, 4800, 9600},      {1500, 2900, 5800, 11600},
                             {2000, 3900, 7700, 12000},  {2400, 4800, 9600, 12000},  {2900, 5800, 11600, 12000},
                             {3400, 6800, 12000, 12000}, {3900, 7700, 12000, 12000}, {4400, 8700, 12000, 12000},
                             {4800, 9600, 12000, 12000}, {5300, 10600, 12000, 12000}};
    const int tsuO[11][4] = {{0, 400, 700, 1300},    {0, 400, 800, 1600},    {300, 500, 1000, 2000},
                             {400, 700, 1300, 2000},  {400, 800, 1600, 2000}, {500, 1000, 2000, 2000},
                             {600, 1200, 2000, 2000}, {700, 1300, 2000, 2000}, {800, 1500, 2000, 2000},
                             {800, 1600, 2000, 2000}, {900, 1800, 2000, 2000}};
    const int tsuD[11][4] = {{0, 700, 1300, 2600},    {0, 800, 1600, 3200},    {500, 1000, 2000, 3900},
                             {700, 1300, 2600, 4000},  {800, 1600, 3200, 4000},  {1000, 2000, 3900, 4000},
                             {1200, 2300, 4000, 4000}, {1300, 2600, 4000, 4000}, {1500, 2900, 4000, 4000},
                             {1600, 3200, 4000, 4000}, {1800, 3600, 4000, 4000}};
    for (int f = 0; f < 11; ++f)
        for (int h = 1; h <= 4; ++h) {
            SCOPED_TRACE(testing::Message() << h << " han " << fus[f] << " fu");
            int pts[2];
            for (int dealer = 0; dealer < 2; ++dealer) {
                CMarjongTenpai t;
                t.AddYaku(MJYAKU_DORA, h);
                t.nBaseFu = fus[f] == 25 ? 25 : 20;
                t.nFu = fus[f] == 25 ? 0 : fus[f] - 20;
                CMarjongRule rule;
                SAGARI_INFO info;
                info.pRule = &rule;
                info.bDealer = static_cast<uint8_t>(dealer);
                ASSERT_TRUE(t.CalcScore(info));
                pts[dealer] = t.nPoints;
            }
            if (ronN[f][h - 1]) {
                EXPECT_EQ(pts[0], ronN[f][h - 1]);
            }
            if (ronD[f][h - 1]) {
                EXPECT_EQ(pts[1], ronD[f][h - 1]);
            }
            if (!tsuO[f][h - 1]) continue;
            CMarjongRule rule;
            SSETTLE_INFO in;
            in.pRule = &rule;
            in.nDealer = 0;
            for (int i = 0; i < 4; ++i) in.anPoint[i] = 26000;
            int32_t pool = 0;
            SSETTLE_RESULT r;
            in.nWinner = 2;
            in.nPoints = pts[0];
            MJSettleTsumo(in, pool, r);
            EXPECT_EQ(-r.anScore[1], tsuO[f][h - 1]);
            EXPECT_EQ(-r.anScore[0], tsuD[f][h - 1]);
            in.nWinner = 0;
            in.nPoints = pts[1];
            MJSettleTsumo(in, pool, r);
            EXPECT_EQ(-r.anScore[1], tsuD[f][h - 1]);
            EXPECT_EQ(-r.anScore[3], tsuD[f][h - 1]);
        }
}

}  // namespace
