/*
 * Converts between UTF-16 text and Windows-1252 bytes with one small table, indexed when decoding
 * and searched when encoding. Encoding and the test for loss share the same lookup, where '?'
 * stands for "no byte".
 */
#include "ansi_text.h"

#include <array>

namespace plk {

namespace {

// Unicode for bytes 0x80..0x9F; the rest of the code page equals Latin-1.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

} // namespace

QString AnsiToQString(std::string_view bytes) {
    QString out;
    out.reserve(static_cast<qsizetype>(bytes.size()));
    // unsigned char matters: as negative values, bytes from 0x80 up would miss the range test.
    for (unsigned char b : bytes) {
        if (b >= 0x80 && b <= 0x9F)
            out.append(QChar(kHigh[b - 0x80]));
        else
            out.append(QChar(static_cast<char16_t>(b)));
    }
    return out;
}

unsigned char AnsiByteFor(char16_t ch) {
    if (ch < 0x80 || (ch >= 0xA0 && ch <= 0xFF)) return static_cast<unsigned char>(ch);
    // 0x20AC is found at index 0 and gives 0x80. 0x0081 is found at index 1 and gives 0x81, so
    // unassigned bytes survive a round trip.
    for (size_t i = 0; i < kHigh.size(); ++i)
        if (kHigh[i] == ch) return static_cast<unsigned char>(0x80 + i);
    return '?';
}

bool AnsiCanHold(const QString& text) {
    // A real '?' has to be let through first, since its own byte equals the failure mark.
    for (const QChar c : text)
        if (c != QLatin1Char('?') && AnsiByteFor(c.unicode()) == '?') return false;
    return true;
}

std::string QStringToAnsi(const QString& text) {
    std::string out;
    out.reserve(static_cast<size_t>(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A surrogate pair is one character outside the code page: one '?'.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            out.push_back('?');
            ++i;
            continue;
        }
        out.push_back(static_cast<char>(AnsiByteFor(c.unicode())));
    }
    return out;
}

} // namespace plk
