/*
 * Checks push and press answers of one key device, and of virtual keys fed by several devices,
 * against scripted input. Each test lists the keys held at each poll, then alternates one poll
 * with a round of queries. Push depends on the poll before as well as the current one, so polls
 * have to run in script order and the queries belong between them.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "frame/virtual_key.h"

namespace {

// A device whose next states the test lists, one per poll.
class ScriptedKeys : public CKeyBase {
public:
    std::vector<std::vector<int>> frames;  // keys down at each poll
    size_t next = 0;
    int updates = 0;

    int Update() override {
        ++updates;
        // Flip comes first, so the last poll stays available for comparison while the current
        // state is cleared and refilled.
        Flip();
        std::memset(Current(), 0, 256);
        // Past the end of the script all keys read as up, and the poll still counts in updates.
        if (next < frames.size()) {
            for (int k : frames[next]) Current()[k] = 1;
            ++next;
        }
        return 0;
    }
};

}  // namespace

TEST(CKeyBase, HeldKeyPushesInFirstPollOnlyAndPressesInAll) {
    ScriptedKeys dev;
    dev.frames = {{28}, {28}, {28}, {}};
    const bool push[] = {true, false, false, false};
    const bool press[] = {true, true, true, false};
    for (int f = 0; f < 4; ++f) {
        dev.Update();
        EXPECT_EQ(dev.KeyPressed(28), push[f]) << "poll " << f;
        EXPECT_EQ(dev.KeyDown(28), press[f]) << "poll " << f;
    }
    EXPECT_FALSE(dev.KeyDown(-1));
    EXPECT_FALSE(dev.KeyPressed(256));
    EXPECT_EQ(dev.KeyStateBuffer()[28], 0);
}

TEST(CVirtualKey, PairsAreOredAcrossDevices) {
    ScriptedKeys a, b;
    CVirtualKey vk;
    vk.AddDevice(&a);
    vk.AddDevice(&b);
    EXPECT_EQ(vk.GetDevice(1), &b);
    EXPECT_EQ(vk.GetDevice(2), nullptr);
    vk.MapKey(6, 0, 28);
    vk.MapKey(6, 1, 5);
    // b holds its key from the start; a's key is pushed later while b's is still held.
    a.frames = {{}, {}, {28}, {28}};
    // Frame 2 is a push although key 5 of b has been down since frame 0: the two pairs are judged
    // separately and then ored. In frame 3 b lets go and a alone keeps the press.
    b.frames = {{5}, {5}, {5}, {}};
    const bool push[] = {true, false, true, false};
    const bool press[] = {true, true, true, true};
    for (int f = 0; f < 4; ++f) {
        vk.PollDevices();
        EXPECT_EQ(vk.IsVKeyPush(6), push[f]) << "frame " << f;
        EXPECT_EQ(vk.IsVKeyPress(6), press[f]) << "frame " << f;
    }
    EXPECT_EQ(a.updates, 4);
    EXPECT_EQ(b.updates, 4);
}

TEST(CVirtualKey, ResetKeySilencesEveryQueryUntilTheNextPoll) {
    ScriptedKeys a;
    CVirtualKey vk;
    vk.AddDevice(&a);
    vk.MapKey(0, 0, 1);
    vk.MapKey(1, 0, 57);
    a.frames = {{1, 57}, {1, 57}};
    vk.PollDevices();
    ASSERT_TRUE(vk.IsVKeyPush(0));
    vk.ResetKey();
    for (int k = 0; k < CVirtualKey::kVKeyMax; ++k) {
        EXPECT_FALSE(vk.IsVKeyPush(k));
        EXPECT_FALSE(vk.IsVKeyPress(k));
    }
    // Both keys are still down in this second poll, so press comes back, but push does not: a
    // reset does not make a held key look newly pressed.
    vk.PollDevices();
    EXPECT_TRUE(vk.IsVKeyPress(0));
    EXPECT_TRUE(vk.IsVKeyPress(1));
    EXPECT_FALSE(vk.IsVKeyPush(0));
}

TEST(CVirtualKey, BoundsAndClearing) {
    ScriptedKeys a;
    CVirtualKey vk;
    for (int i = 0; i < 20; ++i) vk.AddDevice(&a);   // only 16 are kept
    EXPECT_NE(vk.GetDevice(15), nullptr);
    EXPECT_EQ(vk.GetDevice(16), nullptr);
    vk.MapKey(CVirtualKey::kVKeyMax, 0, 1);           // ignored
    vk.MapKey(-1, 0, 1);
    vk.MapKey(3, 40, 1);                               // no such device: never down
    vk.MapKey(4, 0, 1);
    // One device fills all the slots, so a single PollDevices may use up several frames; 16 equal
    // ones keep key 1 down throughout.
    a.frames.assign(16, {1});
    vk.PollDevices();
    EXPECT_FALSE(vk.IsVKeyPress(CVirtualKey::kVKeyMax));
    EXPECT_FALSE(vk.IsVKeyPress(3));
    EXPECT_TRUE(vk.IsVKeyPress(4));
    // The device still holds key 1 here, so the false answer comes from the mapping being gone.
    vk.ClearKeys();
    EXPECT_FALSE(vk.IsVKeyPress(4));
    vk.ClearDevices();
    EXPECT_EQ(vk.GetDevice(0), nullptr);
}
