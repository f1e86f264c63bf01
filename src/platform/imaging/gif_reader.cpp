// GIF pictures through giflib: the first image of the file, on the logical
// screen, as the picture a viewer shows before any animation runs.
#include "byte_io.h"
#include "gif_compressor.h"
#include "picture_decoders.h"

#include <QScopeGuard>
#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace plk {

namespace {

// giflib stops with an error at a cut file but says nothing of which: the
// first image's blocks are walked first, so that a cut file gets its reason.
bool GifFirstImageComplete(const QByteArray& data) {
    ByteReader in(data);
    auto skipTable = [&in](int flags) {
        if (flags & 0x80) in.Skip(size_t(3) << ((flags & 7) + 1));
    };
    auto skipSubBlocks = [&in] {
        for (unsigned n = in.U8(); in.ok() && n != 0; n = in.U8())
            in.Skip(n);
    };
    in.Skip(10); // signature, screen size
    const int screenFlags = in.U8();
    in.Skip(2);
    skipTable(screenFlags);
    while (in.ok()) {
        const int intro = in.U8();
        if (intro == 0x21) { // extension: label, sub-blocks
            in.U8();
            skipSubBlocks();
        } else if (intro == 0x2C) { // image: descriptor, table, code size, data
            in.Skip(8);
            skipTable(in.U8());
            in.U8();
            skipSubBlocks();
            return in.ok();
        } else {
            return false; // trailer before any image, or not a GIF block
        }
    }
    return false;
}

struct MemoryInput {
    const QByteArray& data;
    qsizetype pos = 0;
};

int ReadFromMemory(GifFileType* gif, GifByteType* into, int wanted) {
    auto* in = static_cast<MemoryInput*>(gif->UserData);
    const int n = int(std::min<qsizetype>(wanted, in->data.size() - in->pos));
    if (n <= 0) return 0;
    std::memcpy(into, in->data.constData() + in->pos, size_t(n));
    in->pos += n;
    return n;
}

QString DamagedReason(int error) {
    const char* text = GifErrorString(error);
    return QStringLiteral("the GIF data are damaged (%1)")
        .arg(text ? QString::fromLatin1(text) : QString::number(error));
}

QRgb Opaque(const GifColorType& c) {
    return qRgb(c.Red, c.Green, c.Blue);
}

} // namespace

Result<QImage> DecodeGif(const QByteArray& data, qint64 maxPixels) {
    if (!GifFirstImageComplete(data)) return Error{kTruncatedReason};
    MemoryInput input{data};
    int error = 0;
    GifFileType* gif = DGifOpen(&input, ReadFromMemory, &error);
    if (!gif) return Error{DamagedReason(error)};
    const auto close = qScopeGuard([gif] {
        int ignored = 0;
        DGifCloseFile(gif, &ignored);
    });

    // The graphics control block before the image names its transparent index.
    int transparent = NO_TRANSPARENT_COLOR;
    for (;;) {
        GifRecordType record = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(gif, &record) == GIF_ERROR) return Error{DamagedReason(gif->Error)};
        if (record == IMAGE_DESC_RECORD_TYPE) break;
        if (record != EXTENSION_RECORD_TYPE) return Error{kTruncatedReason};
        int code = 0;
        GifByteType* block = nullptr;
        if (DGifGetExtension(gif, &code, &block) == GIF_ERROR)
            return Error{DamagedReason(gif->Error)};
        if (code == GRAPHICS_EXT_FUNC_CODE && block && block[0] >= 4) {
            GraphicsControlBlock control;
            if (DGifExtensionToGCB(block[0], block + 1, &control) == GIF_OK)
                transparent = control.TransparentColor;
        }
        while (block) {
            if (DGifGetExtensionNext(gif, &block) == GIF_ERROR)
                return Error{DamagedReason(gif->Error)};
        }
    }
    if (DGifGetImageDesc(gif) == GIF_ERROR) return Error{DamagedReason(gif->Error)};

    const GifImageDesc& frame = gif->Image;
    // A screen side of 0 is taken to reach as far as the image.
    const int width = gif->SWidth ? gif->SWidth : frame.Left + frame.Width;
    const int height = gif->SHeight ? gif->SHeight : frame.Top + frame.Height;
    if (const Status s = CheckPictureSize(width, height, maxPixels); !s) return Error{s.message()};
    // The image is decoded whole even where it lies off the screen.
    if (frame.Width <= 0 || frame.Height <= 0)
        return Error{BadSizeReason(frame.Width, frame.Height)};
    if (qint64(frame.Width) * frame.Height > maxPixels)
        return Error{TooLargeReason(frame.Width, frame.Height, maxPixels)};
    auto made = NewPicture(width, height, maxPixels);
    if (!made) return Error{made.message()};
    QImage picture = std::move(*made);

    const ColorMapObject* map = frame.ColorMap ? frame.ColorMap : gif->SColorMap;
    const int colours = map ? map->ColorCount : 0;
    // As Qt's reader showed them: white for an index beyond the table;
    // without any table, black up to the size the screen's flags give one.
    const int declared = 2 << (uint8_t(data[10]) & 7);
    auto colour = [&](int index) {
        if (!map) return index > declared ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
        return index < colours ? Opaque(map->Colors[index]) : qRgb(255, 255, 255);
    };
    // Transparent pixels, and the screen the image leaves uncovered, show
    // the transparent entry's colour; without one, the screen shows the
    // background entry of the global table, or black.
    QRgb around = qRgb(0, 0, 0);
    if (transparent != NO_TRANSPARENT_COLOR)
        around = colour(transparent);
    else if (gif->SColorMap)
        around = colour(gif->SBackGroundColor);
    picture.fill(around);

    std::vector<GifPixelType> line(size_t(frame.Width));
    for (const int y : GifRowOrder(frame.Height, frame.Interlace)) {
        if (DGifGetLine(gif, line.data(), frame.Width) == GIF_ERROR)
            return Error{DamagedReason(gif->Error)};
        const int row = frame.Top + y;
        if (row >= height) continue;
        auto* out = reinterpret_cast<QRgb*>(picture.scanLine(row));
        const int last = std::min(frame.Width, width - frame.Left);
        for (int x = 0; x < last; ++x) {
            const int index = line[size_t(x)];
            if (index != transparent) out[frame.Left + x] = colour(index);
        }
    }
    return picture;
}

} // namespace plk
