/*
 * Converts between a layout set and the bytes of a layout file, which are the Default, Over and
 * Down records back to back as they lie in memory. Reading goes through ParseLayoutFile, which
 * rejects impossible contents; writing goes through SerializeLayoutFile into an atomic file write.
 */
#include "layout_file.h"

#include "layout_validation.h"
#include "platform/safe_file.h"

#include <cstring>

namespace plk {

Result<TLayoutSet> ParseLayoutFile(const QByteArray& bytes, const QString& fileName) {
    // Must come before the copies, which would otherwise read past the end of a short buffer.
    // Longer input passes, and its extra bytes are ignored.
    if (bytes.size() < kLayoutFileSize) return Error{kReadBeyondEnd};
    TLayoutSet set;
    std::memcpy(&set.Default, bytes.constData(), sizeof(TButtonLayout));
    std::memcpy(&set.Over, bytes.constData() + sizeof(TButtonLayout), sizeof(TButtonLayout));
    std::memcpy(&set.Down, bytes.constData() + 2 * sizeof(TButtonLayout), sizeof(TButtonLayout));
    if (!IsPossibleLayoutSet(set)) return Error{NotALayoutMessage(fileName)};
    return set;
}

// Whole records are copied, so bytes left behind a text within its capacity are written too.
QByteArray SerializeLayoutFile(const TLayoutSet& layouts) {
    QByteArray out;
    out.reserve(kLayoutFileSize);
    out.append(reinterpret_cast<const char*>(&layouts.Default), sizeof(TButtonLayout));
    out.append(reinterpret_cast<const char*>(&layouts.Over), sizeof(TButtonLayout));
    out.append(reinterpret_cast<const char*>(&layouts.Down), sizeof(TButtonLayout));
    return out;
}

Result<TLayoutSet> ReadLayoutFile(const QString& fileName) {
    // Bytes after the third record are ignored, so no more are read.
    auto bytes = ReadWholeFile(fileName, kLayoutFileSize);
    if (!bytes) return Error{bytes.message()};
    return ParseLayoutFile(*bytes, fileName);
}

Status WriteLayoutFile(const QString& fileName, const TLayoutSet& layouts) {
    return WriteFileAtomically(fileName, SerializeLayoutFile(layouts));
}

} // namespace plk
