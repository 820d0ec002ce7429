#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

class CArchiveStream;

// An object that stores and loads itself with one routine for both directions.
class CArchive {
public:
    virtual ~CArchive() = default;
    virtual void Serialize(CArchiveStream& s) = 0;
};

// Byte stream with a storing flag and a read position. Every value is little-endian:
// 1 byte for char/bool/unsigned char, 4 bytes for 32-bit integers, blocks as length + bytes.
//
// Loading never reads past the data: a read that does not fit, or a block length that is
// negative or larger than the bytes left, sets a sticky error flag. Once the flag is set every
// further load yields zero (an empty block) and leaves the position where it is. Owners check
// `IsError` after `Serialize`; `Reset` and `ClearError` clear the flag.
class CArchiveStream {
public:
    CArchiveStream();

    CArchiveStream& Reset();

    CArchiveStream& SerializeChar(char& c);
    CArchiveStream& SerializeByte(unsigned char& b);
    CArchiveStream& SerializeByte(bool& b);
    CArchiveStream& SerializeInt(int32_t& n);
    CArchiveStream& SerializeInt(uint32_t& n);
    CArchiveStream& SerializeBlock(std::vector<uint8_t>& v);
    CArchiveStream& SerializeStream(CArchiveStream& other);
    CArchiveStream& SerializeObject(CArchive& obj);

    CArchiveStream(const CArchiveStream&) = default;
    CArchiveStream& operator=(const CArchiveStream& other);

    // The owner switches direction itself: to read back what it stored it clears the storing
    // flag and sets the position to 0.
    std::vector<uint8_t>& GetData() { return data_; }
    const std::vector<uint8_t>& GetData() const { return data_; }
    bool IsStoring() const { return storing_ != 0; }
    void SetStoring(bool storing) { storing_ = storing ? 1 : 0; }
    int32_t GetPosition() const { return pos_; }
    void SetPosition(int32_t pos) { pos_ = pos; }

    bool IsError() const { return error_; }
    void SetError() { error_ = true; }
    void ClearError() { error_ = false; }

private:
    // Number of bytes left to load from the position (0 when the position is out of range).
    uint32_t Remaining() const;
    // Takes n bytes for loading, or null (and sets the error flag) when they are not there.
    const uint8_t* Take(uint32_t n);

    std::vector<uint8_t> data_;
    uint8_t storing_ = 1;
    int32_t pos_ = 0;
    bool error_ = false;
};
