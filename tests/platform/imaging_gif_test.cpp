// GIF files, single and animated, checked block by block and decoded by
// giflib's and Qt's decoders.
#include "imaging_test_support.h"
#include "platform/imaging/animated_gif_writer.h"
#include "platform/imaging/gif_blocks.h"
#include "platform/imaging/image_encoders.h"
#include "platform/imaging/image_writer.h"
#include "platform/safe_file.h"
#include "platform/tbitmap.h"
#include "support/test_support.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>
#include <cstring>
#include <gif_lib.h>
#include <gtest/gtest.h>
#include <set>

namespace plk {
namespace {

using test::DescribeDifferences;

// The blocks of a GIF file as a plain walk over its bytes.
struct GifBlock {
    char kind; // 'I' image, 'G' graphic control, 'A' application, 'X' other extension
    int left = 0, top = 0, width = 0, height = 0;
    bool localTable = false, interlaced = false;
    // Both stay zero unless the kind is 'G'. The delay is in hundredths of a second, as the file
    // stores it.
    int delay = 0, gcePacked = 0;
    QByteArray appId, appData;
};

struct GifWalk {
    QByteArray signature;
    int screenWidth = 0, screenHeight = 0;
    int globalTableEntries = 0;
    // Offset of the first block after the header and global table, so a test can compare raw bytes
    // there. With 16 entries it is 13 + 3 * 16 = 61.
    qsizetype afterGlobalTable = 0;
    std::vector<GifBlock> blocks;
    // Set when the walk reaches the 0x3B byte. It stays false when the bytes run out first or an
    // unknown block byte stops the walk.
    bool trailer = false;
};

// Joins the payloads of a chain of length-prefixed sub-blocks starting at pos, and leaves pos just
// after the zero length that ends it. On cut-off input mid() returns what is left and pos may end
// past the end of b, which also ends the caller's loop.
QByteArray SubBlocks(const QByteArray& b, qsizetype& pos) {
    QByteArray data;
    while (pos < b.size()) {
        // The cast matters where char is signed: a full sub-block has length 255, which would
        // otherwise read as -1.
        const int n = uint8_t(b[pos++]);
        if (n == 0) break;
        data += b.mid(pos, n);
        pos += n;
    }
    return data;
}

// Does no bounds check of its own, so both pos and pos + 1 must lie inside b. Bytes 2C 01 give
// 0x2C + 256 = 300.
int Le16At(const QByteArray& b, qsizetype pos) {
    return uint8_t(b[pos]) | (uint8_t(b[pos + 1]) << 8);
}

// Expects at least the 13 bytes of signature and screen descriptor, since these are read before
// any length is looked at. After that each branch must leave pos exactly on the next block's first
// byte, or the following blocks are misread.
GifWalk Walk(const QByteArray& b) {
    GifWalk w;
    w.signature = b.left(6);
    w.screenWidth = Le16At(b, 6);
    w.screenHeight = Le16At(b, 8);
    const int flags = uint8_t(b[10]);
    // The low three bits hold the table size as a power of two less one: 3 gives 2 << 3 = 16
    // entries, 7 gives 256.
    w.globalTableEntries = (flags & 0x80) ? 2 << (flags & 7) : 0;
    qsizetype pos = 13 + 3 * w.globalTableEntries;
    w.afterGlobalTable = pos;
    while (pos < b.size()) {
        const int intro = uint8_t(b[pos++]);
        if (intro == 0x3B) {
            w.trailer = true;
            break;
        }
        // A fresh zeroed block each round, so fields that do not belong to its kind read as 0 or
        // false and not as leftovers of the previous block.
        GifBlock blk{};
        if (intro == 0x2C) {
            blk.kind = 'I';
            blk.left = Le16At(b, pos);
            blk.top = Le16At(b, pos + 2);
            blk.width = Le16At(b, pos + 4);
            blk.height = Le16At(b, pos + 6);
            const int f = uint8_t(b[pos + 8]);
            blk.localTable = f & 0x80;
            blk.interlaced = f & 0x40;
            // Nine bytes of descriptor follow the 0x2C, then the local table if there is one,
            // sized by the same formula as the global table.
            pos += 9 + (blk.localTable ? 3 * (2 << (f & 7)) : 0);
            ++pos; // LZW minimum code size
            // Called only to move pos past the compressed pixels; the data itself is left to the
            // decoders.
            SubBlocks(b, pos);
        } else if (intro == 0x21) {
            const int label = uint8_t(b[pos++]);
            // Read before the label is examined, so that extensions of an unknown kind are stepped
            // over as well.
            const QByteArray data = SubBlocks(b, pos);
            if (label == 0xF9) {
                blk.kind = 'G';
                // The joined data starts with the packed byte, followed by the two delay bytes.
                blk.gcePacked = uint8_t(data[0]);
                blk.delay = Le16At(data, 1);
            } else if (label == 0xFF) {
                blk.kind = 'A';
                // SubBlocks has merged the 11-byte identifier with the sub-blocks after it, so the
                // two are split again here by position.
                blk.appId = data.left(11);
                blk.appData = data.mid(11);
            } else {
                blk.kind = 'X';
            }
        } else {
            break; // not a GIF block: the walk stops without a trailer
        }
        w.blocks.push_back(blk);
    }
    return w;
}

// One letter per block in file order, so a test can compare the whole layout with a single string
// such as "AGIGIGI".
std::string Kinds(const GifWalk& w) {
    std::string s;
    for (const auto& b : w.blocks)
        s += b.kind;
    return s;
}

// giflib's decoder: every frame as the picture it shows (its own table if
// it has one, else the global one).
std::vector<QImage> DecodeFrames(const QByteArray& bytes) {
    // The read position for the callback below. giflib keeps only the pointer to it, so it has to
    // live until the file is closed.
    struct Src {
        const QByteArray* data;
        qsizetype pos;
    } src{&bytes, 0};
    // Captures nothing, because giflib takes a plain function pointer; the state comes back
    // through UserData.
    auto read = [](GifFileType* g, GifByteType* out, int n) -> int {
        auto* s = static_cast<Src*>(g->UserData);
        // Near the end of the bytes this returns fewer than asked, which giflib treats as a failed
        // read, so a truncated file yields no frames.
        const int k = int(std::min<qsizetype>(n, s->data->size() - s->pos));
        std::memcpy(out, s->data->constData() + s->pos, size_t(k));
        s->pos += k;
        return k;
    };
    int error = 0;
    GifFileType* gif = DGifOpen(&src, read, &error);
    std::vector<QImage> frames;
    if (!gif) return frames;
    // Reads the whole file at once. If that fails the list stays empty, and callers notice by
    // checking its size before they index it.
    if (DGifSlurp(gif) == GIF_OK) {
        for (int i = 0; i < gif->ImageCount; ++i) {
            const SavedImage& si = gif->SavedImages[i];
            const ColorMapObject* map =
                si.ImageDesc.ColorMap ? si.ImageDesc.ColorMap : gif->SColorMap;
            // Has the size of the frame and not of the screen, and the frame's offset is not
            // applied. The result is each stored image by itself, not composed over the earlier
            // ones.
            QImage img(si.ImageDesc.Width, si.ImageDesc.Height, QImage::Format_RGB32);
            for (int y = 0; y < img.height(); ++y)
                for (int x = 0; x < img.width(); ++x) {
                    const GifColorType c = map->Colors[si.RasterBits[y * img.width() + x]];
                    img.setPixel(x, y, qRgb(c.Red, c.Green, c.Blue));
                }
            frames.push_back(img);
        }
    }
    // Frees the saved images and colour maps; the frames returned hold their own pixels.
    DGifCloseFile(gif, &error);
    return frames;
}

int DistinctColors(const QImage& img) {
    std::set<QRgb> colors;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            colors.insert(img.pixel(x, y));
    return int(colors.size());
}

TEST(GifWriter, OneImageWithItsExactColoursAndNoTransparency) {
    const QImage picture = test::CornerPicture();
    const auto bytes = EncodeGif(picture);
    ASSERT_TRUE(bytes);
    const GifWalk w = Walk(*bytes);
    EXPECT_EQ(w.signature, QByteArray("GIF89a"));
    EXPECT_EQ(w.screenWidth, 7);
    EXPECT_EQ(w.screenHeight, 5);
    // Table sizes are powers of two, so 10 colours round up to 16.
    EXPECT_EQ(w.globalTableEntries, 16); // 10 colours
    EXPECT_TRUE(w.trailer);
    ASSERT_EQ(Kinds(w), "I") << "one image; no graphic control, so no transparent index";
    EXPECT_FALSE(w.blocks[0].interlaced);
    EXPECT_FALSE(w.blocks[0].localTable);
    const auto frames = DecodeFrames(*bytes);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(DescribeDifferences(picture, frames[0]), "");
}

TEST(GifWriter, TwoHundredFiftySixColoursStayExact) {
    QImage picture(17, 16, QImage::Format_RGB32); // 272 pixels, 256 colours
    // Red alone tells the first 256 pixels apart. The last 16 repeat the first 16, since all three
    // formulas have a period of 256: pixel 256 equals pixel 0.
    for (int i = 0; i < 17 * 16; ++i)
        picture.setPixel(i % 17, i / 17, qRgb(i % 256, (i * 37) % 256, 255 - (i * 5) % 256));
    // Guards the test's own premise: one colour more would force a reduction, and an exact result
    // could no longer be expected.
    ASSERT_EQ(DistinctColors(picture), 256);
    const auto bytes = EncodeGif(picture);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(Walk(*bytes).globalTableEntries, 256);
    const auto frames = DecodeFrames(*bytes);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(DescribeDifferences(picture, frames[0]), "");
}

// More than 256 colours: a smooth two-way gradient (4096 colours) keeps
// its look within a small error.
TEST(GifWriter, ManyColoursAreReducedCloseToTheOriginal) {
    // Each pixel has its own pair of red (x * 4) and green (y * 4), so no two of the 4096 colours
    // are alike.
    QImage picture(64, 64, QImage::Format_RGB32);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            picture.setPixel(x, y, qRgb(x * 4, y * 4, 255 - x * 2));
    const auto bytes = EncodeGif(picture);
    ASSERT_TRUE(bytes);
    const auto frames = DecodeFrames(*bytes);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_LE(DistinctColors(frames[0]), 256);
    // Without a lower bound, a reduction that wastes much of the table could still pass the check
    // above.
    EXPECT_GT(DistinctColors(frames[0]), 200) << "the palette should be used";
    double sum = 0;
    int worst = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const int d = test::ChannelDifference(picture.pixel(x, y), frames[0].pixel(x, y));
            sum += d;
            worst = std::max(worst, d);
        }
    // The mean and the worst pixel are both limited: a good mean could hide a few badly wrong
    // pixels, and a limit on the worst alone would allow an error of 16 everywhere.
    EXPECT_LT(sum / (64 * 64), 6.0);
    EXPECT_LE(worst, 16);
}

// Three 7 x 3 pictures with different sets of colours, so a frame shown with another frame's table
// would not match its original.
std::vector<QImage> ThreeStates() {
    return {test::PictureFromArt({"RgggggB", "g..k..g", "YgggggC"}),
            test::PictureFromArt({"BgggggR", "gwwkwwg", "CgggggY"}),
            test::PictureFromArt({"mooooom", "ok...ko", "mooooom"})};
}

TEST(AnimatedGif, ThreeFramesWithTheirDelaysLoopingForever) {
    const auto states = ThreeStates();
    // Delays are given in hundredths of a second: 200 is the 2000 ms that Qt reports below.
    std::vector<GifFrame> frames{{states[0], 200}, {states[1], 100}, {states[2], 1500}};
    QTemporaryDir dir;
    const QString path = dir.filePath("anim.gif");
    ASSERT_TRUE(SaveAnimatedGif(path, frames));
    const QByteArray bytes = test::ReadFileBytes(path);

    // Qt's reader: three images, delays in milliseconds in order, for ever.
    QImageReader reader(path, "gif");
    EXPECT_EQ(reader.imageCount(), 3);
    std::vector<int> delays;
    for (int i = 0; i < 3; ++i) {
        ASSERT_FALSE(reader.read().isNull());
        // Asked after the read, so it belongs to the frame just read: 2000 comes first, for the
        // frame given 200.
        delays.push_back(reader.nextImageDelay());
    }
    EXPECT_EQ(delays, (std::vector<int>{2000, 1000, 15000}));
    EXPECT_EQ(reader.loopCount(), -1) << "Qt reports an endless loop as -1";

    // The blocks: loop extension right after the global table, then a
    // graphic control extension before each image.
    const GifWalk w = Walk(bytes);
    EXPECT_EQ(w.signature, QByteArray("GIF89a"));
    // The 19 bytes are 3 of introducer, label and length, 11 of identifier, and 5 for the loop
    // sub-block with its terminator. The literal needs its explicit size because it contains zero
    // bytes; the count 0 in it means loop for ever.
    EXPECT_EQ(bytes.mid(w.afterGlobalTable, 19),
              QByteArray("\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00", 19));
    EXPECT_EQ(Kinds(w), "AGIGIGI");
    EXPECT_TRUE(w.trailer);
    std::vector<int> gceDelays;
    int image = 0;
    for (const auto& b : w.blocks) {
        if (b.kind == 'G') {
            gceDelays.push_back(b.delay); // packed bit 0: transparent index present
            EXPECT_EQ(b.gcePacked & 1, 0) << "transparent index set";
        }
        if (b.kind == 'I') {
            EXPECT_EQ(b.left, 0);
            EXPECT_EQ(b.top, 0);
            EXPECT_EQ(b.width, 7);
            EXPECT_EQ(b.height, 3);
            EXPECT_FALSE(b.interlaced);
            // The first frame uses the global table, and each later one carries its own.
            EXPECT_EQ(b.localTable, image > 0) << "frame " << image;
            ++image;
        }
    }
    EXPECT_EQ(gceDelays, (std::vector<int>{200, 100, 1500}));

    // giflib's decoder shows each frame as it was given.
    const auto decoded = DecodeFrames(bytes);
    ASSERT_EQ(decoded.size(), 3u);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(DescribeDifferences(states[i], decoded[i]), "") << i;
}

// Each frame goes through its own compressor, which receives the frame's
// height, width and bits per pixel and the pixels row after row.
TEST(AnimatedGif, EachFrameUsesItsOwnCompressor) {
    struct Call {
        int height, width, bits;
        size_t firstIndex;
        bool interlaced;
    };
    std::vector<std::pair<char, Call>> calls;
    // Makes a compressor that logs its arguments and then passes the work to giflib's, so the file
    // stays decodable. The tag is captured by value because the parameter is gone by the time the
    // compressor runs.
    auto recording = [&calls](char tag) {
        return GifCompressor([&calls, tag](QByteArray& out, int h, int w, int bits,
                                           const uint8_t* pixels, bool interlaced) {
            calls.push_back({tag, {h, w, bits, pixels[0], interlaced}});
            return GiflibLzwCompress(out, h, w, bits, pixels, interlaced);
        });
    };
    const auto states = ThreeStates();
    std::vector<GifFrame> frames{{states[0], 50, recording('a')},
                                 {states[1], 50, recording('b')},
                                 {states[2], 50, GifCompressor()}}; // empty: giflib's
    const auto bytes = EncodeAnimatedGif(frames);
    ASSERT_TRUE(bytes);
    // Three frames but two calls: the third was given an empty compressor and so bypasses the log.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].first, 'a');
    EXPECT_EQ(calls[1].first, 'b');
    for (const auto& [tag, c] : calls) {
        EXPECT_EQ(c.height, 3);
        EXPECT_EQ(c.width, 7);
        EXPECT_EQ(c.bits, 3) << "7 colours need 3 bits";
        EXPECT_FALSE(c.interlaced);
    }
    const auto decoded = DecodeFrames(*bytes);
    ASSERT_EQ(decoded.size(), 3u);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(DescribeDifferences(states[i], decoded[i]), "") << i;
}

TEST(AnimatedGif, AFailingCompressorWritesNothing) {
    QTemporaryDir dir;
    const QString path = dir.filePath("anim.gif");
    const auto states = ThreeStates();
    auto failing = [](QByteArray&, int, int, int, const uint8_t*, bool) { return false; };
    // The first frame compresses normally and the second fails, so the error arrives when part of
    // the animation could already be built. Even then no file may appear.
    const Status s = SaveAnimatedGif(path, {{states[0], 100}, {states[1], 100, failing}});
    EXPECT_EQ(s.message(), GifCompressorFailedMessage());
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(EncodeGif(states[0], failing).message(), GifCompressorFailedMessage());
}

TEST(AnimatedGif, RefusedInputs) {
    EXPECT_EQ(EncodeAnimatedGif({}).message(), NoFramesMessage());
    // One empty picture refuses the whole animation, even after a good frame.
    EXPECT_EQ(EncodeAnimatedGif({{test::CornerPicture(), 10}, {QImage(), 10}}).message(),
              kEmptyImageMessage);
    QTemporaryDir dir;
    // The temporary folder exists but its subfolder does not, so the file cannot be created.
    const QString noFolder = dir.filePath("missing/anim.gif");
    EXPECT_EQ(SaveAnimatedGif(noFolder, {{test::CornerPicture(), 10}}).message(),
              CannotCreateFileMessage(noFolder));
}

// Delays outside what the file can hold are clamped, not wrapped.
TEST(AnimatedGif, DelaysAreClampedToTheFieldsRange) {
    const QImage p = test::CornerPicture();
    // The field is an unsigned 16-bit number. Wrapping would turn -5 into 65531 and 70000 into
    // 4464; 65535 is the largest value that fits and must pass unchanged.
    const auto bytes = EncodeAnimatedGif({{p, -5}, {p, 70000}, {p, 65535}});
    ASSERT_TRUE(bytes);
    std::vector<int> delays;
    for (const auto& b : Walk(*bytes).blocks)
        if (b.kind == 'G') delays.push_back(b.delay);
    EXPECT_EQ(delays, (std::vector<int>{0, 65535, 65535}));
}

TEST(AnimatedGif, FramesFromBitmaps) {
    // The second bitmap is mirrored left to right so that swapped or repeated frames would show up
    // as differences.
    TBitmap a(test::CornerPicture()), b(test::CornerPicture().mirrored(true, false));
    const auto bytes = EncodeAnimatedGif({MakeGifFrame(a, 200), MakeGifFrame(b, 300)});
    ASSERT_TRUE(bytes);
    const auto decoded = DecodeFrames(*bytes);
    ASSERT_EQ(decoded.size(), 2u);
    EXPECT_EQ(DescribeDifferences(a.Image(), decoded[0]), "");
    EXPECT_EQ(DescribeDifferences(b.Image(), decoded[1]), "");
}

// The default compressor also stores rows in interlaced order when asked;
// decoders then put them back in place.
TEST(GifCompressorHook, InterlacedRowOrder) {
    // Eleven rows put at least one row in each of the four interlace passes: 0 and 8, then 4, then
    // 2, 6 and 10, then the odd rows.
    const QImage picture = test::PictureFromArt(
        {"RgB", "k.w", "mom", "YgC", "gkg", "owo", "..k", "BBR", "CmY", "wwk", "kgo"});
    QByteArray file;
    // Build the file by hand around the compressor's data.
    const auto bmp = EncodeGif(picture);
    ASSERT_TRUE(bmp);
    const GifWalk plain = Walk(*bmp);
    // Keeps the signature, screen descriptor and global table of the plain file; its image block
    // is replaced by the one built below.
    file = bmp->left(plain.afterGlobalTable);
    // Left 0, top 0, width 3, height 11, then the flags: 0x40 is the interlace bit, and with 0x80
    // clear the global table applies.
    file += QByteArray("\x2C\0\0\0\0\x03\0\x0B\0\x40", 10); // interlaced, no local table
    std::vector<uint8_t> indices;
    const auto frames = DecodeFrames(*bmp);
    ASSERT_EQ(frames.size(), 1u);
    // Indices of the plain file, recovered through its global table.
    std::vector<QRgb> table;
    for (int i = 0; i < plain.globalTableEntries; ++i) {
        // Read as unsigned bytes so that channels above 127 do not turn negative. The table starts
        // at byte 13.
        const auto* t = reinterpret_cast<const uint8_t*>(bmp->constData()) + 13 + 3 * i;
        table.push_back(qRgb(t[0], t[1], t[2]));
    }
    // Relies on every picture colour being in the table exactly, which holds as there are far
    // fewer than 256. find returns the first match, so unused entries at the end do no harm.
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            indices.push_back(uint8_t(std::find(table.begin(), table.end(), picture.pixel(x, y)) -
                                      table.begin()));
    // The pixels go in from top to bottom and the compressor does the reordering. Ten different
    // letters need a 16-entry table, hence 4 bits.
    ASSERT_TRUE(
        GiflibLzwCompress(file, picture.height(), picture.width(), 4, indices.data(), true));
    // The semicolon is byte 0x3B, the GIF trailer.
    file += ';';
    const auto decoded = DecodeFrames(file);
    ASSERT_EQ(decoded.size(), 1u);
    EXPECT_EQ(DescribeDifferences(picture, decoded[0]), "");
    QBuffer buf(&file);
    QImageReader qt(&buf, "gif");
    // Qt may return another pixel format, so the picture is converted before the comparison.
    EXPECT_EQ(DescribeDifferences(picture, qt.read().convertToFormat(QImage::Format_RGB32)), "");
}

TEST(GifCompressorHook, ImageDataLayout) {
    // 60000 pixels with values 0 to 4, enough compressed data to overflow a single 255-byte
    // sub-block.
    std::vector<uint8_t> pixels(300 * 200);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = uint8_t((i * 7 + i / 300) % 5);
    QByteArray data;
    ASSERT_TRUE(GiflibLzwCompress(data, 200, 300, 3, pixels.data(), false));
    EXPECT_EQ(int(data[0]), 3) << "LZW minimum code size";
    qsizetype pos = 1;
    int blocks = 0;
    // Steps from one length byte to the next until a zero length; that zero must be the very last
    // byte, with nothing after it.
    while (pos < data.size() && data[pos] != 0) {
        pos += 1 + uint8_t(data[pos]);
        ++blocks;
    }
    EXPECT_EQ(pos, data.size() - 1) << "ends with a zero-length block";
    EXPECT_GT(blocks, 1);
    QByteArray one;
    // A one-bit picture still gets code size 2, the smallest the GIF format allows.
    ASSERT_TRUE(GiflibLzwCompress(one, 1, 1, 1, pixels.data(), false));
    EXPECT_EQ(int(one[0]), 2) << "at least 2";
    // An empty picture is refused, and so is a depth of 9 bits, since the indices are single
    // bytes.
    EXPECT_FALSE(GiflibLzwCompress(one, 0, 5, 1, pixels.data(), false));
    EXPECT_FALSE(GiflibLzwCompress(one, 5, 5, 9, pixels.data(), false));
}

} // namespace
} // namespace plk
