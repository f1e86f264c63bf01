// Files that cannot be layouts are refused by name; every record this
// program writes, and every record whose fields keep their rules, opens as
// it always did, byte for byte.
#include "model/layout_defaults.h"
#include "model/layout_file.h"
#include "model/layout_validation.h"
#include "platform/imaging/image_writer.h"
#include "support/test_support.h"

#include <QDirIterator>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <random>

namespace plk {
namespace {

using test::ReadFileBytes;
using test::WriteFileBytes;

// The counted strings of one record as the file holds them: offset of the
// length byte within the record, and capacity.
struct StringField {
    const char* name;
    int offset;
    int capacity;
};
constexpr StringField kStrings[] = {
    {"Text1Effect.FontName", 0, 70},
    {"Text1", 126, 75},
    {"Text2", 210, 75},
    {"Text2Effect.FontName", 294, 70},
    {"FormatTag", 428, 4},
    {"StateTag", 433, 4},
    {"ImageFile", 492, 255},
    {"Text1BackgroundFile", 748, 255},
    {"Text2BackgroundFile", 1004, 255},
};

QByteArray RandomBytes(int size, unsigned seed) {
    std::mt19937 rng(seed);
    QByteArray bytes(size, '\0');
    for (auto& c : bytes)
        c = static_cast<char>(rng());
    return bytes;
}

// A real picture file: a 24-bit BMP of a colour ramp, 4374 bytes.
QByteArray BmpPicture() {
    QImage picture(48, 30, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(x * 5, y * 8, 128));
    const auto bmp = EncodeImage(ImageFormat::Bmp, picture);
    return bmp ? *bmp : QByteArray();
}

QByteArray DefaultFileWith(const std::function<void(QByteArray&)>& change) {
    QByteArray bytes = SerializeLayoutFile(DefaultLayoutSet());
    change(bytes);
    return bytes;
}

TEST(LayoutValidation, FilesThatCannotBeLayoutsAreRefusedByName) {
    struct Case {
        std::string what;
        QByteArray bytes;
    };
    std::vector<Case> cases = {
        {"5000 random bytes", RandomBytes(5000, 1)},
        {"3780 random bytes", RandomBytes(3780, 2)},
        {"a BMP picture", BmpPicture()},
        {"a text file", QByteArray("Buy now, and save! ").repeated(210)},
        {"a default layout's font name of 255 characters",
         DefaultFileWith([](QByteArray& b) { b[0] = char(255); })},
    };
    // One length byte one past its capacity, in each string of each record.
    for (int record = 0; record < 3; ++record)
        for (const StringField& s : kStrings) {
            if (s.capacity == 255) continue; // every length byte fits these
            cases.push_back(
                {std::string(s.name) + " of record " + std::to_string(record) + " one too long",
                 DefaultFileWith(
                     [&](QByteArray& b) { b[record * 1260 + s.offset] = char(s.capacity + 1); })});
        }
    ASSERT_GE(cases[2].bytes.size(), 3780);
    ASSERT_TRUE(cases[2].bytes.startsWith("BM"));

    QTemporaryDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = dir.filePath(QStringLiteral("not a layout.PL4"));
        ASSERT_TRUE(WriteFileBytes(path, c.bytes));
        const auto read = ReadLayoutFile(path);
        ASSERT_FALSE(read.ok());
        EXPECT_EQ(read.message(), path + QStringLiteral(" is not a Plakorin layout"));
        EXPECT_EQ(read.message(), NotALayoutMessage(path));
    }
    // The records themselves name the string that gives them away.
    TButtonLayout layout = DefaultLayoutSet().Over;
    layout.StateTag.Length = 5;
    EXPECT_STREQ(FirstOverlongString(layout), "StateTag");
    EXPECT_FALSE(IsPossibleLayout(layout));
}

// Records whose fields hold the extremes their rules allow: every byte of a
// record set to one value, then each length byte brought within capacity.
std::vector<std::pair<std::string, QByteArray>> RecordsAtTheirExtremes() {
    std::vector<std::pair<std::string, QByteArray>> files;
    for (const uint8_t fill : {0x00, 0xFF, 0x7F, 0x80, 0x01}) {
        for (const bool fullStrings : {false, true}) {
            QByteArray bytes(3780, char(fill));
            for (int record = 0; record < 3; ++record)
                for (const StringField& s : kStrings)
                    bytes[record * 1260 + s.offset] =
                        char(fullStrings ? s.capacity : std::min<int>(fill, s.capacity));
            files.push_back(
                {"every byte " + std::to_string(fill) + (fullStrings ? ", full strings" : ""),
                 bytes});
        }
    }
    // Random records, each length byte anywhere from 0 to its capacity.
    std::mt19937 rng(7);
    for (int i = 0; i < 50; ++i) {
        QByteArray bytes = RandomBytes(3780 + i, rng());
        for (int record = 0; record < 3; ++record)
            for (const StringField& s : kStrings)
                bytes[record * 1260 + s.offset] = char(rng() % unsigned(s.capacity + 1));
        files.push_back({"random record " + std::to_string(i), bytes});
    }
    return files;
}

TEST(LayoutValidation, EveryRecordWithinTheFieldsRulesOpensByteForByte) {
    auto files = RecordsAtTheirExtremes();
    // Files this program writes: the defaults, and texts of full length with
    // leftover bytes, odd booleans and values beyond every range.
    files.push_back({"the defaults", SerializeLayoutFile(DefaultLayoutSet())});
    TLayoutSet edited = DefaultLayoutSet();
    edited.Default.Text1 = QString(75, QLatin1Char('W'));
    edited.Over.Text1Effect.FontName = QString(70, QLatin1Char('F'));
    edited.Down.ImageFile = QStringLiteral("/") + QString(254, QLatin1Char('p'));
    edited.Down.Text2.Length = 0;
    std::memset(edited.Down.Text2.Chars, 0xE9, sizeof(edited.Down.Text2.Chars));
    edited.Over.UseShadow.Byte = 200;
    edited.Default.Text1Effect.FontSize = INT32_MIN;
    edited.Default.Width = INT32_MAX;
    edited.Over.StateTag = QStringLiteral("\xFF\x01");
    files.push_back({"an edited layout", SerializeLayoutFile(edited)});

    QTemporaryDir dir;
    for (const auto& [what, bytes] : files) {
        SCOPED_TRACE(what);
        const QString path = dir.filePath(QStringLiteral("a.PL4"));
        ASSERT_TRUE(WriteFileBytes(path, bytes));
        const auto read = ReadLayoutFile(path);
        ASSERT_TRUE(read.ok()) << read.message().toStdString();
        EXPECT_EQ(SerializeLayoutFile(*read), bytes.left(3780));
    }
}

TEST(LayoutValidation, EveryLayoutFileOfTheTestsStillOpens) {
    QDirIterator it(QStringLiteral(PLAKORIN_SOURCE_DIR "/tests"),
                    {QStringLiteral("*.PL4"), QStringLiteral("*.pl4")}, QDir::Files,
                    QDirIterator::Subdirectories);
    int count = 0;
    while (it.hasNext()) {
        const QString file = it.next();
        const auto read = ReadLayoutFile(file);
        EXPECT_TRUE(read.ok()) << file.toStdString() << ": " << read.message().toStdString();
        if (read) {
            EXPECT_EQ(SerializeLayoutFile(*read), ReadFileBytes(file).left(3780));
        }
        ++count;
    }
    EXPECT_GE(count, 6);
}

} // namespace
} // namespace plk
