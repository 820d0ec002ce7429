/*
 * Stores and loads values through the same calls, with the storing flag choosing the direction.
 * Storing appends at the end of the buffer and ignores the position; loading goes through Take,
 * which checks the bounds and advances the position. A failed load sets the error flag and gives
 * zero, so a Serialize routine can run to its end and be checked once.
 */
#include "frame/archive.h"

#include "platform/little_endian.h"

CArchiveStream::CArchiveStream() { Reset(); }

CArchiveStream& CArchiveStream::Reset() {
    data_.clear();
    pos_ = 0;
    storing_ = 1;
    error_ = false;
    return *this;
}

uint32_t CArchiveStream::Remaining() const {
    // SetPosition accepts any value, so a negative or too large position is caught here before the
    // subtraction could wrap.
    if (pos_ < 0 || size_t(pos_) >= data_.size()) return 0;
    return uint32_t(data_.size() - size_t(pos_));
}

const uint8_t* CArchiveStream::Take(uint32_t n) {
    if (error_ || n > Remaining()) {
        error_ = true;
        return nullptr;
    }
    const uint8_t* p = data_.data() + pos_;
    pos_ += int32_t(n);
    return p;
}

CArchiveStream& CArchiveStream::SerializeChar(char& c) {
    if (IsStoring()) {
        data_.push_back(uint8_t(c));
    } else {
        const uint8_t* p = Take(1);
        c = p ? static_cast<char>(*p) : '\0';
    }
    return *this;
}

CArchiveStream& CArchiveStream::SerializeByte(unsigned char& b) {
    if (IsStoring()) {
        data_.push_back(b);
    } else {
        const uint8_t* p = Take(1);
        b = p ? *p : 0;
    }
    return *this;
}

CArchiveStream& CArchiveStream::SerializeByte(bool& b) {
    unsigned char v = b ? 1 : 0;
    SerializeByte(v);
    // Any non-zero byte loads as true.
    if (!IsStoring()) b = v != 0;
    return *this;
}

CArchiveStream& CArchiveStream::SerializeInt(uint32_t& n) {
    if (IsStoring()) {
        platform::AppendLe32(data_, n);
    } else {
        const uint8_t* p = Take(4);
        n = p ? platform::LoadLe32(p) : 0;
    }
    return *this;
}

CArchiveStream& CArchiveStream::SerializeInt(int32_t& n) {
    uint32_t u = uint32_t(n);
    SerializeInt(u);
    if (!IsStoring()) n = int32_t(u);
    return *this;
}

CArchiveStream& CArchiveStream::SerializeBlock(std::vector<uint8_t>& v) {
    if (IsStoring()) {
        int32_t n = int32_t(v.size());
        SerializeInt(n);
        // Storing the stream's own buffer: the length just written is already at its end, so the
        // last 4 bytes are left out. The copy is needed because insert may not read from the
        // vector it grows. With 10 bytes the buffer becomes 14, then 24.
        if (&v == &data_) {
            const std::vector<uint8_t> copy(v.begin(), v.end() - 4);
            data_.insert(data_.end(), copy.begin(), copy.end());
        } else {
            data_.insert(data_.end(), v.begin(), v.end());
        }
        return *this;
    }
    int32_t n = 0;
    SerializeInt(n);
    // The sign is tested before the cast, which would turn -1 into a huge length. After this check
    // Take cannot fail.
    if (error_ || n < 0 || uint32_t(n) > Remaining()) {
        error_ = true;
        v.clear();
        return *this;
    }
    const uint8_t* p = Take(uint32_t(n));
    v.assign(p, p + n);
    return *this;
}

CArchiveStream& CArchiveStream::SerializeStream(CArchiveStream& other) {
    // A 10-byte stream takes 4 + 10 + 1 + 4 = 19 bytes. Its error flag is not stored.
    SerializeBlock(other.data_);
    SerializeByte(other.storing_);
    SerializeInt(other.pos_);
    return *this;
}

CArchiveStream& CArchiveStream::SerializeObject(CArchive& obj) {
    obj.Serialize(*this);
    return *this;
}

CArchiveStream& CArchiveStream::operator=(const CArchiveStream& other) {
    if (this != &other) {
        data_ = other.data_;
        storing_ = other.storing_;
        pos_ = other.pos_;
        error_ = other.error_;
    }
    return *this;
}
