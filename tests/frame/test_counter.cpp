/*
 * Runs the frame counters through short scenarios and compares what they did as text. Each row of
 * the main table builds its own counter, steps it a fixed number of times and joins the values
 * seen after each step into one string, which must equal the row's expected string. Small helpers
 * set up and step the two kinds of root counter, while the linear counter is driven directly in
 * its rows. A second test pins the values a counter has before anything is set.
 */
#include "frame/counter.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// One row: a counter set up, then stepped; each call's value and flags become one word:
// the value, then 'e' ended, 's' reached start, 'b' backward.
struct Row {
    const char* name;
    // Builds a fresh counter on each call, so rows can be added, removed or reordered without
    // affecting each other.
    std::function<std::string()> run;
    const char* expected;
};

std::string Word(const CRootCounter& c) {
    std::string w = std::to_string(c.value);
    if (c.ended) w += 'e';
    if (c.reachedStart) w += 's';
    if (c.backward) w += 'b';
    return w;
}

// Takes the counter by value, so the caller's own copy stays where it was. The word is taken after
// each step, so the starting value does not appear in the output.
std::string Steps(CRootCounter c, int calls, bool loop) {
    std::string out;
    for (int i = 0; i < calls; ++i) {
        if (loop)
            c.IncLoop();
        else
            c.Inc();
        out += (i ? " " : "") + Word(c);
    }
    return out;
}

CRootCounter Make(int32_t start, int32_t end, int32_t step, bool backAndForth = false) {
    CRootCounter c;
    c.Set(start, end, step);
    c.backAndForth = backAndForth;
    // Set leaves the value alone, as the preset row shows, so Reset is what brings the counter to
    // its start.
    c.Reset();
    return c;
}

// The direction is passed with each call here, not kept as a flag in the counter.
std::string StepsS(CRootCounterS c, int calls, bool forward) {
    std::string out;
    for (int i = 0; i < calls; ++i) {
        c.Inc(forward);
        out += (i ? " " : "") + std::to_string(c.value);
    }
    return out;
}

CRootCounterS MakeS(int32_t value, int32_t start, int32_t end, int32_t step) {
    CRootCounterS c;
    c.Set(start, end, step);
    // Written after Set so that a run can begin inside the range, for example at 5 in 0..9.
    c.value = value;
    return c;
}

TEST(Counters, Table) {
    // A negative step means one move every so many calls. With step -2 and end 2 the value goes 0,
    // 1, 1, then reaches 2 and wraps to 0 with 'e'; the idle fifth call repeats "0e", so flags
    // last until the next move. A plain loop does not show its end value: 0..3 gives 1 2 0e. An
    // overshoot is dropped, not carried: with step 2 and end 5, 4 + 2 gives 0. Back and forth does
    // show the end, as "3eb".
    const Row rows[] = {
        {"loop 0..3 step 1", [] { return Steps(Make(0, 3, 1), 6, true); }, "1 2 0e 1 2 0e"},
        {"loop step -2 end 2", [] { return Steps(Make(0, 2, -2), 6, true); }, "0 1 1 0e 0e 1"},
        {"loop step 2 end 5 drops the overshoot", [] { return Steps(Make(0, 5, 2), 4, true); }, "2 4 0e 2"},
        {"loop step 0 never moves", [] { return Steps(Make(0, 3, 0), 3, true); }, "0 0 0"},
        {"back and forth 0..3", [] { return Steps(Make(0, 3, 1, true), 7, true); }, "1 2 3eb 2b 1b 0es 1"},
        {"back and forth step -1", [] { return Steps(Make(0, 3, -1, true), 7, true); }, "1 2 3eb 2b 1b 0es 1"},
        {"back and forth step -2 keeps reached start while idle",
         [] { return Steps(Make(0, 1, -2, true), 6, true); }, "0 1eb 1eb 0es 0es 1eb"},
        {"inc 0..3 step 2 stops at the end", [] { return Steps(Make(0, 3, 2), 4, false); }, "2 3e 3e 3e"},
        {"inc backward stops at the start",
         [] {
             CRootCounter c = Make(0, 3, 1);
             c.value = 2;
             c.backward = true;
             return Steps(c, 3, false);
         },
         "1b 0eb 0eb"},
        {"reset with preset 7, then set leaves the value",
         [] {
             CRootCounter c = Make(0, 10, 1);
             c.preset = true;
             // IncLoop moves the value to 1 and Reset then puts 7, not the start 0. The later Set
             // keeps the 7, and one step of 3 gives 10.
             c.presetValue = 7;
             c.IncLoop();
             c.Reset();
             const std::string a = Word(c);
             c.Set(0, 20, 3);
             return a + " " + Word(c) + " " + Steps(c, 1, true);
         },
         "7 7 10"},
        {"postfix ++ returns the old copy",
         [] {
             CRootCounter c = Make(0, 3, 1);
             CRootCounter old = c++;
             return Word(old) + " " + Word(c);
         },
         "0 1"},
        {"S 10->0 forward counts down and stays", [] { return StepsS(MakeS(10, 10, 0, 4), 4, true); }, "6 2 0 0"},
        {"S 10->0 backward counts up to 10", [] { return StepsS(MakeS(0, 10, 0, 4), 4, false); }, "4 8 10 10"},
        {"S step 0 moves every call", [] { return StepsS(MakeS(0, 0, 3, 0), 4, true); }, "1 2 3 3"},
        {"S step -1 moves every call", [] { return StepsS(MakeS(3, 0, 3, -1), 4, false); }, "2 1 0 0"},
        {"S step -3 every third call", [] { return StepsS(MakeS(0, 0, 9, -3), 6, true); }, "0 0 1 1 1 2"},
        {"S step -3 downward every third call", [] { return StepsS(MakeS(5, 0, 9, -3), 6, false); }, "5 5 4 4 4 3"},
        {"S postfix operators",
         [] {
             CRootCounterS c = MakeS(5, 0, 9, 2);
             CRootCounterS a = c++;
             CRootCounterS b = c--;
             return std::to_string(a.value) + " " + std::to_string(b.value) + " " + std::to_string(c.value);
         },
         "5 7 5"},
        {"linear 0..100 over 3",
         [] {
             CLinearCounter l;
             l.Set(0, 100, 3);
             std::string out;
             for (int i = 0; i < 4; ++i) {
                 l.Inc();
                 out += std::to_string(l.current) + " ";
             }
             // Dec gives 66, not 100 - 33 = 67: the value is worked out from the frame reached
             // (200 / 3), so rounding does not add up.
             l.Dec();
             return out + std::to_string(l.current);
         },
         "33 66 100 100 66"},
        {"linear 10..-10 over 4 truncates toward zero",
         [] {
             CLinearCounter l;
             l.Set(10, -10, 4);
             std::string out;
             for (int i = 0; i < 4; ++i) {
                 l.Inc();
                 out += std::to_string(l.current) + (i < 3 ? " " : "");
             }
             return out;
         },
         "5 0 -5 -10"},
        {"linear 0..-10 over 3",
         [] {
             CLinearCounter l;
             // -10 / 3 is cut to -3; rounding down would give -4.
             l.Set(0, -10, 3);
             l.Inc();
             return std::to_string(l.current);
         },
         "-3"},
        {"linear 0 frames jumps to end, dec does nothing",
         [] {
             CLinearCounter l;
             // Zero frames must not lead to a division by zero.
             l.Set(4, 9, 0);
             l.Dec();
             const std::string a = std::to_string(l.current);
             l.Inc();
             return a + " " + std::to_string(l.current);
         },
         "4 9"},
    };
    for (const Row& r : rows) EXPECT_EQ(r.run(), r.expected) << r.name;
}

TEST(Counters, Defaults) {
    CRootCounter c;
    EXPECT_EQ(c.value, 0);
    EXPECT_EQ(c.start, 0);
    EXPECT_EQ(c.end, 0x7FFFFFFF);
    EXPECT_EQ(c.step, 1);
    CRootCounterS s;
    EXPECT_EQ(s.end, 0x7FFFFFFF);
    EXPECT_EQ(s.step, 1);
    CMovePosition m;
    m.x++;
    // Stays at 0, because the default start is 0 and a step below it is stopped there.
    m.y--;
    EXPECT_EQ(m.x.value, 1);
    EXPECT_EQ(m.y.value, 0);
}

}  // namespace
