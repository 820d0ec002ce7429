// The plug-in bridge: pictures of a made-up format through our own test plug-in "spi/ifqqz.spi".
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "frame/file.h"
#include "graphics/dib32.h"
#include "graphics/graphic_loader.h"
#include "platform/plugin.h"
#include "test_load_fixtures.h"

namespace {

namespace fs = std::filesystem;

// A qqz file: "QQZ1", width, height, B G R pixels top-down, zero padding up to `size` bytes.
std::vector<uint8_t> Qqz(uint32_t w, uint32_t h, size_t size = 2048) {
    // The header is 12 bytes: the four magic bytes, then width and height, which the plug-in reads
    // back from offsets 4 and 8, low byte first.
    std::vector<uint8_t> v = {'Q', 'Q', 'Z', '1'};
    fixture::Put32(v, w);
    fixture::Put32(v, h);
    for (uint32_t y = 0; y < h; ++y) {
        for (uint32_t x = 0; x < w; ++x) {
            const uint32_t c = fixture::DirectColour(int(x), int(y));
            v.push_back(uint8_t(c));
            v.push_back(uint8_t(c >> 8));
            v.push_back(uint8_t(c >> 16));
        }
    }
    // Padding only lengthens the file and never cuts pixels off. A 5 x 3 picture takes 12 + 45 =
    // 57 bytes, so the default size adds 1,991 zeros.
    if (v.size() < size) v.resize(size, 0);
    return v;
}

class Plugin : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fixture::Scratch("plugin");
        CFile::SetStartupDirectory(dir_.string() + "/");
        fs::create_directories(dir_ / "spi");
        fs::copy_file(NUPIRA_TEST_PLUGIN, dir_ / "spi" / "ifqqz.spi", fs::copy_options::overwrite_existing);
        log_ = (dir_ / "calls.log").string();
        // The plug-in appends one byte to this file on each IsSupported call, so the file's length
        // is the number of probes.
        setenv("NUPIRA_QQZ_LOG", log_.c_str(), 1);
    }
    void TearDown() override { unsetenv("NUPIRA_QQZ_LOG"); }
    int LoadBytes(const std::string& name, const std::vector<uint8_t>& bytes, CDIB32& plane) {
        fixture::WriteFile(dir_ / name, bytes);
        return plane.Load(name.c_str(), false);
    }
    // The log does not exist until the first probe, so a failed size query counts as zero calls.
    size_t Calls() const {
        std::error_code ec;
        const auto n = fs::file_size(log_, ec);
        return ec ? 0 : size_t(n);
    }
    fs::path dir_;
    std::string log_;
};

TEST_F(Plugin, LoadsAPictureThroughThePlugin) {
    for (const char* name : {"a.qqz", "B.QQZ"}) {
        for (bool dib : {false, true}) {
            CDIB32 p;
            p.GetSurface()->UseDIBSection(dib);
            ASSERT_EQ(LoadBytes(name, Qqz(5, 3), p), 0) << name << dib;
            int w = 0, h = 0;
            p.GetSize(&w, &h);
            EXPECT_EQ(w, 5);
            EXPECT_EQ(h, 3);
            EXPECT_TRUE(p.IsLoaded());
            for (int y = 0; y < 3; ++y)
                for (int x = 0; x < 5; ++x)
                    ASSERT_EQ(p.GetSurface()->GetPixel(x, y), fixture::DirectColour(x, y)) << x << "," << y;
        }
    }
    // Two names times two surface kinds make four loads, with one probe each.
    EXPECT_EQ(Calls(), 4u);
}

TEST_F(Plugin, ShortFileIsRefusedBeforeTheProbe) {
    CDIB32 p;
    // One byte under 2,048 is enough for the refusal. The empty log shows that the plug-in was not
    // even asked.
    EXPECT_EQ(LoadBytes("s.qqz", Qqz(5, 3, 2047), p), 1);
    EXPECT_EQ(Calls(), 0u);
}

TEST_F(Plugin, FailedPictureInfoSizesNothing) {
    // The probe accepts the magic, but the header is unusable: GetPictureInfo fails.
    std::vector<uint8_t> bad = Qqz(5, 3);
    // Bytes 4 to 7 hold the width. With a width of 0 the plug-in's header check fails although the
    // magic still passes its probe.
    for (int i = 4; i < 8; ++i) bad[i] = 0;
    CDIB32 memory;
    EXPECT_EQ(LoadBytes("bad.qqz", bad, memory), 1);
    CDIB32 dib;
    dib.GetSurface()->UseDIBSection(true);
    // This loads the file that LoadBytes wrote for the first plane, so that call has to come
    // first.
    EXPECT_EQ(dib.Load("bad.qqz", false), 2);
    // Starting from -1 proves that GetSize itself writes the zeros.
    int w = -1, h = -1;
    dib.GetSize(&w, &h);
    EXPECT_EQ(w, 0);
    EXPECT_EQ(h, 0);
}

TEST_F(Plugin, OnlyPlainExtensionsNameAPlugin) {
    struct Case {
        const char* name;
        const char* plugin;
    };
    // Eight characters is the longest extension accepted here, nine give an empty name, and the
    // letter case is kept, as in "Jp2".
    const Case cases[] = {
        {"a.qqz", "spi/ifqqz.spi"},
        {"d/e.Jp2", "spi/ifJp2.spi"},
        {"x.12345678", "spi/if12345678.spi"},
        {"x.123456789", ""},
        {"x.", ""},
        {"x", ""},
        {"x.q-z", ""},
        {"x.q z", ""},
        {"x./../../y", ""},
        {"x.a/../../../tmp/evil", ""},
        {"x.\x82\xa0", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(CGraphicLoader::PluginNameFor(c.name), c.plugin) << c.name;

    // A plug-in lying outside spi/ is never reached, whatever the name says.
    fs::copy_file(NUPIRA_TEST_PLUGIN, dir_ / "ifqqz.spi", fs::copy_options::overwrite_existing);
    // With the copy in spi/ gone, the only plug-in left under the test directory is the one beside
    // it.
    fs::remove(dir_ / "spi" / "ifqqz.spi");
    CDIB32 p;
    EXPECT_EQ(LoadBytes("h.qqz", Qqz(2, 2), p), 1);
    EXPECT_EQ(Calls(), 0u);
}

}  // namespace
