#include "gif_compressor.h"

#include <gif_lib.h>
#include <vector>

namespace plk {

namespace {

int AppendOutput(GifFileType* gif, const GifByteType* data, int length) {
    static_cast<QByteArray*>(gif->UserData)->append(reinterpret_cast<const char*>(data), length);
    return length;
}

} // namespace

std::vector<int> GifRowOrder(int height, bool interlaced) {
    std::vector<int> rows;
    rows.reserve(size_t(height));
    if (!interlaced) {
        for (int y = 0; y < height; ++y)
            rows.push_back(y);
        return rows;
    }
    constexpr int kStart[] = {0, 4, 2, 1}, kStep[] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass)
        for (int y = kStart[pass]; y < height; y += kStep[pass])
            rows.push_back(y);
    return rows;
}

// giflib only compresses as part of writing a whole file, so it writes a
// scratch file with one image and the bytes between that image's descriptor
// and the trailer are kept: exactly the image data.
bool GiflibLzwCompress(QByteArray& out, int height, int width, int bitsPerPixel,
                       const uint8_t* pixels, bool interlaced) {
    if (height <= 0 || width <= 0 || height > 0xFFFF || width > 0xFFFF || bitsPerPixel < 1 ||
        bitsPerPixel > 8 || !pixels)
        return false;
    QByteArray scratch;
    int error = 0;
    GifFileType* gif = EGifOpen(&scratch, AppendOutput, &error);
    if (!gif) return false;
    // giflib takes the LZW code size from the depth of the colour table.
    ColorMapObject* map = GifMakeMapObject(1 << bitsPerPixel, nullptr);
    bool ok = map && EGifPutScreenDesc(gif, width, height, bitsPerPixel, 0, map) == GIF_OK;
    const qsizetype descriptorAt = scratch.size();
    ok = ok && EGifPutImageDesc(gif, 0, 0, width, height, interlaced, nullptr) == GIF_OK;
    constexpr qsizetype kDescriptorBytes = 10; // no local colour table
    const qsizetype dataAt = descriptorAt + kDescriptorBytes;

    // EGifPutLine masks the line in place, so it gets a copy.
    std::vector<GifPixelType> line(static_cast<size_t>(width));
    for (int y : GifRowOrder(height, interlaced)) {
        if (!ok) break;
        const uint8_t* src = pixels + size_t(y) * size_t(width);
        line.assign(src, src + width);
        ok = EGifPutLine(gif, line.data(), width) == GIF_OK;
    }
    const qsizetype dataEnd = scratch.size();
    if (map) GifFreeMapObject(map);
    EGifCloseFile(gif, &error);

    ok = ok && dataEnd > dataAt && scratch.at(descriptorAt) == ',' &&
         scratch.at(dataEnd - 1) == '\0';
    if (ok) out.append(scratch.constData() + dataAt, dataEnd - dataAt);
    return ok;
}

} // namespace plk
