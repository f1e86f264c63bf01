/*
 * Turns encoded animation bytes into plain frame lists and measures how far a picture strays from
 * an expected one. Both decoders set `ok` as their last step, so a result is complete only when
 * `ok` is true; an early return leaves whatever was filled in until then. GIF frames come out as
 * stored, each at its own size and offset, while WebP frames come out as the whole composed
 * canvas. The two comparison functions share no state with the decoders and work on any pair of
 * images.
 */
#include "animation_decoding.h"

#include "platform/imaging_test_support.h"

#include <gif_lib.h>
#include <webp/demux.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <unordered_set>

namespace plk::test {
namespace {

// Read cursor over borrowed bytes: giflib holds a pointer to it, so it and the array must outlive
// the open GIF handle.
struct ByteSource {
    const QByteArray* data;
    qsizetype pos;
};

// Input callback for giflib. A request past the end is cut to what remains, and the short count
// makes giflib fail, so a truncated file surfaces as an error from DGifOpen or DGifSlurp.
int ReadBytes(GifFileType* gif, GifByteType* out, int n) {
    auto* s = static_cast<ByteSource*>(gif->UserData);
    const int k = int(std::min<qsizetype>(n, s->data->size() - s->pos));
    std::memcpy(out, s->data->constData() + s->pos, size_t(k));
    s->pos += k;
    return k;
}

// NETSCAPE2.0 loop count among the extension blocks before an image.
std::optional<int> LoopCount(const ExtensionBlock* blocks, int count) {
    // The loop stops one block early because the count sits in the block after the application
    // identifier.
    for (int i = 0; i + 1 < count; ++i) {
        const ExtensionBlock& app = blocks[i];
        if (app.Function != APPLICATION_EXT_FUNC_CODE || app.ByteCount != 11) continue;
        if (std::memcmp(app.Bytes, "NETSCAPE2.0", 11) != 0) continue;
        const ExtensionBlock& sub = blocks[i + 1];
        if (sub.Function != CONTINUE_EXT_FUNC_CODE || sub.ByteCount != 3 || sub.Bytes[0] != 1)
            continue;
        // Low byte first: bytes 1, 44, 1 give 44 + 256 = 300.
        return sub.Bytes[1] | (sub.Bytes[2] << 8);
    }
    return std::nullopt;
}

} // namespace

DecodedGif DecodeGif(const QByteArray& bytes) {
    DecodedGif d;
    d.signature = bytes.left(6);
    ByteSource src{&bytes, 0};
    int error = 0;
    GifFileType* gif = DGifOpen(&src, ReadBytes, &error);
    if (!gif) {
        d.error = QString::fromUtf8(GifErrorString(error));
        return d;
    }
    if (DGifSlurp(gif) != GIF_OK) {
        // The error must be read before closing, which frees `gif`.
        d.error = QString::fromUtf8(GifErrorString(gif->Error));
        DGifCloseFile(gif, &error);
        return d;
    }
    d.screenWidth = gif->SWidth;
    d.screenHeight = gif->SHeight;
    for (int i = 0; i < gif->ImageCount; ++i) {
        const SavedImage& si = gif->SavedImages[i];
        // The first frame that carries a loop count decides; later ones are not looked at.
        if (!d.loopCount) d.loopCount = LoopCount(si.ExtensionBlocks, si.ExtensionBlockCount);
        // A frame's own colour table takes precedence over the global one. With neither, the
        // colour count is 0 and every pixel becomes black.
        const ColorMapObject* map = si.ImageDesc.ColorMap ? si.ImageDesc.ColorMap : gif->SColorMap;
        DecodedGifFrame f;
        f.left = si.ImageDesc.Left;
        f.top = si.ImageDesc.Top;
        f.interlaced = si.ImageDesc.Interlace;
        f.colorCount = map ? map->ColorCount : 0;
        GraphicsControlBlock gcb;
        // Without a graphic control extension this call fails and the frame keeps its defaults, a
        // delay of -1 and no transparent index.
        if (DGifSavedExtensionToGCB(gif, i, &gcb) == GIF_OK) {
            f.delayCentiseconds = gcb.DelayTime;
            f.transparentIndex = gcb.TransparentColor != NO_TRANSPARENT_COLOR;
        }
        f.image = QImage(si.ImageDesc.Width, si.ImageDesc.Height, QImage::Format_RGB32);
        for (int y = 0; y < f.image.height(); ++y)
            for (int x = 0; x < f.image.width(); ++x) {
                // One byte per pixel, rows packed without padding. A transparent index gets no
                // special treatment: it is painted in its table colour.
                const int index = si.RasterBits[y * f.image.width() + x];
                const GifColorType c =
                    map && index < map->ColorCount ? map->Colors[index] : GifColorType{0, 0, 0};
                f.image.setPixel(x, y, qRgb(c.Red, c.Green, c.Blue));
            }
        d.frames.push_back(std::move(f));
    }
    DGifCloseFile(gif, &error);
    d.ok = true;
    return d;
}

DecodedWebp DecodeWebpAnimation(const QByteArray& bytes) {
    DecodedWebp d;
    WebPAnimDecoderOptions options;
    if (!WebPAnimDecoderOptionsInit(&options)) return d;
    options.color_mode = MODE_BGRA; // little-endian 0xAARRGGBB words, as QImage holds them
    WebPData data{reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size())};
    WebPAnimDecoder* decoder = WebPAnimDecoderNew(&data, &options);
    if (!decoder) return d;
    WebPAnimInfo info;
    if (!WebPAnimDecoderGetInfo(decoder, &info)) {
        WebPAnimDecoderDelete(decoder);
        return d;
    }
    d.width = int(info.canvas_width);
    d.height = int(info.canvas_height);
    d.loopCount = int(info.loop_count);
    int previous = 0;
    while (WebPAnimDecoderHasMoreFrames(decoder)) {
        uint8_t* pixels = nullptr;
        int timestamp = 0;
        if (!WebPAnimDecoderGetNext(decoder, &pixels, &timestamp)) {
            WebPAnimDecoderDelete(decoder);
            return d;
        }
        DecodedWebpFrame f;
        // This image only wraps the decoder's buffer, which the next frame overwrites and the
        // decoder's deletion frees. Hence the conversion and the deep copy below, which give the
        // stored frame its own memory.
        const QImage canvas(pixels, d.width, d.height, d.width * 4, QImage::Format_ARGB32);
        for (int y = 0; y < d.height && f.opaque; ++y)
            for (int x = 0; x < d.width; ++x)
                if (qAlpha(canvas.pixel(x, y)) != 255) {
                    f.opaque = false;
                    break;
                }
        f.image = canvas.convertToFormat(QImage::Format_RGB32);
        f.argb = canvas.copy();
        // End times 100 and 250 give durations of 100 and 150.
        f.durationMilliseconds = timestamp - previous; // timestamps are end times
        previous = timestamp;
        d.frames.push_back(std::move(f));
    }
    WebPAnimDecoderDelete(decoder);
    d.ok = true;
    return d;
}

std::string GifFrameDifferences(const QImage& expected, const QImage& frame) {
    const QImage rgb = expected.convertToFormat(QImage::Format_RGB32);
    std::unordered_set<QRgb> colours;
    // Counting stops after the row that passes 256, since the exact number no longer matters then.
    for (int y = 0; y < rgb.height() && colours.size() <= 256; ++y)
        for (int x = 0; x < rgb.width(); ++x)
            colours.insert(rgb.pixel(x, y) | 0xFF000000u);
    const int tolerance = colours.size() <= 256 ? 0 : 24;
    return DescribeDifferences(rgb, frame, tolerance);
}

int LargestShownDifference(const QImage& expected, const QImage& shown) {
    // One more than the largest possible channel difference of 255, so it cannot be mistaken for a
    // real one.
    if (shown.size() != expected.size()) return 256;
    const QImage e = expected.convertToFormat(QImage::Format_ARGB32);
    const QImage s = shown.convertToFormat(QImage::Format_ARGB32);
    int largest = 0;
    for (int y = 0; y < e.height(); ++y) {
        const auto* er = reinterpret_cast<const QRgb*>(e.constScanLine(y));
        const auto* sr = reinterpret_cast<const QRgb*>(s.constScanLine(y));
        for (int x = 0; x < e.width(); ++x) {
            // Alpha is compared before the skip, so a pixel that should be invisible but is shown
            // with alpha 10 still counts as 10, whatever its colour.
            largest = std::max(largest, std::abs(qAlpha(er[x]) - qAlpha(sr[x])));
            if (qAlpha(er[x]) == 0) continue;
            largest = std::max({largest, std::abs(qRed(er[x]) - qRed(sr[x])),
                                std::abs(qGreen(er[x]) - qGreen(sr[x])),
                                std::abs(qBlue(er[x]) - qBlue(sr[x]))});
        }
    }
    return largest;
}

} // namespace plk::test
