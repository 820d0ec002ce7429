// Results: yaku pictures, tenpai payments, places, the coaching evaluation.
#include <gtest/gtest.h>

#include "table_fakes.h"
#include "table_probe.h"

namespace {

TEST(TableResults, YakuPictureOfEveryId) {
    // The index is the yaku id and the entry its picture. The mapping is not one-to-one: ids 5 to
    // 9 and id 49 share picture 3, so a picture cannot be turned back into an id.
    const int expect[53] = {16, 5,  42, 0,  1,  3,  3,  3,  3,  3,  2,  4,  7,  8,  9,  6,  11, 24,
                            13, 12, 15, 46, 19, 10, 14, 18, 23, 22, 21, 20, 25, 26, 33, 27, 39, 29,
                            35, 30, 32, 31, 34, 36, 37, 38, 28, 41, 40, 43, 44, 3,  17, 51, 45};
    for (int id = 0; id < 53; ++id) EXPECT_EQ(YakuPicture(id), expect[id]) << id;
    // Ids just outside 0 to 52 come back unchanged.
    EXPECT_EQ(YakuPicture(-1), -1);
    EXPECT_EQ(YakuPicture(53), 53);
    CLoadCacheListenerYakuM listener;
    int i = 1;
    // The listener rewrites the index in place and must agree with the table above, where id 1 has
    // picture 5.
    listener.TranslateIndex(&i);
    EXPECT_EQ(i, 5);
}

struct PayCase {
    bool tenpai[4];
    int change[4];
};

TEST(TableResults, TenpaiPayments) {
    // A total of 3000 moves from the seats without tenpai to those with it: two against two gives
    // 1500 each, and a lone loser pays 1000 to each of three. With nobody or everybody in tenpai
    // nothing moves.
    const PayCase cases[] = {
        {{true, false, false, false}, {3000, -1000, -1000, -1000}},
        {{true, false, true, false}, {1500, -1500, 1500, -1500}},
        {{false, true, true, true}, {-3000, 1000, 1000, 1000}},
        {{false, false, false, false}, {0, 0, 0, 0}},
        {{true, true, true, true}, {0, 0, 0, 0}},
    };
    for (const PayCase& c : cases) {
        int change[4];
        TenpaiPayments(c.tenpai, change);
        int sum = 0;
        for (int s = 0; s < 4; ++s) {
            EXPECT_EQ(change[s], c.change[s]) << s;
            sum += change[s];
        }
        EXPECT_EQ(sum, 0);
    }
}

TEST(TableResults, NoPaymentsForAnAbortiveDrawOrWithPaymentsOff) {
    FakeHost host;
    RecordingCanvas canvas;
    for (int variant = 0; variant < 2; ++variant) {
        CMajanTable table(&host, &canvas);
        CTableProbe::SetResultKind(table, 2);
        table.Game().message.nCode = MJMSG_KYOKU_END;
        // Each variant breaks just one condition for paying: the first leaves 20 tiles, the second
        // has none left but switches payments off.
        table.Game().nTilesLeft = variant == 0 ? 20 : 0;  // abortive draw, or payments off
        CTableProbe::SetTenpaiPayment(table, variant == 1 ? false : true);
        table.ShowResults();
        for (int s = 0; s < 4; ++s) EXPECT_EQ(table.Payments()[s], 0);
        // Even without payments the table must move on to the next kyoku.
        EXPECT_EQ(table.State(), MajanState::kNextKyoku);
    }
}

TEST(TableResults, PlacesBreakTiesByEntrantNumberThenSeat) {
    struct Case {
        int points[4], entrant[4], place[4];
    };
    // Places count from 0. In the first case seats 0 and 2 tie on 30000, and entrant 2 beats
    // entrant 5, so seat 2 is placed first.
    const Case cases[] = {
        {{30000, 25000, 30000, 15000}, {5, 1, 2, 0}, {1, 2, 0, 3}},
        // Nothing to tell the seats apart: still four different places, in seat order.
        {{25000, 25000, 25000, 25000}, {0, 0, 0, 0}, {0, 1, 2, 3}},
        {{20000, 30000, 20000, 30000}, {1, 1, 1, 1}, {2, 0, 3, 1}},
    };
    for (const Case& c : cases) {
        int place[4];
        ComputePlaces(c.points, c.entrant, place);
        for (int s = 0; s < 4; ++s) EXPECT_EQ(place[s], c.place[s]) << "seat " << s << " of case " << &c - cases;
    }
}

struct EvalCase {
    int kind;
    int first;  // index of the first positive value, -1 none
    int value;  // its value
    int expect;
};

TEST(TableResults, EvaluateCoaching) {
    // With the first positive value at index 7, a 2 gives 0 and a 5 gives -1. At index 3 the kind
    // decides: a 5 gives 1 for kind 0 but -1 for kind 1.
    const EvalCase cases[] = {
        {0, -1, 0, 1}, {1, -1, 0, 1}, {0, 6, 2, 1}, {1, 6, 2, 1}, {0, 7, 2, 0},
        {1, 7, 2, 0},  {0, 7, 5, -1}, {1, 7, 5, -1}, {1, 3, 5, -1}, {0, 3, 5, 1},
    };
    for (const EvalCase& c : cases) {
        int v[30] = {};
        if (c.first >= 0) v[c.first] = c.value;
        EXPECT_EQ(EvaluateCoaching(c.kind, v), c.expect) << c.kind << " " << c.first << " " << c.value;
    }
}

}  // namespace
