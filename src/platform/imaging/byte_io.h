#pragma once
// Little-endian bytes for the formats written and read by hand (BMP, Targa,
// PCX, GIF containers). The reader never reads outside its buffer: a read
// past the end yields zeros and marks the reader failed, so a header can be
// parsed in one go and checked once.
#include <QByteArray>
#include <cstddef>
#include <cstdint>

namespace plk {

inline void PutU8(QByteArray& out, unsigned v) {
    out.append(static_cast<char>(v & 0xFF));
}
inline void PutLe16(QByteArray& out, unsigned v) {
    PutU8(out, v);
    PutU8(out, v >> 8);
}
inline void PutLe32(QByteArray& out, uint32_t v) {
    PutLe16(out, v & 0xFFFF);
    PutLe16(out, v >> 16);
}

class ByteReader {
public:
    explicit ByteReader(const QByteArray& data)
        : data_(reinterpret_cast<const uint8_t*>(data.constData())),
          size_(static_cast<size_t>(data.size())) {}

    bool ok() const { return ok_; }
    size_t size() const { return size_; }
    size_t pos() const { return pos_; }
    size_t remaining() const { return size_ - pos_; }

    bool Seek(size_t pos) {
        if (pos > size_) return Fail();
        pos_ = pos;
        return true;
    }
    bool Skip(size_t n) { return n <= remaining() ? Seek(pos_ + n) : Fail(); }

    uint8_t U8() {
        if (pos_ >= size_) {
            Fail();
            return 0;
        }
        return data_[pos_++];
    }
    uint16_t Le16() {
        const uint16_t lo = U8();
        return static_cast<uint16_t>(lo | (U8() << 8));
    }
    uint32_t Le32() {
        const uint32_t lo = Le16();
        return lo | (static_cast<uint32_t>(Le16()) << 16);
    }
    int32_t LeI32() { return static_cast<int32_t>(Le32()); }

    // n bytes in place, or nullptr (and failed) when fewer remain.
    const uint8_t* Bytes(size_t n) {
        if (n > remaining()) {
            Fail();
            return nullptr;
        }
        const uint8_t* p = data_ + pos_;
        pos_ += n;
        return p;
    }

    // The whole buffer, for formats that address it by offset.
    const uint8_t* data() const { return data_; }

private:
    bool Fail() {
        ok_ = false;
        pos_ = size_;
        return false;
    }

    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
    bool ok_ = true;
};

} // namespace plk
