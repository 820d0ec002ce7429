/*
 * Drives CLoadCache through a derived class that logs the hooks the base class calls, so a test
 * can check which loads and releases happened and in what order. Set fills the entries from a
 * table in memory or from a list file, and the load, age and release calls then change the loaded
 * state, age and priority kept per entry. The log grows from the first Set on, so tests clear it
 * just before the step they check.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/file.h"
#include "frame/load_cache.h"
#include "tests/frame/startup_tree.h"

namespace {

// Records every call of the four derived operations.
class RecordingCache : public CLoadCache {
public:
    std::vector<std::string> log;
    // No entry has index -2, so loads succeed until a test picks one to fail. Load then hands the
    // 7 from InnerLoad back to its caller.
    int fail_load = -2;  // entry whose load fails

protected:
    void InnerRelease(int i) override { log.push_back("release " + std::to_string(i)); }
    int InnerLoad(int i) override {
        log.push_back("load " + std::to_string(i) + " " + GetName(i));
        return i == fail_load ? 7 : 0;
    }
    // The count logged here is already the new one: after a one-line list replaces two entries it
    // reads "resize 1".
    void OnResize() override { log.push_back("resize " + std::to_string(GetCount())); }
    void InnerReleaseAll() override {
        // Looks at the names of the entries still held: they must be alive here.
        std::string s = "release all";
        for (int i = 0; i < GetCount(); ++i) s += std::string(" ") + GetName(i);
        log.push_back(s);
    }
};

class ListFiles : public StartupTree {};

// Copies names and priorities in index order, so one comparison covers the count, the order and
// both values.
std::vector<std::pair<std::string, int>> Entries(const CLoadCache& c) {
    std::vector<std::pair<std::string, int>> out;
    for (int i = 0; i < c.GetCount(); ++i) out.emplace_back(c.GetName(i), c.GetPriority(i));
    return out;
}

TEST_F(ListFiles, ParsingTable) {
    using E = std::vector<std::pair<std::string, int>>;
    // A blank line or one starting with "//" is skipped, but a line starting with a space or tab
    // ends the table: after "b.bmp 2" the line " c.bmp" stops parsing, so d.bmp is not read
    // either. Repeated names stay separate entries, and a number that can't be read counts as 0. A
    // line of 254 bytes fits; one of 255 fails the whole list, including the "ok" before it.
    struct C {
        const char* what;
        std::string text;
        int rc;
        E entries;
    } cases[] = {
        {"example", "// pictures\r\nbg.bmp 10\r\nface.bmp\r\n", 0, {{"bg.bmp", 10}, {"face.bmp", 0}}},
        {"third kept line begins with a space", "a.bmp\r\n\r\nb.bmp 2\r\n c.bmp\r\nd.bmp\r\n", 0,
         {{"a.bmp", 0}, {"b.bmp", 2}}},
        {"comments", "//x\r\n/x\r\n //x\r\ny\r\n", 0, {{"/x", 0}}},
        {"tab ends the table too", "a\r\n\tb\r\n", 0, {{"a", 0}}},
        {"numbers", "name -5\r\nname x5\r\nname\r\na,b 3\r\nn\t4 rest\r\n", 0,
         {{"name", -5}, {"name", 0}, {"name", 0}, {"a,b", 3}, {"n", 4}}},
        {"CR of a lone last line", "a\r\nlast", 0, {{"a", 0}, {"last", 0}}},
        {"254 bytes", std::string(254, 'L') + "\r\n", 0, {{std::string(254, 'L'), 0}}},
        {"255 bytes", "ok\r\n" + std::string(255, 'L') + "\r\n", 1, {}},
        {"empty file", "", 0, {}},
    };
    for (const C& c : cases) {
        Put("list.txt", c.text);
        // A new cache for each row keeps a failed Set from showing the entries of the row before.
        RecordingCache cache;
        EXPECT_EQ(cache.Set("list.txt"), c.rc) << c.what;
        EXPECT_EQ(Entries(cache), c.entries) << c.what;
    }
    RecordingCache cache;
    EXPECT_EQ(cache.Set("missing.txt"), 1);
}

TEST_F(ListFiles, FailedSetKeepsTheOldTableAndNewSetReleasesTheOld) {
    Put("a.txt", "one\r\ntwo\r\n");
    Put("long.txt", std::string(300, 'x') + "\r\n");
    Put("b.txt", "three\r\n");
    RecordingCache cache;
    ASSERT_EQ(cache.Set("a.txt"), 0);
    // The 300-byte line is over the limit, and the failure must come before the old table is given
    // up.
    EXPECT_EQ(cache.Set("long.txt"), 1);
    EXPECT_EQ(Entries(cache), (std::vector<std::pair<std::string, int>>{{"one", 0}, {"two", 0}}));
    ASSERT_EQ(cache.Load(1, -1), 0);
    cache.log.clear();
    ASSERT_EQ(cache.Set("b.txt"), 0);
    // The old names are still readable while the old entries are let go.
    ASSERT_EQ(cache.log.size(), 3u);
    // The first call still sees both old names; by the second the count is 0, so no name follows.
    // OnResize comes last, when the new table is in place.
    EXPECT_EQ(cache.log[0], "release all one two");
    EXPECT_EQ(cache.log[1], "release all");
    EXPECT_EQ(cache.log[2], "resize 1");
    EXPECT_STREQ(cache.GetName(0), "three");
    EXPECT_FALSE(cache.IsLoaded(0));
}

TEST(LoadCache, PriorityAndAgeSemantics) {
    static const SLOAD_CACHE table[] = {{"a", 3}, {"b", 7}, {"c", 0}, {nullptr, 0}};
    RecordingCache cache;
    ASSERT_EQ(cache.Set(table), 0);
    EXPECT_EQ(cache.GetCount(), 3);
    EXPECT_EQ(cache.GetPriority(0), 3);
    EXPECT_EQ(cache.GetPriority(1), 7);

    ASSERT_EQ(cache.Load(0, -1), 0);
    ASSERT_EQ(cache.Load(1, -1), 0);
    cache.log.clear();
    // The limit is compared with the priority: 3 is let go and 7 stays. Entry 2 has priority 0 but
    // was not loaded, so it gets no release call.
    cache.ReleaseAll(5);
    EXPECT_EQ(cache.log, (std::vector<std::string>{"release 0"}));
    EXPECT_TRUE(cache.IsLoaded(1));

    cache.AgeAll();
    cache.AgeAll();
    EXPECT_EQ(cache.GetAge(1), 2);
    EXPECT_EQ(cache.GetAge(2), 2);  // entries age loaded or not
    cache.log.clear();
    EXPECT_EQ(cache.Load(1, -1), 0);  // loaded already: nothing changes
    EXPECT_EQ(cache.GetAge(1), 2);
    EXPECT_EQ(cache.GetPriority(1), 7);
    EXPECT_EQ(cache.Load(1, 2), 0);  // a priority resets the age even when loaded
    EXPECT_EQ(cache.GetAge(1), 0);
    EXPECT_EQ(cache.GetPriority(1), 2);
    EXPECT_TRUE(cache.log.empty());

    cache.AgeAll();
    ASSERT_EQ(cache.Load(2, -1), 0);
    // Loading entry 2 with -1 did not restart its age, otherwise this limit would spare it. Entry
    // 1 had its age reset by the priority 2 and has aged only once since.
    cache.ReleaseAged(2);  // ages 1 and 2
    EXPECT_TRUE(cache.IsLoaded(1));
    EXPECT_FALSE(cache.IsLoaded(2));
    ASSERT_EQ(cache.Load(0, -1), 0);
    cache.log.clear();
    cache.ReleaseAged(0);  // every loaded entry
    // Releases run in index order, and entry 2 is absent because the call before already let it
    // go.
    EXPECT_EQ(cache.log, (std::vector<std::string>{"release 0", "release 1"}));
    cache.log.clear();
    cache.Release(2);  // not loaded: nothing is called
    EXPECT_TRUE(cache.log.empty());
}

TEST(LoadCache, FailuresAndBadNumbers) {
    static const SLOAD_CACHE table[] = {{"a", 0}, {"b", 0}, {"", 0}, {"never", 0}};
    RecordingCache cache;
    ASSERT_EQ(cache.Set(table), 0);
    EXPECT_EQ(cache.GetCount(), 2);  // an empty name ends the table
    cache.fail_load = 1;
    EXPECT_EQ(cache.Load(1, -1), 7);
    EXPECT_FALSE(cache.IsLoaded(1));  // a failed load never passes for loaded
    EXPECT_EQ(cache.Load(1, -1), 7);  // and is tried again
    cache.log.clear();
    // With two entries, 2 is the first index past the end. The refusal has its own code, and
    // InnerLoad is not reached, as the empty log shows below.
    for (int bad : {-1, 2, 1000, INT32_MIN}) EXPECT_EQ(cache.Load(bad, 5), CLoadCache::kBadIndex) << bad;
    cache.Release(-1);
    cache.Release(2);
    // The range runs past both ends and the limit is the largest int, yet nothing may be logged:
    // entry 0 was not loaded and the load of entry 1 failed.
    cache.ReleaseRange(-5, 100, 0x7FFFFFFF);
    cache.ReleaseAgedRange(-5, 100, 0);
    EXPECT_TRUE(cache.log.empty());
    EXPECT_EQ(cache.GetName(2), nullptr);
    EXPECT_EQ(cache.GetEntry(-1), nullptr);
}

TEST(LoadCache, ResetRefusedKeepsEntriesAndListenerIsShared) {
    static const SLOAD_CACHE one[] = {{"a", 1}, {nullptr, 0}};
    static const SLOAD_CACHE two[] = {{"x", 0}, {"y", 0}, {nullptr, 0}};
    RecordingCache cache;
    cache.EnableReset(false);
    ASSERT_EQ(cache.Set(one), 0);  // an empty cache may always be set
    // A refused Set also returns 0, so only the count and the names tell a caller that the old
    // entries were kept.
    EXPECT_EQ(cache.Set(two), 0);
    EXPECT_EQ(cache.GetCount(), 1);
    EXPECT_STREQ(cache.GetName(0), "a");
    // This test writes no such file. A missing list gives 1 elsewhere, so the 0 shows that the
    // refusal comes before the file is looked for.
    EXPECT_EQ(cache.Set("any.txt"), 0);
    EXPECT_EQ(cache.GetCount(), 1);
    cache.EnableReset(true);
    ASSERT_EQ(cache.Set(two), 0);
    EXPECT_EQ(cache.GetCount(), 2);

    struct Offset : CLoadCacheListener {
        void TranslateIndex(int* i) override { *i += 1; }
    };
    // A cache has a listener from the start, and it leaves an index alone: 4 stays 4 here and
    // becomes 5 only through Offset.
    smart_ptr<CLoadCacheListener> def = cache.GetListener();
    ASSERT_TRUE(def);
    int i = 4;
    def->TranslateIndex(&i);
    EXPECT_EQ(i, 4);
    cache.SetListener(smart_ptr<CLoadCacheListener>(new Offset));
    cache.GetListener()->TranslateIndex(&i);
    EXPECT_EQ(i, 5);
}

}  // namespace
