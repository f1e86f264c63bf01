#pragma once
// A counted string of capacity N: a length byte and N Windows-1252 bytes.
// Bytes after the length carry no meaning: reads ignore them and a store
// leaves the ones past the new text untouched, so a record read from a file
// is written back byte for byte.
#include "platform/ansi_text.h"

#include <QString>
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

namespace plk {

template <int N> struct CountedString {
    static_assert(N > 0 && N <= 255);
    static constexpr int Capacity = N;

    uint8_t Length = 0;
    char Chars[N] = {};

    // The length byte, read as the file holds it, capped at the capacity.
    int Size() const { return std::min<int>(Length, N); }
    bool Empty() const { return Size() == 0; }

    std::string_view Bytes() const { return std::string_view(Chars, size_t(Size())); }
    QString ToQString() const { return AnsiToQString(Bytes()); }

    // Stores raw code-page bytes, cut to the capacity.
    void AssignBytes(std::string_view bytes) {
        const size_t n = std::min<size_t>(bytes.size(), size_t(N));
        std::copy_n(bytes.data(), n, Chars);
        Length = static_cast<uint8_t>(n);
    }
    // True when `text` is stored whole: every character in the code page and
    // no more characters than the capacity.
    static bool CanHold(const QString& text) { return text.size() <= N && AnsiCanHold(text); }

    // Stores text; characters outside the code page become '?'.
    void Assign(const QString& text) { AssignBytes(QStringToAnsi(text)); }

    CountedString& operator=(const QString& text) {
        Assign(text);
        return *this;
    }
};

} // namespace plk
