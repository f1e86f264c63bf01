// The JPEG writer's parameters as read back from the file's markers.
#include "imaging_test_support.h"
#include "platform/imaging/image_encoders.h"

#include <gtest/gtest.h>
#include <map>

namespace plk {
namespace {

// The payload starts after the marker and the two length bytes, so offsets in the tests below
// count from there.
struct Segment {
    int marker;
    QByteArray payload;
};

// The marker segments from SOI up to and including SOS.
std::vector<Segment> ReadSegments(const QByteArray& jpeg) {
    std::vector<Segment> out;
    const auto* b = reinterpret_cast<const uint8_t*>(jpeg.constData());
    const qsizetype n = jpeg.size();
    // A file without the SOI marker gives an empty list, which SetUp reports as a failure.
    if (n < 4 || b[0] != 0xFF || b[1] != 0xD8) return out;
    qsizetype pos = 2;
    while (pos + 4 <= n && b[pos] == 0xFF) {
        const int marker = b[pos + 1];
        // The length is big-endian and counts its own two bytes but not the marker, so the payload
        // is length - 2 bytes and the next marker is at pos + 2 + length.
        const int length = (b[pos + 2] << 8) | b[pos + 3];
        // Stops at a length too small to be valid or reaching past the file. The list then lacks
        // SOS at its end, and SetUp fails on that.
        if (length < 2 || pos + 2 + length > n) break;
        out.push_back({marker, jpeg.mid(pos + 4, length - 2)});
        // Compressed data without a length follow SOS, so the walk can't go on from here.
        if (marker == 0xDA) break;
        pos += 2 + length;
    }
    return out;
}

// The example tables of the JPEG standard (Annex K), in natural order.
constexpr int kLuminance[64] = {16,  11,  10,  16,  24, 40, 51,  61,  12,  12,  14,  19,  26,
                                58,  60,  55,  14,  13, 16, 24,  40,  57,  69,  56,  14,  17,
                                22,  29,  51,  87,  80, 62, 18,  22,  37,  56,  68,  109, 103,
                                77,  24,  35,  55,  64, 81, 104, 113, 92,  49,  64,  78,  87,
                                103, 121, 120, 101, 72, 92, 95,  98,  112, 100, 103, 99};
constexpr int kChrominance[64] = {17, 18, 24, 47, 99, 99, 99, 99, 18, 21, 26, 66, 99, 99, 99, 99,
                                  24, 26, 56, 99, 99, 99, 99, 99, 47, 66, 99, 99, 99, 99, 99, 99,
                                  99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99,
                                  99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99};
// Position in natural order of the k-th coefficient of a DQT table.
constexpr int kZigzag[64] = {0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,
                             12, 19, 26, 33, 40, 48, 41, 34, 27, 20, 13, 6,  7,  14, 21, 28,
                             35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23, 30, 37, 44, 51,
                             58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63};

// The standard scaling of a table to a quality: 200 - 2q percent for q >= 50.
int Scaled(int base, int quality) {
    // The quality must be 1 to 100. At 90 this is 20 percent: 16 gives (320 + 50) / 100 = 3, and
    // 99 gives 20. The clamp keeps entries within a baseline byte and above zero, which is no
    // valid divisor.
    const int percent = quality < 50 ? 5000 / quality : 200 - 2 * quality;
    return std::clamp((base * percent + 50) / 100, 1, 255);
}

class JpegMarkers : public ::testing::Test {
protected:
    // Encodes one picture for each test and splits it into segments. A fatal failure here keeps
    // the test body from running, so the tests can rely on a complete list.
    void SetUp() override {
        const auto bytes = EncodeJpeg(test::CornerPicture(5));
        ASSERT_TRUE(bytes) << bytes.message().toStdString();
        segments = ReadSegments(*bytes);
        ASSERT_FALSE(segments.empty());
        ASSERT_EQ(segments.back().marker, 0xDA) << "no start of scan";
    }
    // The pointers lead into the segments member and hold only while that vector isn't changed. No
    // match gives an empty list.
    std::vector<const Segment*> Find(int marker) const {
        std::vector<const Segment*> found;
        for (const auto& s : segments)
            if (s.marker == marker) found.push_back(&s);
        return found;
    }
    std::vector<Segment> segments;
};

TEST_F(JpegMarkers, AdobeMarkerDeclaresRgbAndNoJfif) {
    const auto adobe = Find(0xEE); // APP14
    ASSERT_EQ(adobe.size(), 1u);
    // The name takes five bytes, then come version and two flag fields of two bytes each, so the
    // transform byte is at 11.
    ASSERT_GE(adobe[0]->payload.size(), 12);
    EXPECT_TRUE(adobe[0]->payload.startsWith("Adobe"));
    EXPECT_EQ(int(adobe[0]->payload.at(11)), 0) << "transform 0: RGB, no YCbCr";
    // Having no APP0 segment passes as well; only a JFIF one is ruled out, since JFIF implies
    // YCbCr colours.
    for (const Segment* app0 : Find(0xE0))
        EXPECT_FALSE(app0->payload.startsWith("JFIF"));
}

TEST_F(JpegMarkers, BaselineThreeRgbComponentsWithoutSubsampling) {
    EXPECT_TRUE(Find(0xC2).empty()) << "progressive";
    const auto sof = Find(0xC0);
    ASSERT_EQ(sof.size(), 1u);
    const QByteArray& p = sof[0]->payload;
    // Six bytes of precision, height, width and component count, then three for each component:
    // id, sampling factors, table number.
    ASSERT_EQ(p.size(), 6 + 3 * 3);
    EXPECT_EQ(int(p.at(0)), 8);                                // precision
    EXPECT_EQ((uint8_t(p.at(1)) << 8) | uint8_t(p.at(2)), 25); // height
    EXPECT_EQ((uint8_t(p.at(3)) << 8) | uint8_t(p.at(4)), 35); // width
    EXPECT_EQ(int(p.at(5)), 3);
    // The sampling byte holds the horizontal factor in its high half and the vertical one in the
    // low half; 0x11 is 1 x 1, so no component is reduced.
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(int(uint8_t(p.at(6 + 3 * c + 1))), 0x11) << "component " << c;
}

TEST_F(JpegMarkers, QuantisationTablesOfQuality90) {
    std::map<int, std::vector<int>> tables;
    for (const Segment* dqt : Find(0xDB)) {
        const QByteArray& p = dqt->payload;
        // One DQT segment may hold several tables, so the loop moves on by a whole table: one byte
        // of precision and id, then 64 entries.
        for (qsizetype pos = 0; pos < p.size();) {
            const int precision = uint8_t(p.at(pos)) >> 4, id = uint8_t(p.at(pos)) & 15;
            ASSERT_EQ(precision, 0) << "8-bit entries at baseline";
            ASSERT_LE(pos + 65, p.size());
            std::vector<int> natural(64);
            // Entries are stored in zigzag order: the one at k = 2 belongs at natural position 8,
            // the start of the second row.
            for (int k = 0; k < 64; ++k)
                natural[kZigzag[k]] = uint8_t(p.at(pos + 1 + k));
            tables[id] = natural;
            pos += 65;
        }
    }
    // Must come before tables[0] is read below: on a map without that key, the operator would add
    // an empty vector and the index would run outside it.
    ASSERT_TRUE(tables.count(0)) << "no table 0";
    // The components all use the luminance table; a chrominance table, if
    // written, is scaled the same way.
    for (const auto& [id, table] : tables) {
        const int* base = id == 0 ? kLuminance : kChrominance;
        for (int i = 0; i < 64; ++i)
            EXPECT_EQ(table[i], Scaled(base[i], 90)) << "table " << id << " entry " << i;
    }
    EXPECT_EQ(tables[0][0], 3); // 16 at 20 %
    EXPECT_EQ(tables[0][63], 20);
}

} // namespace
} // namespace plk
