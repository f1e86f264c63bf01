// GIF89a with one image: at most 256 colours (exact when the picture has no
// more), no transparent colour index, not interlaced. The palette is the
// global colour table. A picture whose transparency is kept has a graphic
// control extension naming the transparent index before the image; its
// partly transparent pixels are first put over a matte (gif_matte.h).
#include "gif_blocks.h"
#include "gif_matte.h"
#include "image_encoders.h"
#include "rgb_source.h"

namespace plk {

QString GifCompressorFailedMessage() {
    return QStringLiteral("The GIF compressor failed");
}

Result<QByteArray> EncodeGif(const QImage& image, const GifCompressor& compressor, bool alpha,
                             QRgb matte) {
    auto src = alpha ? ArgbSourceImage(image) : RgbSourceImage(image);
    if (!src) return Error{src.message()};
    if (src->width() > 0xFFFF || src->height() > 0xFFFF)
        return Error{ImageTooLargeMessage(QStringLiteral("GIF"))};
    if (alpha) src = OverMatte(std::move(*src), matte);
    const IndexedImage indexed =
        alpha ? ReduceToPaletteWithTransparency(*src) : ReduceToPalette(*src);
    QByteArray out;
    PutGifHeader(out, indexed.width, indexed.height, indexed.palette);
    if (alpha) PutGifTransparentControl(out, 0, indexed.transparentIndex);
    if (!PutGifImage(out, indexed, false, compressor)) return Error{GifCompressorFailedMessage()};
    PutGifTrailer(out);
    return out;
}

} // namespace plk
