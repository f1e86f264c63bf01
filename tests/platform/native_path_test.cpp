// File names that are not UTF-8 reach exactly the file the bytes name.
#include "model/layout_defaults.h"
#include "model/layout_file.h"
#include "platform/native_path.h"
#include "platform/safe_file.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plk {
namespace {

struct NameCase {
    const char* name;
    QByteArray bytes;
};

const NameCase kNames[] = {
    {"ascii", "plain.PL4"},
    {"utf8", "gr\xC3\xBC\xC3\x9F \xE2\x82\xAC \xF0\x9F\x98\x80.png"},
    {"latin1_byte", "bad\xFF.PL4"},
    {"lone_continuation", "a\x80z"},
    {"cut_sequence", "a\xE2\x82"},
    {"overlong_slash", "\xC0\xAF"},
    {"encoded_surrogate", "\xED\xA0\x80"},
    {"beyond_unicode", "\xF4\x90\x80\x80"},
    {"every_high_byte",
     [] {
         QByteArray b;
         for (int c = 0x80; c <= 0xFF; ++c)
             b.append(char(c));
         return b;
     }()},
};

class NativePath : public ::testing::TestWithParam<NameCase> {};

TEST_P(NativePath, EncodesBackToTheSameBytes) {
    const QByteArray& bytes = GetParam().bytes;
    EXPECT_EQ(EncodeNativePath(DecodeNativePath(bytes)), bytes);
}

TEST(NativePath, ValidUtf8DecodesAsQtDoes) {
    for (const NameCase& c : {kNames[0], kNames[1]}) {
        EXPECT_EQ(DecodeNativePath(c.bytes), QString::fromUtf8(c.bytes)) << c.name;
        EXPECT_EQ(EncodeNativePath(QString::fromUtf8(c.bytes)), c.bytes) << c.name;
    }
}

TEST(NativePath, UndecodableBytesAreKeptApartFromOthers) {
    // Two names that differ only in a byte that is not UTF-8 stay two names.
    EXPECT_NE(DecodeNativePath("bad\xFF"), DecodeNativePath("bad\xFE"));
    EXPECT_NE(DecodeNativePath("bad\xFF"), QString::fromUtf8("bad\xEF\xBF\xBD"));
}

TEST_P(NativePath, WritesAndReadsTheFileOfThoseBytes) {
    QTemporaryDir dir;
    const QByteArray folder = QFile::encodeName(dir.path()) + '/';
    const QByteArray native = folder + GetParam().bytes;
    const QString name = DecodeNativePath(native);
    ASSERT_TRUE(WriteFileAtomically(name, QByteArray("content")).ok());
    struct stat st {};
    EXPECT_EQ(stat(native.constData(), &st), 0) << "written under another name";
    const auto back = ReadWholeFile(name, 100);
    ASSERT_TRUE(back.ok()) << back.message().toStdString();
    EXPECT_EQ(*back, QByteArray("content"));
    unlink(native.constData()); // the temporary folder's clean-up cannot name it
}

INSTANTIATE_TEST_SUITE_P(Names, NativePath, ::testing::ValuesIn(kNames),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(NativePath, StrayHighSurrogateIsNotAnEscapedByte) {
    // Only U+DC80..U+DCFF stand for bytes; other lone surrogates never come
    // from a decode and must not turn into arbitrary bytes.
    const QString stray = QString(QChar(0xD800)) + u'a' + QChar(0xDD00);
    EXPECT_EQ(EncodeNativePath(stray), QByteArray("\xEF\xBF\xBD"
                                                  "a"
                                                  "\xEF\xBF\xBD"));
}

} // namespace
} // namespace plk
