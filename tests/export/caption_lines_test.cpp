// Caption lines and their split into the two texts of a button.
#include "export/caption_lines.h"

#include <gtest/gtest.h>

namespace plk {
namespace {

TEST(CaptionLines, SplitAtTheFirstPairOfBraces) {
    struct Case {
        const char* line;
        const char* text1;
        const char* text2;
    };
    // Only an opening brace directly followed by a closing one splits the line, and only the first
    // such pair: "A{}B{}C" gives "A" and "B{}C". Spaces on either side are kept.
    const Case cases[] = {
        {"Buy{}Now", "Buy", "Now"},
        {"Buy", "Buy", ""},
        {"{}Now", "", "Now"},
        {"A{}B{}C", "A", "B{}C"},
        {"", "", ""},
        {"{}", "", ""},
        {"a{b}c", "a{b}c", ""},
        {" x {} y ", " x ", " y "},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CaptionText1(c.line), QString(c.text1)) << c.line;
        EXPECT_EQ(CaptionText2(c.line), QString(c.text2)) << c.line;
    }
}

TEST(CaptionLines, OnlyAnEmptyLastLineIsDropped) {
    struct Case {
        const char* text;
        QStringList lines;
    };
    // CR LF counts as one line end, a lone CR or LF as one each. "\r\r\n\n\r" therefore splits
    // into CR, CR LF, LF, CR: four empty lines, with the empty rest dropped.
    const Case cases[] = {
        {"", {}},
        {"\n", {""}},
        {"a", {"a"}},
        {"a\n", {"a"}},
        {"a\n\n", {"a", ""}},
        {"a\n\nc", {"a", "", "c"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\rb", {"a", "b"}},
        {"\n\nz", {"", "", "z"}},
        {" \n", {" "}},
        {"\r\r\n\n\r", {"", "", "", ""}},
    };
    for (const Case& c : cases) {
        // The text is reported in hex because line ends would be unreadable in a failure message.
        EXPECT_EQ(CaptionLines(c.text), c.lines) << QByteArray(c.text).toHex().data();
        // The same lines cut out one at a time, for a batch.
        TCaptionText source(QString::fromLatin1(c.text));
        EXPECT_EQ(source.Count(), c.lines.size()) << QByteArray(c.text).toHex().data();
        QStringList taken;
        for (QString line; source.Next(line);)
            taken << line;
        EXPECT_EQ(taken, c.lines) << QByteArray(c.text).toHex().data();
    }
}

} // namespace
} // namespace plk
