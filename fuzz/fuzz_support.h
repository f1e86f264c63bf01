#pragma once
// Shared by the fuzz targets and the seed writer: the offscreen GUI
// application that fonts and text need, the way a render input is laid out,
// and a failed check that libFuzzer reports as a crash.
#include "model/button_layout.h"
#include "platform/result.h"

#include <QImage>

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace plk::fuzz {

// Starts the offscreen QGuiApplication once.
void StartGuiApplication();

// A fault the sanitizers cannot see (a broken promise of the code under
// test): prints `what` and aborts, so libFuzzer keeps the input.
[[noreturn]] void Fail(const char* what);
inline void Check(bool ok, const char* what) {
    if (!ok) Fail(what);
}

// What every picture reader promises: a refusal says why; a picture is
// RGB32 and within the pixel limit.
void CheckDecodedPicture(const Result<QImage>& picture);

inline QByteArray Bytes(const uint8_t* data, size_t size) {
    return QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
}

// The dispatcher input: one byte choosing the file name whose extension
// breaks the tie for Targa, then the file's bytes.
QString PictureFileNameFor(uint8_t selector);
inline constexpr int kPictureFileNameCount = 6;

// The render input: a whole layout file, then optionally the bytes of the
// picture placed on every state that names a picture file.
struct RenderInput {
    QByteArray Layout;
    QByteArray Picture;
};
RenderInput SplitRenderInput(const QByteArray& data);
QByteArray JoinRenderInput(const QByteArray& layout, const QByteArray& picture);

// The letter texture every texture name of a render input stands for: a
// small bitmap written by our own writer into a temporary folder.
QString TextureFile();

} // namespace plk::fuzz
