// The caption file read line by line gives the lines of the whole file
// decoded at once: UTF-8, else Windows-1252 for all of it; a byte-order
// mark dropped; CR LF, LF and CR alike, also where a CR LF straddles two
// reads; an empty last line not counted.
#include "cli/caption_file.h"
#include "platform/ansi_text.h"
#include "support/test_support.h"

#include <QStringDecoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace plk::cli {
namespace {

// The lines as the tool once took them, from the whole text.
QStringList WholeFileLines(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(bytes);
    if (utf8.hasError())
        text = AnsiToQString(std::string_view(bytes.constData(), size_t(bytes.size())));
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
    return CaptionLines(text);
}

TEST(CaptionFile, GivesTheLinesOfTheWholeFile) {
    const QByteArray longLine(65535, 'a'); // its CR LF straddles the first read
    const QByteArray cases[] = {
        "",
        "\n",
        "a",
        "a\r\n\r\nb\r",
        "a\rb\n\nc\n\n",
        "\xEF\xBB\xBF",
        "\xEF\xBB\xBF\xEF\xBB\xBF",
        "\xEF\xBB\xBFx\n",
        "Caf\xC3\xA9{}Ol\xC3\xA9\n",
        "Caf\xE9{}Ol\xE9\r\n\r\nHome\r\n", // Windows-1252
        "ok\n\xC3\xA9\nbad \xC3\n",        // UTF-8 but for one byte: all of it Windows-1252
        "ends halfway \xE2\x82",           // a sequence cut at the end
        longLine + "\r\nnext\r\n",
        longLine + "\r",
        QByteArray(200000, '\n'),
    };
    QTemporaryDir dir;
    int i = 0;
    for (const QByteArray& bytes : cases) {
        const QString name = dir.filePath(QString::number(i++));
        ASSERT_TRUE(test::WriteFileBytes(name, bytes));
        const auto file = CaptionFile::Open(name);
        ASSERT_TRUE(file) << file.message().toStdString();
        const QStringList expected = WholeFileLines(bytes);
        QStringList lines;
        for (QString line; (*file)->Next(line);)
            lines << line;
        EXPECT_EQ((*file)->Count(), expected.size()) << bytes.left(40).toHex().data();
        EXPECT_EQ(lines, expected) << bytes.left(40).toHex().data();
        EXPECT_TRUE((*file)->Failure());
    }
}

TEST(CaptionFile, RefusesWhatIsNoCaptionList) {
    QTemporaryDir dir;
    const QString large = dir.filePath("large.txt");
    ASSERT_TRUE(test::WriteFileBytes(large, QByteArray(CaptionFile::kMaxBytes + 1, 'x')));
    EXPECT_EQ(
        CaptionFile::Open(large).message(),
        QStringLiteral("The caption list is larger than %1 bytes").arg(CaptionFile::kMaxBytes));
    EXPECT_EQ(CaptionFile::Open(dir.filePath("none")).message(), QStringLiteral("File not found"));
    EXPECT_EQ(CaptionFile::Open(dir.path()).message(), QStringLiteral("File access denied"));
}

} // namespace
} // namespace plk::cli
