// One picture reader fed arbitrary file bytes (the format is chosen when the
// target is built). A picture it gives must be what every reader promises.
#include "fuzz_support.h"
#include "platform/imaging/picture_decoders.h"

#include <QGuiApplication>

namespace {

plk::Result<QImage> Decode(const QByteArray& bytes) {
#if defined(PLAKORIN_FUZZ_JPEG)
    return plk::DecodeJpeg(bytes);
#elif defined(PLAKORIN_FUZZ_PNG)
    return plk::DecodePng(bytes);
#elif defined(PLAKORIN_FUZZ_BMP)
    return plk::DecodeBmp(bytes);
#elif defined(PLAKORIN_FUZZ_TARGA)
    return plk::DecodeTarga(bytes);
#elif defined(PLAKORIN_FUZZ_PCX)
    return plk::DecodePcx(bytes);
#elif defined(PLAKORIN_FUZZ_GIF)
    return plk::DecodeGif(bytes);
#elif defined(PLAKORIN_FUZZ_TIFF)
    return plk::DecodeTiff(bytes);
#elif defined(PLAKORIN_FUZZ_WEBP)
    return plk::DecodeWebp(bytes);
#else
#error "choose the reader with PLAKORIN_FUZZ_<FORMAT>"
#endif
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    plk::fuzz::StartGuiApplication(); // as in the program, inside a GUI application
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    plk::fuzz::CheckDecodedPicture(Decode(plk::fuzz::Bytes(data, size)));
    return 0;
}
