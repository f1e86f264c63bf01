// Text from outside shown in messages: control characters escaped.
#include "platform/escaped_text.h"

#include <gtest/gtest.h>

namespace plk {
namespace {

TEST(EscapedText, ShowsControlCharactersAsEscapes) {
    const struct {
        // A QString, so that a case can hold a zero character: that one is given its length of 8
        // units, as a search for the terminator would stop after 3.
        QString in;
        const char* escaped;
        // Expected with LineBreaks::Keep, which spares only the line feed; carriage return and tab
        // are still escaped.
        const char* keptLines;
    } cases[] = {
        {QStringLiteral("plain name.PL4"), "plain name.PL4", "plain name.PL4"},
        {QStringLiteral("red\x1b[31mtext"), "red\\x1b[31mtext", "red\\x1b[31mtext"},
        {QString::fromUtf16(u"nul\u0000byte", 8), "nul\\x00byte", "nul\\x00byte"},
        {QStringLiteral("two\nlines\r\tend"), "two\\nlines\\r\\tend", "two\nlines\\r\\tend"},
        {QString::fromUtf16(u"\u202Egpj.exe"), "\\u202egpj.exe", "\\u202egpj.exe"},
        {QString::fromUtf16(u"c1\u0085"), "c1\\x85", "c1\\x85"},
        {QString::fromUtf8("Ümlaut €"), "Ümlaut €", "Ümlaut €"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EscapeControlCharacters(c.in), QString::fromUtf8(c.escaped));
        EXPECT_EQ(EscapeControlCharacters(c.in, LineBreaks::Keep), QString::fromUtf8(c.keptLines));
    }
}

} // namespace
} // namespace plk
