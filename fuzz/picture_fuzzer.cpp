// The picture dispatcher: the kind told by the contents, the extension
// breaking the tie for Targa. The first byte picks the file name.
#include "fuzz_support.h"
#include "platform/imaging/picture_reader.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    plk::fuzz::StartGuiApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const QString name = plk::fuzz::PictureFileNameFor(data[0]);
    plk::fuzz::CheckDecodedPicture(plk::DecodePicture(plk::fuzz::Bytes(data + 1, size - 1), name));
    return 0;
}
