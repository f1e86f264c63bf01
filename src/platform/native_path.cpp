/*
 * Converts file names between raw bytes and QString without losing bytes that are not UTF-8.
 * Decoding tries a valid sequence at each position and escapes a single byte where there is none.
 * Encoding undoes both cases, so the two functions must agree on the escape range.
 */
#include "native_path.h"

namespace plk {

namespace {

constexpr char16_t kEscapeBase = 0xDC00;

bool IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// Length of the valid UTF-8 sequence at data[i], or 0 when there is none
// (bad lead byte, cut short, overlong, surrogate or beyond U+10FFFF).
int ValidSequenceLength(const unsigned char* data, qsizetype size, qsizetype i, char32_t& cp) {
    const unsigned char c = data[i];
    int length;
    // The smallest code point that needs this length. The overlong pair C0 80 gives 0, which is
    // below 0x80, and is refused.
    char32_t min;
    if (c < 0x80) {
        cp = c;
        return 1;
    } else if ((c & 0xE0) == 0xC0) {
        length = 2, min = 0x80, cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        length = 3, min = 0x800, cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        length = 4, min = 0x10000, cp = c & 0x07;
    } else {
        return 0;
    }
    if (size - i < length) return 0;
    for (int k = 1; k < length; ++k) {
        if (!IsContinuation(data[i + k])) return 0;
        cp = (cp << 6) | (data[i + k] & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return length;
}

// U+20AC, for example, becomes E2 82 AC. Surrogates are not tested here; the caller has to sort
// them out first.
void AppendUtf8(QByteArray& out, char32_t cp) {
    if (cp < 0x80) {
        out.append(char(cp));
    } else if (cp < 0x800) {
        out.append(char(0xC0 | (cp >> 6)));
        out.append(char(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.append(char(0xE0 | (cp >> 12)));
        out.append(char(0x80 | ((cp >> 6) & 0x3F)));
        out.append(char(0x80 | (cp & 0x3F)));
    } else {
        out.append(char(0xF0 | (cp >> 18)));
        out.append(char(0x80 | ((cp >> 12) & 0x3F)));
        out.append(char(0x80 | ((cp >> 6) & 0x3F)));
        out.append(char(0x80 | (cp & 0x3F)));
    }
}

} // namespace

QString DecodeNativePath(const QByteArray& bytes) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype size = bytes.size();
    QString out;
    out.reserve(size);
    for (qsizetype i = 0; i < size;) {
        char32_t cp = 0;
        const int length = ValidSequenceLength(data, size, i, cp);
        if (length == 0) {
            // Only one byte is escaped before trying again at the next. E2 82 41 becomes U+DCE2,
            // U+DC82 and a plain A, so the valid letter survives. ASCII bytes are always valid, so
            // escapes start at U+DC80.
            out.append(QChar(char16_t(kEscapeBase + data[i])));
            ++i;
            continue;
        }
        if (cp < 0x10000) {
            out.append(QChar(char16_t(cp)));
        } else {
            out.append(QChar(QChar::highSurrogate(cp)));
            out.append(QChar(QChar::lowSurrogate(cp)));
        }
        i += length;
    }
    return out;
}

QByteArray EncodeNativePath(const QString& name) {
    QByteArray out;
    out.reserve(name.size());
    const qsizetype size = name.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t u = name[i].unicode();
        // Pairs must be tested before escapes, because the low half of a real pair may lie in the
        // escape range: U+1F480 is D83D DC80, and its second half would otherwise be written as
        // the byte 80.
        if (QChar::isHighSurrogate(u) && i + 1 < size &&
            QChar::isLowSurrogate(name[i + 1].unicode())) {
            AppendUtf8(out, QChar::surrogateToUcs4(u, name[i + 1].unicode()));
            ++i;
        } else if (u >= kEscapeBase + 0x80 && u <= kEscapeBase + 0xFF) {
            out.append(char(u - kEscapeBase)); // an escaped byte goes back as itself
        } else if (QChar::isSurrogate(u)) {
            AppendUtf8(out, 0xFFFD); // a stray surrogate that no decode produced
        } else {
            AppendUtf8(out, u);
        }
    }
    return out;
}

} // namespace plk
