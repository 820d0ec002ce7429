/*
 * Checks the byte layout, round trips and error handling of the archive stream. The same Serialize
 * calls write or read depending on the storing flag, so a test stores, switches the flag, moves
 * the position to 0 and calls them again. Errors stick to the stream until Reset, and loads after
 * one give zero.
 */
#include "frame/archive.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// A new stream is in storing mode, so the flag is switched before the bytes can be read from the
// start.
CArchiveStream Loading(const Bytes& bytes) {
    CArchiveStream s;
    s.GetData() = bytes;
    s.SetStoring(false);
    s.SetPosition(0);
    return s;
}

TEST(ArchiveStream, ExactBytes) {
    {
        CArchiveStream s;
        // Integers are stored lowest byte first, so 0x12345678 begins with 0x78.
        int32_t a = 0x12345678, b = -1;
        s.SerializeInt(a).SerializeInt(b);
        EXPECT_EQ(s.GetData(), (Bytes{0x78, 0x56, 0x34, 0x12, 0xFF, 0xFF, 0xFF, 0xFF}));
    }
    {
        CArchiveStream s;
        // A block is a four-byte length followed by its bytes; an empty one is just the length 0.
        Bytes block{1, 2, 3}, empty;
        s.SerializeBlock(block).SerializeBlock(empty);
        EXPECT_EQ(s.GetData(), (Bytes{3, 0, 0, 0, 1, 2, 3, 0, 0, 0, 0}));
    }
    {
        CArchiveStream inner;
        inner.GetData() = {0xAA, 0xBB};
        inner.SetStoring(false);
        inner.SetPosition(1);
        CArchiveStream s;
        s.SerializeStream(inner);
        // A nested stream is stored as a block, then one byte for its storing flag (0) and four
        // for its position (1).
        EXPECT_EQ(s.GetData(), (Bytes{2, 0, 0, 0, 0xAA, 0xBB, 0x00, 0x01, 0x00, 0x00, 0x00}));
    }
    {
        CArchiveStream s;
        char c = 'x';
        unsigned char u = 0xFE;
        bool t = true;
        s.SerializeChar(c).SerializeByte(u).SerializeByte(t);
        EXPECT_EQ(s.GetData(), (Bytes{'x', 0xFE, 0x01}));
    }
}

struct Record : CArchive {
    char c = 0;
    unsigned char u = 0;
    bool flag = false;
    int32_t i = 0;
    uint32_t w = 0;
    Bytes block;
    CArchiveStream nested;
    // One function serves both directions, so the order of these calls is the file layout.
    void Serialize(CArchiveStream& s) override {
        s.SerializeChar(c).SerializeByte(u).SerializeByte(flag).SerializeInt(i).SerializeInt(w);
        s.SerializeBlock(block).SerializeStream(nested);
    }
};

TEST(ArchiveStream, RoundTripEndsAtDataLength) {
    Record a;
    a.c = -5;
    a.u = 200;
    a.flag = true;
    a.i = -123456789;
    a.w = 0xDEADBEEF;
    a.block = {9, 8, 7, 6};
    a.nested.GetData() = {1, 2};
    a.nested.SetStoring(false);
    a.nested.SetPosition(2);

    CArchiveStream s;
    s.SerializeObject(a);
    s.SetStoring(false);
    s.SetPosition(0);
    Record b;
    // Filled beforehand to show that loading replaces old content and doesn't append to it.
    b.block = {1};
    s.SerializeObject(b);
    EXPECT_FALSE(s.IsError());
    // Ending exactly at the data length proves that loading consumed every byte that storing
    // wrote.
    EXPECT_EQ(s.GetPosition(), int32_t(s.GetData().size()));
    EXPECT_EQ(b.c, a.c);
    EXPECT_EQ(b.u, a.u);
    EXPECT_EQ(b.flag, a.flag);
    EXPECT_EQ(b.i, a.i);
    EXPECT_EQ(b.w, a.w);
    EXPECT_EQ(b.block, a.block);
    EXPECT_EQ(b.nested.GetData(), a.nested.GetData());
    EXPECT_FALSE(b.nested.IsStoring());
    EXPECT_EQ(b.nested.GetPosition(), 2);
}

TEST(ArchiveStream, LoadingResizesTheTargetBlock) {
    CArchiveStream longer = Loading({2, 0, 0, 0, 5, 6});
    // The target shrinks from five bytes to two here and grows from one to three below.
    Bytes v{1, 1, 1, 1, 1};
    longer.SerializeBlock(v);
    EXPECT_EQ(v, (Bytes{5, 6}));

    CArchiveStream shorter = Loading({3, 0, 0, 0, 5, 6, 7});
    Bytes w{1};
    shorter.SerializeBlock(w);
    EXPECT_EQ(w, (Bytes{5, 6, 7}));
    EXPECT_FALSE(shorter.IsError());
}

TEST(ArchiveStream, TruncatedInputSetsStickyError) {
    struct Case {
        const char* name;
        Bytes data;
    };
    // The lengths are checked against what is left: 5 is refused when two bytes follow, and so are
    // -1 and 0x7FFFFFFF.
    const Case cases[] = {
        {"empty", {}},
        {"short int", {1, 2, 3}},
        {"length past end", {5, 0, 0, 0, 1, 2}},
        {"negative length", {0xFF, 0xFF, 0xFF, 0xFF, 1, 2}},
        {"huge length", {0xFF, 0xFF, 0xFF, 0x7F}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CArchiveStream s = Loading(c.data);
        // Not empty, so the check below shows that a failed load clears the target.
        Bytes v{42};
        s.SerializeBlock(v);
        EXPECT_TRUE(s.IsError());
        EXPECT_TRUE(v.empty());
        EXPECT_LE(s.GetPosition(), int32_t(c.data.size()));
        // The flag stays set and later loads yield zero, even where bytes would remain.
        int32_t n = 7;
        char ch = 'q';
        s.SerializeInt(n).SerializeChar(ch);
        EXPECT_TRUE(s.IsError());
        EXPECT_EQ(n, 0);
        EXPECT_EQ(ch, 0);
    }
}

TEST(ArchiveStream, ReadsAtOrBeyondTheEndAndBadPositions) {
    CArchiveStream s = Loading({1, 2});
    // c starts at 9 to make the zero from the failed read visible.
    unsigned char a = 0, b = 0, c = 9;
    s.SerializeByte(a).SerializeByte(b);
    EXPECT_FALSE(s.IsError());
    s.SerializeByte(c);
    EXPECT_TRUE(s.IsError());
    EXPECT_EQ(c, 0);
    // The failed read doesn't move the position past the two bytes.
    EXPECT_EQ(s.GetPosition(), 2);

    CArchiveStream neg = Loading({1, 2, 3, 4});
    // The bad position is accepted here and shows up as an error at the next load.
    neg.SetPosition(-1);
    int32_t n = 5;
    neg.SerializeInt(n);
    EXPECT_TRUE(neg.IsError());
    EXPECT_EQ(n, 0);

    // A nested stream with a forged length leaves the outer stream in error.
    CArchiveStream outer = Loading({9, 0, 0, 0, 0xAA});
    CArchiveStream inner;
    outer.SerializeStream(inner);
    EXPECT_TRUE(outer.IsError());
    EXPECT_TRUE(inner.GetData().empty());

    // Reset clears the error and the data and returns the stream to storing mode.
    outer.Reset();
    EXPECT_FALSE(outer.IsError());
    EXPECT_TRUE(outer.IsStoring());
    EXPECT_TRUE(outer.GetData().empty());
}

TEST(ArchiveStream, AssignmentCopiesState) {
    CArchiveStream a = Loading({1, 2, 3});
    a.SetPosition(2);
    CArchiveStream b;
    b = a;
    // The copy takes the mode and position along with the bytes, so it would go on reading at the
    // same place.
    EXPECT_EQ(b.GetData(), a.GetData());
    EXPECT_FALSE(b.IsStoring());
    EXPECT_EQ(b.GetPosition(), 2);
}

}  // namespace
