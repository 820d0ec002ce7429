/*
 * Tests CFile against a scratch startup directory, together with the archive format it reads from.
 * A read resolves a name inside that directory, takes a loose file if there is one, and otherwise
 * looks in the archive named after the file's immediate folder; the result is then unpacked and
 * unscrambled as needed. The tests check both the result code and the bytes held, including for
 * damaged archives and for names that point outside the tree. Further tests cover registered
 * memory blocks, line reading, writing and plain streams.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "frame/file.h"
#include "frame/file_pack.h"
#include "frame/lzss.h"
#include "tests/frame/startup_tree.h"

namespace fs = std::filesystem;

namespace {

// Copies the characters without a closing zero, so member sizes equal the text lengths.
std::vector<uint8_t> V(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

std::string Scrambled(const std::string& plain) {
    std::string s = plain;
    CFile::Scramble(reinterpret_cast<uint8_t*>(s.data()), s.size());
    // The four magic bytes stay plain, because Read knows a scrambled file by them.
    return "RPK1" + s;
}

// Stores the low byte first, so 0x61626364 becomes the bytes "dcba". Nothing checks the range: v
// must already hold at + 4 bytes.
void Put32(std::vector<uint8_t>& v, size_t at, uint32_t x) {
    for (int i = 0; i < 4; ++i) v[at + i] = uint8_t(x >> (8 * i));
}

// Adds archive building and raw file access to the startup tree. Paths are made as root_ + rel, so
// root_ has to end with a slash.
class FileTree : public StartupTree {
protected:
    void PutBytes(const std::string& rel, const std::vector<uint8_t>& b) {
        Put(rel, std::string(b.begin(), b.end()));
    }
    void Pack(const std::string& rel, const std::vector<SPackMember>& members, bool ex) {
        std::vector<uint8_t> bytes;
        // On failure this leaves the helper, not the test that called it, so later reads would
        // fail with "not found" codes.
        ASSERT_TRUE(BuildPackedArchive(members, ex, bytes));
        PutBytes(rel, bytes);
    }
    // Reads the disk with a plain stream, so the result does not depend on CFile.
    std::string Slurp(const std::string& rel) {
        std::ifstream in(root_ + rel, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Read's result and the usable data.
    std::pair<int, std::string> ReadAll(const std::string& name) {
        CFile f;
        const int rc = f.Read(name);
        std::string data;
        // Copied while f still holds the block, since f goes at the end of the function. After any
        // other code data stays empty, as the failing table rows expect.
        if (rc == 0) data.assign(static_cast<const char*>(f.GetMemory()), f.GetSize());
        return {rc, data};
    }
};

TEST_F(FileTree, LookupTable) {
    std::vector<uint8_t> noise(3000);
    // The fixed seed gives the same bytes on each run. Random bytes do not shrink when packed,
    // which the check on entry 7 below needs.
    std::mt19937 rng(1);
    for (auto& b : noise) b = uint8_t(rng());
    const std::string text(2000, 'q');
    Put("kelo/cfg/se.txt", "LOOSE");
    Pack("kelo/cfg.dat",
         {{"se.txt", V("PACKED")},
          {"only.txt", V("ONLY")},
          {"Dup.txt", V("FIRST")},
          {"dup.txt", V("SECOND")},
          {"\x83\x41.txt", V("WIDE")},  // a double-byte character whose trail byte is 'A'
          {"\x95\\.txt", V("HYOU")},   // a trail byte 0x5C
          {"x\x81", V("LONE LEAD")},     // a lone lead byte at the end of the name
          {"noise.bin", noise},          // not smaller when packed: stored raw
          {"text.txt", V(text)}},        // packed
         true);
    // Holds the same member name one folder too high: kelo/a/b/c.txt must come from kelo/a/b.dat
    // and answer "C".
    Pack("kelo/a.dat", {{"c.txt", V("WRONG FOLDER")}}, false);
    Pack("kelo/a/b.dat", {{"c.txt", V("C")}}, false);
    // The archive a file of the startup directory itself would have lies outside the tree.
    const std::string outside = root_.substr(0, root_.size() - 1) + ".dat";
    std::vector<uint8_t> top;
    ASSERT_TRUE(BuildPackedArchive({{"top.txt", V("OUTSIDE")}}, false, top));
    std::ofstream(outside, std::ios::binary).write(reinterpret_cast<const char*>(top.data()), std::streamsize(top.size()));

    struct C {
        const char* name;
        int rc;
        std::string data;
    } cases[] = {
        {"kelo/cfg/se.txt", 0, "LOOSE"},   // loose beats the archive
        {"kelo/cfg/ONLY.TXT", 0, "ONLY"},
        {"kelo\\cfg\\only.txt", 0, "ONLY"},
        {"KELO/CFG/only.txt", 0, "ONLY"},  // the archive itself is found without regard to case
        {"kelo/cfg/DUP.TXT", 0, "FIRST"},  // the first of two names equal without case wins
        {"kelo/cfg/\x83\x41.TXT", 0, "WIDE"},
        {"kelo/cfg/\x83\x61.txt", 1, ""},  // the trail byte is never lower-cased
        {"kelo/cfg/\x95\\.TXT", 0, "HYOU"},
        {"kelo/cfg/x\x81", 0, "LONE LEAD"},  // looked for in this folder's archive, not in kelo.dat
        {"kelo/cfg/noise.bin", 0, std::string(noise.begin(), noise.end())},
        {"kelo/cfg/text.txt", 0, text},
        {"kelo/a/b/c.txt", 0, "C"},
        {"kelo/a/b/d.txt", 1, ""},
        {"kelo/a/x/c.txt", 1, ""},         // only the immediate folder's archive is searched
        {"kelo/cfg/missing.txt", 1, ""},
        {"", -1, ""},
        {"top.txt", 1, ""},  // a file of the startup directory has no archive
    };
    for (const C& c : cases) {
        const auto [rc, data] = ReadAll(c.name);
        EXPECT_EQ(rc, c.rc) << c.name;
        EXPECT_EQ(data, c.data) << c.name;
    }
    // Lies beside root_, not under it, so it is removed by name.
    fs::remove(outside);
    // The raw member really is stored raw, the text packed.
    bool ex = false;
    std::vector<SPackEntry> entries;
    ASSERT_EQ(ReadPackedArchiveIndex(root_ + "kelo/cfg.dat", ex, entries), 0);
    EXPECT_TRUE(ex);
    // Entries keep the order in which the members were given: 7 is noise.bin and 8 is text.txt,
    // counted from 0. A member added before them shifts both numbers.
    EXPECT_EQ(entries[7].stored, entries[7].size);
    EXPECT_LT(entries[8].stored, entries[8].size);
}

TEST_F(FileTree, NamesNeverLeaveTheTree) {
    // The startup directory is a sub-folder 'a/b/' of the scratch tree; all else lies outside.
    Put("secret.txt", "OUTSIDE");
    Put("a/secret.txt", "OUTSIDE");
    Put("a/b/kelo/x.txt", "x");
    Put("a/b/secret.txt", "INSIDE");
    // An archive beside the startup directory, with a member named after it ("b/").
    std::vector<uint8_t> beside;
    ASSERT_TRUE(BuildPackedArchive({{"bb", V("OUTSIDE")}}, false, beside));
    // The first name begins right after the 12-byte header, so byte 13 turns "bb" into "b/".
    beside[12 + 1] = '/';
    PutBytes("a.dat", beside);
    // From here names are resolved in a/b/. The three secret.txt files differ in content, so the
    // data shows which one was opened.
    CFile::SetStartupDirectory(root_ + "a/b/");
    const std::string unc = "\\\\" + root_.substr(1) + "secret.txt";  // a UNC form of the outside file
    // Climbing stops at the startup directory: "kelo/../../secret.txt" has one ".." too many and
    // still ends at the inner secret.txt. An absolute path is accepted when it points into that
    // directory and answers 1 when it does not.
    struct C {
        std::string name;
        int rc;
        std::string data;
    } cases[] = {
        {"/", 1, ""},
        {"\\", 1, ""},
        {"./", 1, ""},
        {"//", 1, ""},
        {"kelo/../../secret.txt", 0, "INSIDE"},
        {"kelo/../../../secret.txt", 0, "INSIDE"},
        {unc, 1, ""},
        {root_ + "secret.txt", 1, ""},
        {root_ + "a/b/secret.txt", 0, "INSIDE"},
        {"kelo/", 1, ""},  // a folder is no member of kelo.dat's parent
    };
    for (const C& c : cases) {
        const auto [rc, data] = ReadAll(c.name);
        EXPECT_EQ(rc, c.rc) << c.name;
        EXPECT_EQ(data, c.data) << c.name;
    }
}

TEST_F(FileTree, OwnedBlockEndsWithZeroAndReadClosesFirst) {
    Put("a.txt", "abc");
    CFile f;
    ASSERT_EQ(f.Read("a.txt"), 0);
    EXPECT_EQ(f.GetSize(), 3u);
    // The zero sits one past the reported size, at index 3 for "abc", so held text can be used as
    // a C string.
    EXPECT_EQ(static_cast<const char*>(f.GetMemory())[3], '\0');
    EXPECT_EQ(f.Read("none.txt"), 1);  // a failed read holds nothing
    EXPECT_EQ(f.GetMemory(), nullptr);
    EXPECT_EQ(f.GetSize(), 0u);
    char buf[8];
    EXPECT_EQ(f.ReadLine(buf, sizeof buf), CFile::kLineNothingHeld);
    ASSERT_EQ(f.Read("a.txt"), 0);
    EXPECT_EQ(f.Read(""), -1);  // an empty name changes nothing
    EXPECT_EQ(f.GetSize(), 3u);
}

TEST_F(FileTree, ScrambledFiles) {
    Put("s.txt", Scrambled("line1\r\nline2\r\n"));
    // The magic alone is a valid scrambled file with nothing in it: the read succeeds and the size
    // is 0.
    Put("empty.txt", "RPK1");
    Put("short.txt", "RPK");
    // The scrambling sits inside the packed member, so Read must unpack first and unscramble
    // afterwards.
    Pack("p.dat", {{"m.txt", V(Scrambled(std::string(300, 'm') + "\r\n"))}}, true);
    CFile f;
    ASSERT_EQ(f.Read("s.txt"), 0);
    EXPECT_EQ(std::string(static_cast<const char*>(f.GetMemory()), f.GetSize()), "line1\r\nline2\r\n");
    char buf[64];
    ASSERT_EQ(f.ReadLine(buf, sizeof buf), 0);
    EXPECT_STREQ(buf, "line1");
    // ReadLine has moved past "line1" by now; the reset goes back to the start of the held data.
    EXPECT_EQ(f.ResetReadLine(), f.GetMemory());
    ASSERT_EQ(f.Save("saved.txt"), 0);
    EXPECT_EQ(Slurp("saved.txt"), "line1\r\nline2\r\n");  // unscrambled, without the magic
    ASSERT_EQ(f.Read("empty.txt"), 0);
    EXPECT_EQ(f.GetSize(), 0u);
    ASSERT_EQ(f.Read("short.txt"), 0);
    EXPECT_EQ(f.GetSize(), 3u);  // fewer than four bytes are never scrambled
    ASSERT_EQ(f.Read("p/m.txt"), 0);
    EXPECT_EQ(std::string(static_cast<const char*>(f.GetMemory()), f.GetSize()), std::string(300, 'm') + "\r\n");
}

TEST_F(FileTree, CorruptArchivesAnswerAnErrorCode) {
    std::vector<uint8_t> good;
    ASSERT_TRUE(BuildPackedArchive({{"a.txt", V("hello")}}, false, good));
    std::vector<uint8_t> packed;
    ASSERT_TRUE(BuildPackedArchive({{"t.txt", V(std::string(500, 't'))}}, true, packed));

    struct C {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* member;
        int rc;
    };
    std::vector<C> cases;
    // Takes the archive by value, so good and packed stay intact and each case carries a single
    // fault.
    auto with = [](std::vector<uint8_t> v, size_t at, uint32_t x) {
        Put32(v, at, x);
        return v;
    };
    // An entry holds its name in 32 bytes, then the offset at 32 and the size at 36. A size that
    // the file cannot supply answers 4.
    cases.push_back({"size 0xFFFFFFFF", with(good, 12 + 36, 0xFFFFFFFFu), "a.txt", 4});
    // An offset beyond the file answers 1, as if the member were not there.
    cases.push_back({"offset past the end", with(good, 12 + 32, 0x7FFFFFF0u), "a.txt", 1});
    cases.push_back({"data cut short", std::vector<uint8_t>(good.begin(), good.end() - 2), "a.txt", 4});
    // The count is at byte 8 of the header. When it is far too large the search must stop at the
    // end of the file, yet the real first entry is still found, as the next case shows.
    cases.push_back({"count past the table", with(good, 8, 0xFFFFFFFFu), "zzz.txt", 1});
    cases.push_back({"count past the table, entry found", with(good, 8, 0xFFFFFFFFu), "a.txt", 0});
    cases.push_back({"count 0", with(good, 8, 0), "a.txt", 1});
    // Ten bytes are less than the 12-byte header.
    cases.push_back({"header only", std::vector<uint8_t>(good.begin(), good.begin() + 10), "a.txt", 1});
    cases.push_back({"other magic", with(good, 0, 0x61626364), "a.txt", 1});
    // A packed archive has one more field, at 40 in the entry. Setting it to 4 leaves too little
    // data to unpack 500 letters.
    cases.push_back({"truncated packed data", with(packed, 12 + 40, 4), "t.txt", 4});
    cases.push_back({"unpacked size no stream can make", with(packed, 12 + 36, 0xFFFFFFF0u), "t.txt", 4});
    {
        // A 32-byte name without its zero: compared within its 32 bytes only.
        std::vector<uint8_t> v = good;
        // Fills the whole name field, so the next byte already belongs to the offset. A comparison
        // that ran on to a zero would read past the name.
        std::memset(v.data() + 12, 'n', 32);
        cases.push_back({"name of 32 bytes", v, "nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn", 0});
    }
    int i = 0;
    for (const C& c : cases) {
        // Each case gets its own folder name: c0.dat answers for "c0/", c1.dat for "c1/" and so
        // on.
        const std::string dir = "c" + std::to_string(i++);
        PutBytes(dir + ".dat", c.bytes);
        EXPECT_EQ(ReadAll(dir + "/" + c.member).first, c.rc) << c.what;
    }
}

TEST_F(FileTree, MangledArchivesNeverCrash) {
    std::vector<SPackMember> members;
    for (int i = 0; i < 4; ++i) members.push_back({"m" + std::to_string(i) + ".txt", V(std::string(200 + i * 50, char('a' + i)) + "xyz")});
    std::vector<uint8_t> good;
    ASSERT_TRUE(BuildPackedArchive(members, true, good));
    // The fixed seed makes a failing round come back on the next run.
    std::mt19937 rng(11);
    for (int round = 0; round < 300; ++round) {
        std::vector<uint8_t> v = good;
        const int edits = 1 + int(rng() % 4);
        for (int e = 0; e < edits; ++e) v[rng() % v.size()] = uint8_t(rng());
        // About one round in four is also cut short, possibly down to an empty file.
        if (rng() % 4 == 0) v.resize(rng() % v.size());
        PutBytes("m.dat", v);
        for (int i = 0; i < 4; ++i) {
            CFile f;
            const int rc = f.Read("m/m" + std::to_string(i) + ".txt");
            // Damage may hit any part of the archive, so the exact code is open, but it has to be
            // one of these four.
            EXPECT_TRUE(rc == 0 || rc == 1 || rc == 3 || rc == 4) << rc;
            if (rc == 0) {
                // A spoiled size field must not make Read claim more than a packed stream as long
                // as the whole file could produce.
                EXPECT_LE(f.GetSize(), CLzss::MaxUnpackedSize(v.size()));
            }
        }
    }
}

TEST_F(FileTree, MemoryBlocksOnlyByRegisteredId) {
    static const char block[] = "RPK1 raw\r\n";
    // The length 10 leaves out the closing zero. The block is used in place, so it has to outlive
    // both its registration and any CFile that holds it.
    const int id = CFile::RegisterMemoryBlock(block, 10);
    ASSERT_GT(id, 0);
    CFile f;
    ASSERT_EQ(f.Read(CFile::MemoryBlockName(id)), 0);
    EXPECT_EQ(f.GetMemory(), static_cast<const void*>(block));  // used as it is, not unscrambled
    EXPECT_EQ(f.GetSize(), 10u);
    f.Close();
    char addr[64];
    // Builds a name from the block's real address and a length. It must be refused like the
    // malformed ids, because a block is reached by a number that RegisterMemoryBlock gave out.
    std::snprintf(addr, sizeof addr, "!%llx,%x", static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(block)), 4u);
    for (const std::string& bad : {std::string(addr), std::string("!"), std::string("!0"), std::string("!-1"),
                                  std::string("!99999999"), std::string("!12ab,10"), std::string("!99999999999")}) {
        EXPECT_EQ(f.Read(bad), 6) << bad;
    }
    CFile::UnregisterMemoryBlock(id);
    // The same name worked above, so the 6 comes from the id having been withdrawn.
    EXPECT_EQ(f.Read(CFile::MemoryBlockName(id)), 6);
}

TEST_F(FileTree, ReadLineTable) {
    struct C {
        std::string data;
        // One place in the buffer goes to the closing zero, so size 4 gives at most three
        // characters a call. "abcdefg" comes as "abc" and "def" with code 2, then "g" with 0. A
        // line that exactly fills the buffer also answers 2, and its CR LF then reads as an empty
        // line: with 256 bytes, 254 letters fit in one call but 255 do not.
        size_t buf;
        std::vector<std::pair<int, std::string>> want;
    } cases[] = {
        {"a\r\nb\r\n", 256, {{0, "a"}, {0, "b"}, {1, ""}}},
        {"a\nb\r\n", 256, {{0, "a\nb"}, {1, ""}}},  // a lone LF is part of the line
        {"a\rb\r\n", 256, {{0, "a\rb"}, {1, ""}}},
        {"x\r\ny", 256, {{0, "x"}, {1, ""}}},      // a single-byte last line is not returned
        {"x\r\nyz", 256, {{0, "x"}, {0, "yz"}, {1, ""}}},
        {"\r\n\r\n", 256, {{0, ""}, {0, ""}, {1, ""}}},
        {"abcdefg\r\n", 4, {{2, "abc"}, {2, "def"}, {0, "g"}, {1, ""}}},
        {"abc\r\n", 4, {{2, "abc"}, {0, ""}, {1, ""}}},  // buffer full before the CR LF test
        {std::string(254, 'L') + "\r\n", 256, {{0, std::string(254, 'L')}, {1, ""}}},
        {std::string(255, 'L') + "\r\n", 256, {{2, std::string(255, 'L')}, {0, ""}, {1, ""}}},
    };
    for (const C& c : cases) {
        // Registers the row's own string without its closing zero. The string lives in cases until
        // the test ends, so the pointer stays good.
        const int id = CFile::RegisterMemoryBlock(c.data.data(), uint32_t(c.data.size()));
        CFile f;
        ASSERT_EQ(f.Read(CFile::MemoryBlockName(id)), 0);
        std::vector<char> buf(c.buf);
        for (const auto& [rc, line] : c.want) {
            ASSERT_EQ(f.ReadLine(buf.data(), buf.size()), rc) << c.data;
            // On code 1 there is no line, so the buffer's content is left unchecked.
            if (rc != 1) {
                EXPECT_EQ(std::string(buf.data()), line) << c.data;
            }
        }
        CFile::UnregisterMemoryBlock(id);
    }
    // Into a text object: lines of any length, never code 2.
    Put("long.txt", std::string(1000, 'z') + "\r\nend\r\n");
    CFile f;
    std::string line;
    EXPECT_EQ(f.ReadLine(line), CFile::kLineNothingHeld);
    ASSERT_EQ(f.Read("long.txt"), 0);
    ASSERT_EQ(f.ReadLine(line), 0);
    EXPECT_EQ(line, std::string(1000, 'z'));
    ASSERT_EQ(f.ReadLine(line), 0);
    EXPECT_EQ(line, "end");
    EXPECT_EQ(f.ReadLine(line), 1);
}

TEST_F(FileTree, WriteReplacesWholeFileAndReportsFailures) {
    fs::create_directories(root_ + "data");
    Put("data/sys.dat", "old old old");
    CFile f;
    // Three bytes over eleven: if the old file were not cut, the result would read "new old old".
    EXPECT_EQ(f.Write("data/sys.dat", "new", 3), 0);
    EXPECT_EQ(Slurp("data/sys.dat"), "new");
    EXPECT_EQ(f.Write("DATA/SYS.DAT", "newer", 5), 0);  // the existing file, whatever the case
    EXPECT_EQ(Slurp("data/sys.dat"), "newer");
    // Missing folders are not created, so this fails on opening.
    EXPECT_EQ(f.Write("nofolder/x.dat", "x", 1), CFile::kWriteCannotOpen);
    // A null pointer is accepted with length 0 and makes an empty file.
    EXPECT_EQ(f.Write("data/empty.dat", nullptr, 0), 0);
    EXPECT_EQ(Slurp("data/empty.dat"), "");
}

TEST_F(FileTree, OpenGivesAStreamAndCloseReturnsItsResult) {
    CFile f;
    EXPECT_EQ(f.Open("none/x.txt", "rb"), 1);
    ASSERT_EQ(f.Open("log.txt", "wb"), 0);
    ASSERT_NE(f.GetStream(), nullptr);
    std::fputs("logged", f.GetStream());
    // The text may still be in the stream's buffer until here, so the file is read back after
    // Close and not before.
    EXPECT_EQ(f.Close(), 0);
    EXPECT_EQ(f.GetStream(), nullptr);
    EXPECT_EQ(Slurp("log.txt"), "logged");
}

}  // namespace
