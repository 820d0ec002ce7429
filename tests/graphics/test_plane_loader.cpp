// Picture sets from list files: load on first use, the set's key, missing files, listeners.
#include <gtest/gtest.h>

#include "frame/file.h"
#include "graphics/plane_loader.h"
#include "graphics/zpx.h"
#include "test_load_fixtures.h"

namespace {

class Remap : public CLoadCacheListener {
public:
    void TranslateIndex(int* index) override {
        // Only 5 is rewritten, so the other numbers reach the set unchanged.
        if (*index == 5) *index = 2;
    }
};

class PlaneLoader : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fixture::Scratch("plane_loader");
        CFile::SetStartupDirectory(dir_.string() + "/");
        fixture::WriteFile(dir_ / "pic/a.bmp", fixture::Bmp(3, 2, 24));
        const uint32_t px[2] = {0x80102030, 0xFF405060};
        fixture::WriteFile(dir_ / "pic/b.zpx", EncodeZpx(px, 2, 1, false));
        // The comment line takes no number, so the pictures are 0 to 2. The 3 after the first name
        // is its priority, and the missing file is never written.
        fixture::WriteText(dir_ / "list.txt", "// pictures\r\npic/a.bmp 3\r\npic/missing.bmp\r\npic/b.zpx\r\n");
    }
    std::filesystem::path dir_;
};

TEST_F(PlaneLoader, LoadsOnFirstUseAndKeepsThePicture) {
    CPlaneLoader set;
    ASSERT_EQ(set.Set("list.txt"), 0);
    ASSERT_EQ(set.GetCount(), 3);
    // Set only reads the list; the picture is loaded by the first GetPlane.
    EXPECT_FALSE(set.IsLoaded(0));
    CDIB32* a = set.GetPlane(0);
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->IsLoaded());
    EXPECT_EQ(a->GetSurface()->GetColorKey(), fixture::DirectColour(0, 0));
    a->GetSurface()->Row(0)[0] = 0x00ABCDEF;  // marks this very picture

    set.AgeAll();
    set.AgeAll();
    // Reading the age does not count as an access, only GetPlane does.
    EXPECT_EQ(set.GetAge(0), 2);
    CDIB32* again = set.GetPlane(0);
    EXPECT_EQ(again->GetSurface()->Row(0)[0], 0x00ABCDEFu) << "loaded once";
    EXPECT_EQ(set.GetAge(0), 0) << "every access resets the age";
    EXPECT_EQ(set.GetPriority(0), 3);

    set.Release(0);
    // Release drops the marked picture, so this access reads the file again and the original pixel
    // is back.
    CDIB32* reloaded = set.GetPlane(0);
    EXPECT_EQ(reloaded->GetSurface()->Row(0)[0], fixture::DirectColour(0, 0));

    CDIB32* b = set.GetPlane(2);
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->HasAlpha());
    // The key comes from the top left pixel 0x80102030 without its alpha byte.
    EXPECT_EQ(b->GetSurface()->GetColorKey(), 0x102030u);
}

TEST_F(PlaneLoader, MissingFileGivesAnEmptyPlane) {
    CPlaneLoader set;
    ASSERT_EQ(set.Set("list.txt"), 0);
    CDIB32* m = set.GetPlane(1);
    ASSERT_NE(m, nullptr);
    EXPECT_FALSE(m->IsLoaded());
    int w = -1, h = -1;
    m->GetSize(&w, &h);
    EXPECT_EQ(w, 0);
    EXPECT_EQ(h, 0);
    // A number outside 0 to 2 gives null, unlike a missing file, whose plane exists but is empty.
    for (int bad : {-1, 3, 1000, -100000}) EXPECT_EQ(set.GetPlane(bad), nullptr) << bad;
}

TEST_F(PlaneLoader, TheSetsKeyOverridesTheTopLeftPixel) {
    CPlaneLoader set;
    ASSERT_EQ(set.Set("list.txt"), 0);
    // The key is applied when a picture is loaded, so it has to be set before the first GetPlane
    // to reach all three.
    set.SetColorKey(0, 255, 0);
    EXPECT_EQ(set.GetPlane(0)->GetSurface()->GetColorKey(), 0x00FF00u);
    EXPECT_EQ(set.GetPlane(2)->GetSurface()->GetColorKey(), 0x00FF00u);
    EXPECT_EQ(set.GetPlane(1)->GetSurface()->GetColorKey(), 0x00FF00u) << "also after a failed load";

    // Pictures already loaded keep their own key.
    CPlaneLoader early;
    ASSERT_EQ(early.Set("list.txt"), 0);
    CDIB32* a = early.GetPlane(0);
    early.SetColorKey(0, 255, 0);
    EXPECT_EQ(a->GetSurface()->GetColorKey(), fixture::DirectColour(0, 0));
}

TEST_F(PlaneLoader, ListenerRewritesTheNumber) {
    CPlaneLoader set;
    ASSERT_EQ(set.Set("list.txt"), 0);
    set.SetListener(smart_ptr<CLoadCacheListener>(new Remap));
    // The set has three entries, so 5 would give null by itself. The listener must turn it into 2
    // before the range is checked, and the direct access below must return the same plane.
    CDIB32* p = set.GetPlane(5);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p, set.GetPlane(2));
    EXPECT_TRUE(p->HasAlpha());
}

}  // namespace
