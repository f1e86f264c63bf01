#pragma once
// The Windows ANSI code page (Windows-1252), in which layout files keep text.
#include <QString>
#include <string>
#include <string_view>

namespace plk {

// Bytes to text; every byte maps to one character (the five bytes that code
// page leaves unassigned map to the C1 controls of the same value).
QString AnsiToQString(std::string_view bytes);

// Text to bytes; a character the code page cannot hold becomes '?'.
std::string QStringToAnsi(const QString& text);

// True when every character of `text` has a byte in the code page, so that
// storing it loses nothing.
bool AnsiCanHold(const QString& text);

// Windows-1252 byte for one character, or '?' when it has none.
unsigned char AnsiByteFor(char16_t ch);

} // namespace plk
