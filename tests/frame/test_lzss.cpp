/*
 * Checks the LZSS decoder against streams written by hand, random bytes and the output of its own
 * encoder. Decode gets the packed size and the wanted length, and it stops at whichever ends
 * first, returning kDecoded or kTruncated. It fills the caller's buffer or, when the last argument
 * is true, allocates one and stores it through the pointer. The buffers in the hand-written and
 * random tests have exact sizes, so a memory checker can catch a step outside them.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "frame/lzss.h"

namespace {

std::vector<uint8_t> Bytes(std::initializer_list<int> v) {
    std::vector<uint8_t> out;
    for (int b : v) out.push_back(uint8_t(b));
    return out;
}

struct DecodeCase {
    const char* what;
    std::vector<uint8_t> src;
    size_t length;
    int rc;
    std::vector<uint8_t> want;
};

// Flag bits are used from the lowest up: 1 is a literal byte, 0 a two-byte reference. The first
// reference byte is the low part of the ring position; the second holds the high four bits of the
// position, then the length minus 3. So EE F2 is position 0xFEE = 4,078 and length 2 + 3 = 5, and
// 0F gives the longest, 15 + 3 = 18.
TEST(Lzss, HandFixtures) {
    const DecodeCase cases[] = {
        // A literal 'A' at 4,078, then a reference to 4,078 of length 5 that repeats what it writes.
        {"self-overlapping reference", Bytes({0x01, 0x41, 0xEE, 0xF2}), 6, CLzss::kDecoded,
         std::vector<uint8_t>(6, 'A')},
        // The ring starts zero-filled (not with spaces).
        {"zero-filled ring", Bytes({0x00, 0x00, 0x00}), 3, CLzss::kDecoded, Bytes({0, 0, 0})},
        {"stops within a reference", Bytes({0x01, 0x41, 0xEE, 0xF2}), 3, CLzss::kDecoded,
         Bytes({'A', 'A', 'A'})},
        {"eight literals then a new flag byte",
         Bytes({0xFF, '1', '2', '3', '4', '5', '6', '7', '8', 0x01, '9'}), 9, CLzss::kDecoded,
         Bytes({'1', '2', '3', '4', '5', '6', '7', '8', '9'})},
        {"longest reference is 18", Bytes({0x00, 0x00, 0x0F}), 18, CLzss::kDecoded, std::vector<uint8_t>(18, 0)},
        // The packed data ends first: reported, never read past, the rest zero.
        {"truncated literal", Bytes({0x03, 'x'}), 2, CLzss::kTruncated, Bytes({'x', 0})},
        {"truncated reference", Bytes({0x01, 'x', 0xEE}), 4, CLzss::kTruncated, Bytes({'x', 0, 0, 0})},
        {"no flag byte", Bytes({}), 1, CLzss::kTruncated, Bytes({0})},
    };
    for (const DecodeCase& c : cases) {
        // Exact-size copy of the source so that ASan sees any read past it.
        std::unique_ptr<uint8_t[]> src(new uint8_t[c.src.size() ? c.src.size() : 1]);
        // An empty vector may return a null data pointer, which memcpy must not get even for zero
        // bytes.
        if (!c.src.empty()) std::memcpy(src.get(), c.src.data(), c.src.size());
        // Filled with 0xCC so that the zeros expected after a truncated stream can only come from
        // Decode.
        std::vector<uint8_t> out(c.length, 0xCC);
        uint8_t* p = out.data();
        CLzss lzss;
        EXPECT_EQ(lzss.Decode(src.get(), c.src.size(), &p, c.length, false), c.rc) << c.what;
        EXPECT_EQ(out, c.want) << c.what;
    }
}

TEST(Lzss, LengthZeroDoesNothingAndAllocationIsOptional) {
    CLzss lzss;
    const uint8_t src[] = {0x01, 0x41, 0xEE, 0xF2};
    uint8_t* p = nullptr;
    EXPECT_EQ(lzss.Decode(src, sizeof src, &p, 0, true), CLzss::kEmpty);
    EXPECT_EQ(p, nullptr);
    ASSERT_EQ(lzss.Decode(src, sizeof src, &p, 6, true), CLzss::kDecoded);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(p), 6), "AAAAAA");
    // An allocated block belongs to the caller and is freed with delete[].
    delete[] p;
    // A non-null start value shows that Decode itself clears the pointer. Two source bytes hold
    // just the flag and the 'A', so the reference is cut off.
    p = reinterpret_cast<uint8_t*>(1);
    EXPECT_EQ(lzss.Decode(src, 2, &p, 6, true), CLzss::kTruncated);
    EXPECT_EQ(p, nullptr);  // an allocated block of a truncated stream is not handed out
}

TEST(Lzss, RandomStreamsStayWithinTheirBuffers) {
    std::mt19937 rng(5);
    CLzss lzss;
    for (int round = 0; round < 500; ++round) {
        const size_t n = rng() % 64;
        std::unique_ptr<uint8_t[]> src(new uint8_t[n ? n : 1]);
        for (size_t i = 0; i < n; ++i) src[i] = uint8_t(rng());
        // At least 1, because length 0 would return kEmpty, which the check below does not accept.
        const size_t length = 1 + rng() % 600;
        std::unique_ptr<uint8_t[]> out(new uint8_t[length]);
        uint8_t* p = out.get();
        const int rc = lzss.Decode(src.get(), n, &p, length, false);
        EXPECT_TRUE(rc == CLzss::kDecoded || rc == CLzss::kTruncated);
        if (rc == CLzss::kDecoded) {
            // Eight longest references take 17 packed bytes and give 8 * 18 = 144, so the packed
            // size limits the output. A truncated stream is left out because its requested length
            // may lie above that limit.
            EXPECT_LE(length, CLzss::MaxUnpackedSize(n));
        }
    }
}

TEST(Lzss, EncoderRoundTrip) {
    std::mt19937 rng(7);
    std::vector<std::vector<uint8_t>> inputs;
    std::vector<uint8_t> random(20000);
    for (auto& b : random) b = uint8_t(rng());
    inputs.push_back(random);
    std::string text;
    for (int i = 0; i < 600; ++i) text += "bg" + std::to_string(i % 37) + ".bmp " + std::to_string(i) + "\r\n";
    inputs.emplace_back(text.begin(), text.end());
    inputs.push_back(std::vector<uint8_t>(10000, 0));           // long runs
    inputs.push_back(std::vector<uint8_t>{'a'});
    std::vector<uint8_t> far(9000);                             // matches near the ring's reach
    // After 4,100 random bytes, each byte repeats the one 4,094 back, just inside a ring of 4,096.
    // An encoder or decoder that is off by a few positions at that distance would break the round
    // trip.
    for (size_t i = 0; i < far.size(); ++i) far[i] = uint8_t(i < 4100 ? rng() : far[i - 4094]);
    inputs.push_back(far);
    for (const auto& in : inputs) {
        const std::vector<uint8_t> packed = CLzss::Encode(in.data(), in.size());
        std::vector<uint8_t> out(in.size());
        uint8_t* p = out.data();
        CLzss lzss;
        ASSERT_EQ(lzss.Decode(packed.data(), packed.size(), &p, in.size(), false), CLzss::kDecoded);
        EXPECT_EQ(out, in) << in.size();
        EXPECT_LE(in.size(), CLzss::MaxUnpackedSize(packed.size()));
    }
    // Index 1 is the repetitive text, so the order of the push_back calls above matters. A round
    // trip alone would also pass for an encoder that wrote only literals.
    EXPECT_LT(CLzss::Encode(inputs[1].data(), inputs[1].size()).size(), inputs[1].size() / 2);
}

}  // namespace
